#pragma once
// The player's saved settings: typed key-value pairs (int, float, string) in one SQLite file.
// Everything is read into memory at open; reads and writes work on memory, and only save()
// touches the disk, writing every pending change in one transaction. Not thread-safe: one
// thread (the game loop) owns a store.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

class PreferenceStore {
public:
    using ErrorSink = std::function<void(const std::string& message)>;

    // $XDG_DATA_HOME/rescuerig, else $HOME/.local/share/rescuerig.
    static std::filesystem::path defaultDataDir();

    // How long opening and saving wait for a file that another copy of the game holds.
    static constexpr int kBusyTimeoutMs = 5000;

    // What a finished save survives. Either way a save cut short (the process killed) is rolled
    // back at the next open.
    enum class Durability {
        PowerCut,  // the disk has it before save() returns: the player's own store
        Process,   // left to the system's cache: a store in a temporary folder that goes with
                   // the run, where waiting for the disk would buy nothing
    };

    // Opens or creates the store at `file`, creating its folders. A damaged or unreadable file
    // is reported through onError, renamed to "<file>.damaged-N" and replaced by an empty store.
    // A file that another copy of the game uses is waited for (up to busyTimeoutMs), never
    // taken for damaged; one that stays busy is left alone, and the store then runs from memory
    // and its saves report failure.
    explicit PreferenceStore(std::filesystem::path file, ErrorSink onError = {}, int busyTimeoutMs = kBusyTimeoutMs,
                             Durability durability = Durability::PowerCut);
    ~PreferenceStore();  // closes without saving: the engine saves on a normal quit
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // Writing a key with another type replaces its type.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;

    // Writes all pending changes in one transaction. On failure reports through onError and
    // keeps them pending for the next save.
    void save();
    bool hasPendingWrites() const { return !pending_.empty(); }
    // Called after each save that wrote to the file: a browser copies the file to its own
    // lasting storage then.
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;  // the index is the stored type
    struct Entry {
        Value value;
        bool pending = false;
    };
    using Entries = std::unordered_map<std::string, Entry>;
    struct OpenFailure {
        int code;
        std::string reason;
    };
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    template <class T>
    T get(const std::string& key, const T& defaultValue) const;
    void set(const std::string& key, Value value);
    std::optional<OpenFailure> open();
    std::optional<OpenFailure> prepare(const char* sql, Statement& statement);
    std::optional<OpenFailure> load();
    std::optional<std::string> writePending();
    std::optional<std::string> step(sqlite3_stmt* statement);
    std::optional<std::filesystem::path> moveAside(std::string& whyNot);
    void close();
    void report(const std::string& message) const;

    std::filesystem::path file_;
    ErrorSink onError_;
    int busyTimeoutMs_;
    Durability durability_;
    std::function<void()> onSaved_;
    Entries entries_;
    std::vector<Entries::value_type*> pending_;    // map nodes never move, so these stay valid
    std::unique_ptr<sqlite3, DatabaseCloser> db_;  // null when the file could not be opened
    Statement upsert_, begin_, commit_, rollback_;
};

}  // namespace rr

#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rr {

namespace {

constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

// Errors that say nothing about the file's contents. A file failing only this way is kept
// where it is: moving it aside would throw away settings that are fine.
bool isPassingTrouble(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Renames without ever replacing an existing file. Falls back to check-then-rename on file
// systems that refuse RENAME_NOREPLACE, and where the C library has no renameat2 (a browser's,
// where no other process shares the files anyway).
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
#endif
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PreferenceStore::StatementCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::filesystem::path PreferenceStore::defaultDataDir() {
    // The XDG rules say a relative path here is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "rescuerig";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "rescuerig";
}

PreferenceStore::PreferenceStore(std::filesystem::path file, ErrorSink onError, int busyTimeoutMs, Durability durability)
    : file_(std::move(file)), onError_(std::move(onError)), busyTimeoutMs_(busyTimeoutMs), durability_(durability) {
    const std::string name = file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        report("Preferences: cannot create the folder for " + name + " (" + ec.message() +
               "); settings will not be saved");
        return;
    }
    std::optional<OpenFailure> failure = open();
    if (!failure) return;
    close();
    if (isPassingTrouble(failure->code) || !std::filesystem::exists(file_, ec)) {
        report("Preferences: cannot use " + name + " (" + failure->reason +
               "); settings will not be saved this session");
        return;
    }
    std::string whyNot;
    std::optional<std::filesystem::path> aside = moveAside(whyNot);
    if (!aside) {
        report("Preferences: " + name + " is damaged (" + failure->reason +
               ") and could not be moved aside (" + whyNot + "); settings will not be saved this session");
        return;
    }
    report("Preferences: " + name + " is damaged (" + failure->reason + "); moved it to " + aside->string() +
           " and started with default settings");
    if (std::optional<OpenFailure> again = open()) {
        close();
        report("Preferences: cannot create a fresh " + name + " (" + again->reason +
               "); settings will not be saved this session");
    }
}

PreferenceStore::~PreferenceStore() {
    close();
}

void PreferenceStore::close() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

void PreferenceStore::report(const std::string& message) const {
    if (onError_) onError_(message);
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return OpenFailure{code, sqlite3_errmsg(db_.get())};
    return std::nullopt;
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::open() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (code != SQLITE_OK) return OpenFailure{code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
    // Another copy of the game holds the file only while it opens it or saves: waiting that out
    // is better than running without saves.
    sqlite3_busy_timeout(raw, busyTimeoutMs_);

    // Runs a statement used only here, leaving its first row (if any) to be read.
    Statement statement;
    auto run = [&](const char* sql) -> std::optional<OpenFailure> {
        if (auto failure = prepare(sql, statement)) return failure;
        const int result = sqlite3_step(statement.get());
        if (result == SQLITE_ROW || result == SQLITE_DONE) return std::nullopt;
        return OpenFailure{result, sqlite3_errmsg(raw)};
    };

    // The default rollback journal with FULL sync: a finished save survives a power cut, and
    // a save cut short is rolled back at the next open. No -wal/-shm files to carry around.
    // Without the sync the journal is still written first, so a killed process rolls back the same.
    if (auto failure = run(durability_ == Durability::PowerCut ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF"))
        return failure;
    if (auto failure = run("PRAGMA quick_check")) return failure;
    if (std::string verdict = columnText(statement.get(), 0); verdict != "ok") {
        return OpenFailure{SQLITE_CORRUPT, verdict};
    }
    // Only an empty file is made ours; a database holding anything else is not a preference
    // file, and the statements below will say so. Another copy of the game may be making the
    // same fresh file at this moment: the check and the creation are one transaction, and a
    // table made by the other copy meanwhile is taken as it is.
    if (auto failure = run("SELECT count(*) FROM sqlite_schema")) return failure;
    if (sqlite3_column_int(statement.get(), 0) == 0) {
        if (auto failure = run("BEGIN IMMEDIATE")) return failure;
        if (auto failure = run("SELECT count(*) FROM sqlite_schema")) return failure;
        if (sqlite3_column_int(statement.get(), 0) == 0) {
            if (auto failure = run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
                return failure;
        }
        if (auto failure = run("COMMIT")) return failure;
    }
    statement.reset();

    // The upsert fails to prepare unless `key` is unique, which catches a look-alike table.
    if (auto failure = prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               upsert_)) {
        return failure;
    }
    if (auto failure = prepare("BEGIN IMMEDIATE", begin_)) return failure;
    if (auto failure = prepare("COMMIT", commit_)) return failure;
    if (auto failure = prepare("ROLLBACK", rollback_)) return failure;
    return load();
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::load() {
    Statement select;
    if (auto failure = prepare("SELECT key, type, value FROM prefs", select)) return failure;
    Entries loaded;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const bool hasKey = sqlite3_column_type(row, 0) != SQLITE_NULL;
        const sqlite3_int64 type =
            sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
        const int storage = sqlite3_column_type(row, 2);
        std::string key = columnText(row, 0);
        std::optional<Value> value;
        if (type == kInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number >= INT_MIN && number <= INT_MAX) value = static_cast<int>(number);
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            const double number = sqlite3_column_double(row, 2);
            if (!std::isfinite(number) || std::fabs(number) <= FLT_MAX) value = static_cast<float>(number);
        } else if (type == kFloat && storage == SQLITE_NULL) {
            value = NAN;  // SQLite stores a bound NaN as NULL
        } else if (type == kString && storage == SQLITE_TEXT) {
            value = columnText(row, 2);
        }
        if (!value || !hasKey) return OpenFailure{SQLITE_CORRUPT, "unreadable row for key '" + key + "'"};
        loaded[std::move(key)].value = std::move(*value);
    }
    if (code != SQLITE_DONE) return OpenFailure{code, sqlite3_errmsg(db_.get())};
    entries_ = std::move(loaded);
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    std::optional<std::string> error;
    if (code != SQLITE_DONE && code != SQLITE_ROW) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    return error;
}

std::optional<std::filesystem::path> PreferenceStore::moveAside(std::string& whyNot) {
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path aside = file_;
        aside += ".damaged-" + std::to_string(n);
        if (!renameNoReplace(file_, aside)) {
            if (errno == EEXIST) continue;
            whyNot = std::strerror(errno);
            return std::nullopt;
        }
        // A journal left beside the damaged file belongs to its bytes; left here, SQLite would
        // delete it as soon as the fresh file starts.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::path from = file_, to = aside;
            from += suffix;
            to += suffix;
            renameNoReplace(from, to);  // usually there is none
        }
        return aside;
    }
    whyNot = "too many damaged copies already";
    return std::nullopt;
}

template <class T>
T PreferenceStore::get(const std::string& key, const T& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second.value);
    return value ? *value : defaultValue;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    return get(key, defaultValue);
}
float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}
std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return entries_.contains(key);
}

void PreferenceStore::set(const std::string& key, Value value) {
    auto& node = *entries_.try_emplace(key).first;
    node.second.value = std::move(value);
    if (!node.second.pending) {
        node.second.pending = true;
        pending_.push_back(&node);
    }
}

void PreferenceStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PreferenceStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void PreferenceStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void PreferenceStore::save() {
    if (pending_.empty()) return;
    if (!db_) {
        report("Preferences: not saved, " + file_.string() + " could not be opened");
        return;
    }
    if (std::optional<std::string> error = writePending()) {
        if (!sqlite3_get_autocommit(db_.get())) step(rollback_.get());
        report("Preferences: could not save " + file_.string() + " (" + *error +
               "); the changes are kept for the next save");
        return;
    }
    for (Entries::value_type* node : pending_) node->second.pending = false;
    pending_.clear();
    if (onSaved_) onSaved_();
}

std::optional<std::string> PreferenceStore::writePending() {
    if (auto error = step(begin_.get())) return error;
    sqlite3_stmt* upsert = upsert_.get();
    for (const Entries::value_type* node : pending_) {
        const std::string& key = node->first;
        const Value& value = node->second.value;
        // The strings outlive the step, so SQLite need not copy them.
        sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (auto error = step(upsert)) return error;
    }
    return step(commit_.get());
}

}  // namespace rr

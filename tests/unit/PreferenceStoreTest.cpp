/*
 * Checks a persistent key and value store against real files in a temporary folder. Most tests
 * write through one store and then open another on the same file, because a fresh one shows what
 * reached the disk and not what is held in memory. Plain SQLite connections play the other party:
 * they hold locks, commit rows of their own or build files the store must refuse. Further tests
 * kill a child process during its saves and set environment variables to see which default folder
 * is chosen.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

namespace rr {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing copy fails a comparison with
// real bytes.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// are in the file before a store opens it.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain SQLite connection, for building files and holding locks behind the store's back.
class RawDb {
public:
    // SQLite creates the file if there is none, which the damage cases rely on.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    // Closing with a transaction still open rolls it back and frees its lock.
    ~RawDb() { sqlite3_close(db_); }
    void exec(const char* sql) {
        // A failed ASSERT leaves just this function, so the calling test records the failure and
        // carries on.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    sqlite3* db_ = nullptr;
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the counter does so for
    // tests within one program. The folder is emptied first in case an earlier process with the
    // same id left one behind.
    PreferenceStoreTest() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("rr-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~PreferenceStoreTest() override { fs::remove_all(dir_); }

    fs::path file() const { return dir_ / "prefs.db"; }
    // The sink writes into the fixture, so a store using it must not outlive the test.
    PreferenceStore::ErrorSink sink() {
        return [this](const std::string& message) { errors_.push_back(message); };
    }

    fs::path dir_;
    std::vector<std::string> errors_;
};

TEST_F(PreferenceStoreTest, WritesAreReadAtOnceButReachTheFileOnlyOnSave) {
    const fs::path nested = dir_ / "new" / "folder" / "prefs.db";
    // Neither folder exists yet, so the store has to create the whole path.
    PreferenceStore store(nested, sink());
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_EQ(store.getFloat("volume", 0.8f), 0.8f);
    // Asking for a missing key with a default must not count as a write.
    EXPECT_FALSE(store.hasPendingWrites());

    store.setFloat("volume", 0.25f);
    EXPECT_TRUE(store.hasKey("volume"));
    EXPECT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_TRUE(store.hasPendingWrites());
    // A second store sees the file alone, so the value still waiting in the first one is absent.
    EXPECT_FALSE(PreferenceStore(nested).hasKey("volume"));

    store.save();
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(PreferenceStore(nested).getFloat("volume"), 0.25f);

    {
        PreferenceStore quitting(nested);
        quitting.setFloat("volume", 1.0f);
    }  // closed without a save
    // Destroying a store drops its pending writes: the 1.0 is lost and the saved 0.25 stays.
    EXPECT_EQ(PreferenceStore(nested).getFloat("volume"), 0.25f);
    EXPECT_TRUE(errors_.empty());
}

// ---- Types: each case writes a sequence of values to one key; the last one must win. ----

using Written = std::variant<int, float, std::string>;

struct TypeCase {
    const char* name;
    std::string key;
    // Must hold at least one value, since the test takes both the front and the back.
    std::vector<Written> writes;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceTypeTest : public PreferenceStoreTest, public ::testing::WithParamInterface<TypeCase> {};

void put(PreferenceStore& store, const std::string& key, const Written& value) {
    if (auto* number = std::get_if<int>(&value)) store.setInt(key, *number);
    if (auto* real = std::get_if<float>(&value)) store.setFloat(key, *real);
    if (auto* text = std::get_if<std::string>(&value)) store.setString(key, *text);
}

// Plain == will not do: NaN differs from itself, and -0.0f equals 0.0f. Here two NaNs match, while
// -0.0f against 0.0f fails on the sign bit.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The key reads back as `value` through its own type and as the default through the others.
void expectHolds(const PreferenceStore& store, const std::string& key, const Written& value) {
    // These defaults match no value in the cases, so a read through the wrong type cannot pass by
    // coincidence.
    const int otherInt = -12345;
    const float otherFloat = -0.5f;
    const std::string otherString = "unset";
    EXPECT_TRUE(store.hasKey(key));
    auto* number = std::get_if<int>(&value);
    auto* real = std::get_if<float>(&value);
    auto* text = std::get_if<std::string>(&value);
    EXPECT_EQ(store.getInt(key, otherInt), number ? *number : otherInt);
    EXPECT_PRED2(sameFloat, store.getFloat(key, otherFloat), real ? *real : otherFloat);
    EXPECT_EQ(store.getString(key, otherString), text ? *text : otherString);
}

// For FloatBecomesInt, 72.5f is saved first and 90 is put over it. From then on getInt gives 90
// and getFloat gives its default, before the second save as well as after reopening.
TEST_P(PreferenceTypeTest, LastWriteWinsWithItsTypeInMemoryAndAfterReopen) {
    const TypeCase& c = GetParam();
    {
        PreferenceStore store(file(), sink());
        // The first value is saved on its own so that later ones must replace a row in the file,
        // not merely a pending write.
        put(store, c.key, c.writes.front());
        store.save();
        for (size_t i = 1; i < c.writes.size(); ++i) put(store, c.key, c.writes[i]);
        expectHolds(store, c.key, c.writes.back());
        store.save();
    }
    PreferenceStore reopened(file(), sink());
    expectHolds(reopened, c.key, c.writes.back());
    // Guards against a store that answers yes to any key.
    EXPECT_FALSE(reopened.hasKey(c.key + "?"));
    EXPECT_TRUE(errors_.empty());
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The last argument makes each case's name part of the test name, so names must be unique and hold
// nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceTypeTest,
    ::testing::Values(TypeCase{"IntExtremes", "best.score", {INT_MAX, INT_MIN}},
                      TypeCase{"NegativeZero", "camera.tilt", {-0.0f}},
                      TypeCase{"Infinity", "draw.distance", {kInf, -kInf}},
                      TypeCase{"NaN", "broken.sensor", {kNaN}},
                      TypeCase{
                          "StringWithNulAndUtf8", "pilot", {std::string("J\0\xc3\xbcrg \xe2\x9c\x93", 9)}},
                      TypeCase{"EmptyKeyAndString", "", {std::string()}},
                      TypeCase{"SqlLookingKey", "x'); DROP TABLE prefs; --", {1}},
                      TypeCase{"IntBecomesString", "difficulty", {2, std::string("hard")}},
                      TypeCase{"StringBecomesFloat", "gamma", {std::string("auto"), 2.2f}},
                      TypeCase{"FloatBecomesInt", "fov", {72.5f, 90}}),
    [](const auto& info) { return std::string(info.param.name); });

// The saved hook (a browser copies the file to its lasting storage then) hears only of saves
// that reached the file.
TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndKeepsTheWritesPending) {
    // The short busy timeout of 50 ms lets the blocked save give up quickly.
    PreferenceStore store(file(), sink(), 50);
    int saved = 0;
    store.setOnSaved([&saved] { ++saved; });
    store.setString("pilot", "Ada");
    {
        RawDb other(file());
        // The lock lasts until `other` closes at the end of this block, so the save inside it must
        // fail and the one after it can succeed.
        other.exec("BEGIN EXCLUSIVE");
        store.save();
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, file().string(), errors_[0]);
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_EQ(store.getString("pilot"), "Ada");
    EXPECT_EQ(saved, 0);

    // Nothing is set again: the value written must be the one kept from the failed save.
    store.save();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(PreferenceStore(file()).getString("pilot"), "Ada");
    EXPECT_EQ(saved, 1);
    store.save();  // nothing to write
    EXPECT_EQ(saved, 1);
}

// ---- Another copy of the game on the same file ----

// Another connection holds a write transaction on the file and ends it `after` from now.
class OtherCopy {
public:
    // The transaction starts on the calling thread, so the lock is already held when the
    // constructor returns. After that the connection is left to the thread, which commits once the
    // delay is over.
    OtherCopy(const fs::path& file, const char* sql, std::chrono::milliseconds after) : db_(file) {
        db_.exec("BEGIN IMMEDIATE");
        db_.exec(sql);
        end_ = std::thread([this, after] {
            std::this_thread::sleep_for(after);
            db_.exec("COMMIT");
        });
    }
    // Joining first keeps the connection open until the commit is done; destroying a thread that
    // is still joinable would end the program.
    ~OtherCopy() { end_.join(); }

private:
    RawDb db_;
    std::thread end_;
};

TEST_F(PreferenceStoreTest, AFreshFileThatAnotherCopyIsMakingIsWaitedForAndShared) {
    writeBytes(file(), "");  // both copies found no file and made an empty one
    {
        OtherCopy other(file(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                        std::chrono::milliseconds(200));
        // The table is not committed yet, so for up to 200 ms the store meets a locked file
        // without one. It has to wait, not report an error or set the file aside.
        PreferenceStore store(file(), sink());
        store.setInt("copy.b", 2);
        store.save();
    }
    // The streamed part is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(fs::exists(fs::path(file()).concat(".damaged-1"))) << "a busy file is not a damaged one";
    EXPECT_EQ(PreferenceStore(file()).getInt("copy.b"), 2);
}

TEST_F(PreferenceStoreTest, ASaveWaitsForAnotherCopysSaveAndKeepsBoth) {
    // Opened before the other copy takes its lock, so the save is the step that has to wait.
    PreferenceStore store(file(), sink());
    store.setInt("copy.a", 1);
    {
        // The row goes in with type 0, which the store reads back through getInt below.
        OtherCopy other(file(), "INSERT INTO prefs VALUES('copy.b', 0, 2)", std::chrono::milliseconds(200));
        store.save();
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(store.hasPendingWrites());
    const PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("copy.a"), 1);
    EXPECT_EQ(reopened.getInt("copy.b"), 2);
}

// ---- Damaged files ----

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // Appends to the file name itself, giving prefs.db.damaged-1 beside prefs.db and not a path
    // inside it.
    fs::path aside(int n) const { return fs::path(file()).concat(".damaged-" + std::to_string(n)); }
};

TEST_P(DamagedFileTest, IsReportedMovedAsideIntactAndReplacedByAFreshStore) {
    GetParam().make(file());
    // The file and any journal beside it, which belongs to the same bytes.
    std::map<std::string, std::string> original;
    // Read before the store opens, because opening is what moves the files away.
    for (const char* suffix : {"", "-journal"}) {
        const fs::path path = fs::path(file()).concat(suffix);
        if (fs::exists(path)) original[suffix] = readBytes(path);
    }
    const std::string earlierCopy = "left by an earlier recovery";
    // The first name is taken on purpose: recovery must go on to number 2 and leave the earlier
    // copy as it was.
    writeBytes(aside(1), earlierCopy);
    {
        PreferenceStore store(file(), sink());
        // The report is already there after construction, before any key is read or written.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, file().string(), errors_[0]);
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, aside(2).string(), errors_[0]);
        for (const auto& [suffix, bytes] : original) {
            // The journal is expected at prefs.db.damaged-2-journal, the name SQLite looks for
            // beside the moved file.
            EXPECT_EQ(readBytes(aside(2).concat(suffix)), bytes) << "prefs.db" << suffix;
        }
        EXPECT_EQ(readBytes(aside(1)), earlierCopy);
        EXPECT_FALSE(store.hasKey("volume"));
        store.setInt("volume", 3);
        store.save();
    }
    PreferenceStore reopened(file(), sink());
    EXPECT_EQ(reopened.getInt("volume"), 3);
    // Still the one report from the first opening: the replacement file opens without complaint.
    EXPECT_EQ(errors_.size(), 1u);
}

// A fixed seed gives the same bytes on each run. The top byte of the state is used because the low
// bits of such a generator repeat after few steps. Seed 1 becomes 1103527590, whose top byte is
// 65, so the first byte is 'A'.
std::string garbageBytes(unsigned seed) {
    std::string bytes(4096, '\0');
    for (char& byte : bytes) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

void garbage(const fs::path& path) {
    writeBytes(path, garbageBytes(1));
}

// A journal whose header is zeroed is not hot, so SQLite leaves it be; it must move with the file.
void garbageWithSpentJournal(const fs::path& path) {
    writeBytes(path, garbageBytes(2));
    writeBytes(fs::path(path).concat("-journal"), std::string(512, '\0') + garbageBytes(3));
}

// The returned function keeps its own copy of the SQL, since it runs long after the argument is
// gone. The connection closes within the statement, so no lock is left for the store to meet.
std::function<void(const fs::path&)> database(std::string sql) {
    return [sql](const fs::path& path) { RawDb(path).exec(sql.c_str()); };
}

// A table of the shape the store accepts. Cases that add a bad row to it show that the row is
// refused, not the table.
const std::string kGoodTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";

// A real store file cut short, as a full disk or a bad copy leaves it.
void truncated(const fs::path& path) {
    {
        PreferenceStore store(path);
        // More than 100,000 bytes of values spread over many pages. Cutting the file in half keeps
        // the header at its start but loses pages that the header still counts.
        for (int i = 0; i < 500; ++i) store.setString("key" + std::to_string(i), std::string(200, 'x'));
        store.save();
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

// The cases built with SQL are sound SQLite files, so the library opens them without error.
// Refusing them takes checks of the table's shape and of its rows.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, DamagedFileTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", garbage}, DamageCase{"GarbageWithSpentJournal", garbageWithSpentJournal},
        DamageCase{"Truncated", truncated},
        DamageCase{"OtherProgramsDatabase", database("CREATE TABLE scores(name TEXT, points INTEGER);")},
        DamageCase{"PrefsTableOfAnotherShape", database("CREATE TABLE prefs(name TEXT, setting);")},
        DamageCase{"PrefsKeyNotUnique", database("CREATE TABLE prefs(key TEXT, type INTEGER, value);")},
        DamageCase{"UnknownRowType", database(kGoodTable + "INSERT INTO prefs VALUES('volume', 7, 1);")},
        DamageCase{"ValueOfTheWrongKind",
                   database(kGoodTable + "INSERT INTO prefs VALUES('volume', 0, 'loud');")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A kill in the middle of a save ----

constexpr int kKillKeys = 2000;

// Saves generation after generation, every key carrying the generation number, until killed.
// Signals `ready` once the first save is done so the parent knows the file has content.
[[noreturn]] void saveGenerationsUntilKilled(const fs::path& file, PreferenceStore::Durability durability, int ready) {
    // Asks Linux to kill this process when its parent dies, so a crashed test run does not leave
    // it saving.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    PreferenceStore store(file, {}, PreferenceStore::kBusyTimeoutMs, durability);
    for (int generation = 1; generation < 100000; ++generation) {
        // All keys get the same number before a single save, so two different numbers in the file
        // would betray a save applied in part.
        for (int i = 0; i < kKillKeys; ++i) store.setInt("key" + std::to_string(i), generation);
        store.save();
        if (generation == 1) {
            const char done = 1;
            if (write(ready, &done, 1) != 1) _exit(2);
            close(ready);
        }
    }
    // Leaves without running the exit handlers and destructors copied from the parent by fork; the
    // fixture's would delete the folder under test.
    _exit(0);
}

// Kills the child however the test leaves, so a failed assertion cannot leave it running.
struct Child {
    pid_t pid;
    int killAndWait() {
        int status = 0;
        // Skips 0, which marks a child already waited for, and -1 from a failed fork. Passed to
        // kill, those values would signal the whole process group or every process it may reach.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            pid = 0;
        }
        return status;
    }
    ~Child() { killAndWait(); }
};

// Both durabilities: a store that leaves its saves to the system's cache must roll back a
// killed save just the same.
class KillDuringSaveTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<std::tuple<PreferenceStore::Durability, int>> {};

// The child saves in a loop, the parent waits for its first save, sleeps for the case's delay and
// kills it. The file must then hold one generation in full, whichever save was cut short.
TEST_P(KillDuringSaveTest, LeavesExactlyOneCompleteGeneration) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The parent opens no store until the child is dead, because an SQLite connection must not be
    // carried across a fork.
    Child child{fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(pipeFds[0]);
        saveGenerationsUntilKilled(file(), std::get<0>(GetParam()), pipeFds[1]);
    }
    // With the parent's write end closed, read returns 0 if the child dies early. Left open, it
    // would block for ever.
    close(pipeFds[1]);
    char done = 0;
    const bool firstSaveDone = read(pipeFds[0], &done, 1) == 1;
    close(pipeFds[0]);
    ASSERT_TRUE(firstSaveDone);
    usleep(static_cast<useconds_t>(std::get<1>(GetParam())));
    // Waiting for the child to be gone also means that its file locks are released before the
    // store opens.
    const int status = child.killAndWait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill";

    // SQLite undoes an unfinished transaction when the file is next used, so this opening does the
    // recovery under test.
    PreferenceStore store(file(), sink());
    std::set<int> generations;
    for (int i = 0; i < kKillKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_TRUE(store.hasKey(key)) << key;
        generations.insert(store.getInt(key));
    }
    EXPECT_EQ(generations.size(), 1u);
    // The parent waited for the first save, so generation 1 is the oldest that can be found.
    EXPECT_GE(*generations.begin(), 1);
    EXPECT_TRUE(errors_.empty());
}

// Delays in microseconds after the first save, spread so the kills land at different points
// of a save.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, KillDuringSaveTest,
                         ::testing::Combine(::testing::Values(PreferenceStore::Durability::PowerCut,
                                                              PreferenceStore::Durability::Process),
                                            ::testing::Values(0, 700, 2300, 5100, 11300, 29000, 47000)),
                         [](const auto& info) {
                             // Builds names such as PowerCutAfter700us; two durabilities and seven
                             // delays make 14 tests.
                             return std::string(std::get<0>(info.param) == PreferenceStore::Durability::PowerCut
                                                    ? "PowerCut"
                                                    : "Process") +
                                    "After" + std::to_string(std::get<1>(info.param)) + "us";
                         });

// ---- Where the store lives by default ----

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* expected;
};

void PrintTo(const DataDirCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {
protected:
    // Taken before the test changes anything, so the destructor can put the process's environment
    // back for later tests.
    DefaultDataDirTest() : xdg_(saved("XDG_DATA_HOME")), home_(saved("HOME")) {}
    ~DefaultDataDirTest() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }

private:
    static std::optional<std::string> saved(const char* name) {
        // Copied into a string because a later setenv may invalidate the pointer. An unset
        // variable is kept apart from one set to an empty text.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        // A variable that was unset must be removed again, as setting it to an empty text would be
        // a different state.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    std::optional<std::string> xdg_, home_;
};

TEST_P(DefaultDataDirTest, FollowsTheXdgRules) {
    // A fixed HOME keeps the expected paths the same on any machine.
    setenv("HOME", "/home/ada", 1);
    const char* xdg = GetParam().xdgDataHome;
    xdg ? setenv("XDG_DATA_HOME", xdg, 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::defaultDataDir(), fs::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME counts as unset: "data" leads to
// /home/ada/.local/share/rescuerig, not to a folder below the current one.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, DefaultDataDirTest,
    ::testing::Values(DataDirCase{"XdgSet", "/data/ada", "/data/ada/rescuerig"},
                      DataDirCase{"XdgUnset", nullptr, "/home/ada/.local/share/rescuerig"},
                      DataDirCase{"XdgEmpty", "", "/home/ada/.local/share/rescuerig"},
                      DataDirCase{"XdgRelativeIsIgnored", "data", "/home/ada/.local/share/rescuerig"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr

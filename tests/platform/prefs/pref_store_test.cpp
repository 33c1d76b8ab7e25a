/*
 * Exercises the SQLite-backed preference store, from typed values to files it cannot write, cannot
 * read or does not own. The fixture gives each test a private path under the temporary directory
 * and removes it afterwards. Tests prepare the file through the store itself, with raw bytes or
 * with SQL on a separate connection, then open it with PrefStore and look at the values, the
 * logged errors and the bytes on disk. The rules for types and keys run twice, once on a file and
 * once in memory. The last tests cover the current store of a context and the choice of the
 * default path.
 */
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because a stream does not. The temporary stream closes at the
// end of its statement, so the bytes are in the file on return.
void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PrefStoreFile : public testing::Test {
protected:
  // One folder of the temporary directory per test; a parameterised test's name has a
  // '/', which must not become a folder of its own.
  void SetUp() override {
    // What an earlier process of the same id left is stale.
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      if (entry.path().filename().string().starts_with(Prefix())) fs::remove_all(entry.path());
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / (Prefix() + name);
    fs::remove_all(dir_);
    // The "data" folder is not made here; a test that starts with PrefStore::Open depends on it to
    // create the missing folders.
    path_ = (dir_ / "data" / "prefs.db").string();
  }
  // Removes the test's folder, then looks for anything else with this process's prefix, such as a
  // file written beside the folder instead of in it.
  void TearDown() override {
    fs::remove_all(dir_);
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(Prefix())) << "left behind: " << entry.path();
  }
  // The process id keeps test programs that run side by side apart. The closing dash matters:
  // without it the prefix for process 12 would also match the folders of process 123.
  static std::string Prefix() { return "brimhold-prefs-" + std::to_string(getpid()) + "-"; }

  // Lists the files beside the store that were set aside as corrupt. The folder must exist, since
  // the directory iterator throws otherwise.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
      if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(PrefStoreFile, WritesSurviveReopenAndAreSeenByAnotherConnectionAtOnce) {
  auto store = PrefStore::Open(path_);
  ASSERT_TRUE(store->SetInt("kills", 42));
  ASSERT_TRUE(store->SetFloat("sensitivity", 0.35f));
  ASSERT_TRUE(store->SetString("name", "Ana"));
  ASSERT_TRUE(store->SetBool("sound", true));
  auto other = PrefStore::Open(path_);  // no transaction is left open between calls
  EXPECT_EQ(other->GetInt("kills"), 42);
  // Both connections are closed before the reopen, so the values below can only come from the
  // file.
  store.reset();
  other.reset();

  auto reopened = PrefStore::Open(path_);
  EXPECT_EQ(reopened->GetInt("kills"), 42);
  EXPECT_EQ(reopened->GetFloat("sensitivity"), 0.35f);
  EXPECT_EQ(reopened->GetString("name"), "Ana");
  EXPECT_TRUE(reopened->GetBool("sound", false));
  // A bool shares its stored form with an int, so true reads back as 1.
  EXPECT_EQ(reopened->GetInt("sound"), 1);
  EXPECT_TRUE(reopened->Flush());
}

// The same rules hold on a file and in memory.
class PrefStoreTypes : public PrefStoreFile, public testing::WithParamInterface<bool> {
protected:
  // The parameter picks the backing: true opens the file, false stays in memory.
  std::unique_ptr<PrefStore> Make() { return GetParam() ? PrefStore::Open(path_) : PrefStore::InMemory(); }
};

TEST_P(PrefStoreTypes, EachEntryKeepsItsType) {
  auto store = Make();
  store->SetString("s", "12");
  store->SetInt("i", 3);
  store->SetFloat("f", 2.5f);
  // A read of the wrong type gives the caller's default and converts nothing: the text "12" read
  // as an int gives 7, and the int 3 read as a float gives 1.5.
  EXPECT_EQ(store->GetInt("s", 7), 7);
  EXPECT_EQ(store->GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("i", "none"), "none");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  // Asking with both defaults shows that the answer is the default and not a fixed false.
  EXPECT_FALSE(store->GetBool("missing", false));
  EXPECT_TRUE(store->GetBool("missing", true));

  store->SetFloat("s", 4.0f);  // a new write may change the type
  EXPECT_EQ(store->GetFloat("s"), 4.0f);
  EXPECT_EQ(store->GetString("s", "gone"), "gone");
}

TEST_P(PrefStoreTypes, ValuesAndKeysRoundTripExactly) {
  auto store = Make();
  // Pasted into a statement, this key would end it and drop the table. Reading its value back
  // shows that it was handled as data.
  const std::string hostileKey = "x'); DROP TABLE prefs; --";
  // The explicit length keeps the zero byte; built from the literal alone, the string would stop
  // after "a".
  const std::string binary("a\0b", 3);
  EXPECT_TRUE(store->SetInt(hostileKey, INT_MIN));
  EXPECT_TRUE(store->SetInt("max", INT_MAX));
  EXPECT_TRUE(store->SetString(binary, binary));
  EXPECT_TRUE(store->SetString("", ""));
  // Infinity is a value like any other here; NaN alone is refused, in the next test.
  EXPECT_TRUE(store->SetFloat("inf", INFINITY));
  EXPECT_EQ(store->GetInt(hostileKey), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetString(binary), binary);
  EXPECT_TRUE(store->HasKey(""));
  EXPECT_EQ(store->GetString("", "default"), "");
  EXPECT_EQ(store->GetFloat("inf"), INFINITY);
}

// SQLite stores a NaN as NULL, so it could not be read back as a number. The store refuses it with
// one logged error and leaves the earlier 1.0 in place.
TEST_P(PrefStoreTypes, NanIsRefusedAndKeepsTheOldValue) {
  auto store = Make();
  store->SetFloat("f", 1.0f);
  // Capturing starts after the good write, so the count covers the refused one alone.
  LogCapture log;
  EXPECT_FALSE(store->SetFloat("f", NAN));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(store->GetFloat("f"), 1.0f);
}

TEST_P(PrefStoreTypes, DeleteKeyAndDeleteAll) {
  auto store = Make();
  store->SetInt("a", 1);
  store->SetString("b", "two");
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->DeleteKey("a"));
  EXPECT_FALSE(store->HasKey("a"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetString("b", "default"), "default");
}

// Names the two runs "File" and "Memory". The generated test names contain a slash before these
// words, which SetUp replaces.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefStoreTypes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "File" : "Memory"; });

// A second, raw SQLite connection holds the lock during the write. The write must report failure
// instead of losing the value silently, and once the lock is gone the same store must still hold 1
// and accept 2.
TEST_F(PrefStoreFile, WriteWhileAnotherConnectionHoldsTheLockFailsAndIsLogged) {
  auto store = PrefStore::Open(path_);
  ASSERT_TRUE(store->SetInt("kills", 1));
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing until it ends.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  EXPECT_FALSE(store->SetInt("kills", 2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write \"kills\""));

  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  EXPECT_EQ(store->GetInt("kills"), 1);
  EXPECT_TRUE(store->SetInt("kills", 2));
}

// Taking away permissions would not stop root, so the folder is swapped for a plain file, which
// stops any user.
TEST_F(PrefStoreFile, WriteFailsWhenTheDirectoryIsGoneEvenForRoot) {
  auto store = PrefStore::Open(path_);
  ASSERT_TRUE(store->SetInt("kills", 1));
  // The journal of the next write cannot be created where a file now stands.
  const fs::path data = fs::path(path_).parent_path();
  // The open database follows its file to the new name; what fails is creating a file beside the
  // old path.
  fs::rename(data, dir_ / "moved");
  std::ofstream(data) << "not a directory";

  LogCapture log;
  EXPECT_FALSE(store->SetInt("kills", 2));
  EXPECT_FALSE(store->DeleteAll());
  // One error for each of the two failed calls.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Folders cannot be created under /proc, even by root. Open still returns a store, so callers need
// no null check: reads give defaults, and writes, deletes and Flush report failure.
TEST_F(PrefStoreFile, UnopenableLocationReadsDefaultsAndRefusesWrites) {
  LogCapture log;
  auto store = PrefStore::Open("/proc/brimhold-no-such-dir/prefs.db");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/proc/brimhold-no-such-dir"));
  // Drops the error from opening, so the four counted below match the four refused calls.
  log.Clear();
  EXPECT_FALSE(store->SetInt("kills", 2));
  EXPECT_FALSE(store->SetString("name", "Ana"));
  EXPECT_FALSE(store->DeleteKey("kills"));
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_EQ(store->GetInt("kills", 5), 5);
  EXPECT_FALSE(store->HasKey("kills"));
}

// Runs SQL on a connection of its own, creating the file if needed, and closes it so that the
// bytes can be read or opened right after. Result codes are not checked, so a mistyped statement
// shows up only in the test that uses the file.
void RunSql(const std::string& path, const char* sql) {
  fs::create_directories(fs::path(path).parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Each case starts from a file made by PrefStore and then spoils it. Opening must log an error,
// keep the spoiled file unchanged under a new name and start an empty store that works at the old
// path.
TEST_F(PrefStoreFile, AStoreOfOursThatCannotBeReadIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> spoil;
  } cases[] = {
      {"our table reshaped",
       [](const std::string& path) {
         // The first write goes through the store, so the file carries its marks. The same
         // reshaped table made by SQL alone counts as foreign in the next test.
         PrefStore::Open(path)->SetInt("kills", 1);
         RunSql(path, "DROP TABLE prefs; CREATE TABLE prefs (a); INSERT INTO prefs VALUES (1)");
       }},
      {"damaged pages",
       [](const std::string& path) {
         // 20000 characters do not fit in one page, so the value reaches into the pages damaged
         // below.
         PrefStore::Open(path)->SetString("name", std::string(20000, 'n'));
         std::string bytes = ReadFile(path);
         // With SQLite's default page size of 4096, the damage starts 8 bytes into the second
         // page. The first page keeps the file header, so the file can still be recognised as the
         // store's own.
         for (std::size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = '\x5a';
         WriteFile(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty folder, so a file moved aside by the previous case is not counted
    // again.
    fs::remove_all(dir_);
    c.spoil(path_);
    const std::string spoiled = ReadFile(path_);

    LogCapture log;
    auto store = PrefStore::Open(path_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a readable preference store"));
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), spoiled);
    EXPECT_TRUE(store->SetInt("kills", 3));
    // Closes the fresh store first, so the value read next comes from disk.
    store.reset();
    EXPECT_EQ(PrefStore::Open(path_)->GetInt("kills"), 3);
  }
}

// The opposite of the test above: when the file may belong to someone else, the store must not
// move it or write to it. It logs an error, reads defaults and refuses writes.
TEST_F(PrefStoreFile, AFileThatIsNotOursIsNeverChangedOrMoved) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"garbage", [](const std::string& path) { WriteFile(path, std::string(3000, 'x')); }},
      {"another program's database",
       [](const std::string& path) {
         RunSql(path, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('ana')");
       }},
      {"a table of that name in another shape",
       [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (a); INSERT INTO prefs VALUES (1)"); }},
      {"another program's stamped file with a table like ours",
       [](const std::string& path) {
         // The table has exactly the store's shape, so the foreign application id alone must
         // decide.
         RunSql(path,
                "PRAGMA application_id = 123; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
       }},
      {"our table among others",
       [](const std::string& path) {
         // There is no foreign id here; the second table is what marks the file as someone else's.
         RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); CREATE TABLE scores (n)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    c.make(path_);
    const std::string before = ReadFile(path_);

    LogCapture log;
    auto store = PrefStore::Open(path_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a Brimhold preference store"));
    EXPECT_FALSE(store->Writable());
    EXPECT_FALSE(store->SetInt("kills", 3));
    EXPECT_EQ(store->GetInt("kills", 5), 5);
    store.reset();
    // Compared after the store is closed, so a write made while closing would show too.
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_TRUE(MovedAside().empty());
  }
}

// A file without an application id is accepted when its only table has exactly the expected shape,
// and it stays writable.
TEST_F(PrefStoreFile, AStoreFromBeforeTheStampIsStillOurs) {
  RunSql(path_,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO prefs VALUES ('kills', 4)");
  auto store = PrefStore::Open(path_);
  EXPECT_TRUE(store->Writable());
  EXPECT_EQ(store->GetInt("kills"), 4);
  EXPECT_TRUE(store->SetInt("kills", 5));
}

// The current store belongs to the context in scope: the file store installed in a is not seen
// from b, and b's own write of 20 leaves a's 10 alone.
TEST_F(PrefStoreFile, EachContextHasItsOwnCurrentStore) {
  ClientContext a("a"), b("b");
  {
    ContextScope scope(a);
    PrefStore::InstallCurrent(PrefStore::Open(path_));
    PrefStore::Current().SetInt("kills", 10);
  }
  {
    ContextScope scope(b);
    EXPECT_FALSE(PrefStore::Current().HasKey("kills"));  // b's in-memory store
    EXPECT_TRUE(PrefStore::Current().SetInt("kills", 20));
    EXPECT_EQ(PrefStore::Current().GetInt("kills"), 20);
  }
  ContextScope scope(a);
  EXPECT_EQ(PrefStore::Current().GetInt("kills"), 10);
  // Installing null takes a's file store away; Current then answers from a store without the key.
  PrefStore::InstallCurrent(nullptr);
  EXPECT_FALSE(PrefStore::Current().HasKey("kills"));
}

// An absolute XDG_DATA_HOME wins; a relative or unset one falls back to .local/share under HOME.
// The checks are EXPECT and not ASSERT, so the environment is put back even after a failure.
TEST(PrefStorePath, FollowsTheDataDirectoryRules) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because setenv may make the pointers from getenv invalid.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", "/data/user", 1);
  setenv("HOME", "/home/ana", 1);
  EXPECT_EQ(PrefStore::DefaultPath(), "/data/user/brimhold/prefs.db");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(PrefStore::DefaultPath(), "/home/ana/.local/share/brimhold/prefs.db");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PrefStore::DefaultPath(), "/home/ana/.local/share/brimhold/prefs.db");

  // The variable is unset at this point, so it needs restoring only if it was set before; HOME
  // still has the test's value and needs both branches.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace brimhold

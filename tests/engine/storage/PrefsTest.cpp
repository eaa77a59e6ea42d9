/*
 * Runs the preference store against real SQLite files, in four groups: normal reads and writes,
 * damaged files, directories that cannot hold the file, and faults during play. The store answers
 * reads from memory and commits writes to disk, so the tests check both sides: Reopen drops what
 * is in memory, while OnDisk and Query look at the file through a connection of their own.
 * Warnings are part of the behaviour, so LogCapture often checks that there is exactly one line.
 * PrefsStore is tested as an object; the Prefs facade shares one static store, which the tests
 * that open it close again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/PrefsTransaction.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Counts the captured lines that contain `fragment`; a line with two matches still counts once.
int CountLines(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (auto& line : log.Lines())
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

// What another program reads from the file: the first column of `sql`'s first row for `key`,
// or -1.
int Query(const std::string& path, const char* sql, const std::string& key) {
  // Being a separate connection, it sees committed data only, which is what makes it a fair
  // witness for changes the store holds back. A failed open, a failed prepare and a missing row
  // all end as -1. SQLite may hand out a handle even when the open fails, so the close below runs
  // in every case.
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// The committed value of `key`, or -1.
int OnDisk(const std::string& path, const std::string& key) {
  // The value is converted to an int, so this suits whole-number keys whose expected value is not
  // -1.
  return Query(path, "SELECT value FROM prefs WHERE key = ?1", key);
}

// How many rows the file holds under `key`, whatever their kind.
int RowCount(const std::string& path, const std::string& key) {
  // Unlike OnDisk this gives 0 for a key without rows, so -1 here means that the query itself
  // failed.
  return Query(path, "SELECT count(*) FROM prefs WHERE key = ?1", key);
}

// Members are destroyed in reverse order, so store_ goes before dir_ and its files are still in
// place when it shuts down. Keep dir_ declared first.
class PrefsTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return dir_ / "prefs.sqlite3"; }
  // Closing discards the values in memory, so reads after this call come from the file. A failed
  // ASSERT leaves only this function; the calling test carries on.
  void Reopen() {
    store_.Close();
    ASSERT_TRUE(store_.Open(DbPath())) << store_.error();
  }

  TempDir dir_;
  PrefsStore store_;
};

using Value = std::variant<int, float, std::string>;

// The type held in `value` picks the setter and getter, so a new case needs no code besides its
// row.
struct RoundTrip {
  const char* name;
  std::string key;
  Value value;
};

// All values are written first and read after a single reopen, so a key that overwrote another
// would show too. The empty key and the text with a NUL inside catch code that measures strings as
// C strings.
TEST_F(PrefsTest, ValuesSurviveReopening) {
  const RoundTrip cases[] = {
      {"int", "FakeLevelNum", 42},
      {"negative", "Gems", -7},
      {"int max", "Max", std::numeric_limits<int>::max()},
      {"int min", "Min", std::numeric_limits<int>::min()},
      {"float", "Volume", 0.1f},
      {"float tiny", "Tiny", std::numeric_limits<float>::denorm_min()},
      {"float infinity", "Inf", std::numeric_limits<float>::infinity()},
      {"string", "Name", std::string("hello")},
      {"chinese", "Text", std::string("每日礼物")},
      {"empty string", "Empty", std::string()},
      {"embedded nul", "Nul", std::string("a\0b", 3)},
      {"utf-8 key", "钥匙", 5},
      {"empty key", "", 9},
  };
  ASSERT_TRUE(store_.Open(DbPath()));
  for (auto& c : cases) {
    // The variant holds one type at a time, so exactly one of these three calls runs for each
    // case.
    if (auto* i = std::get_if<int>(&c.value)) store_.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) store_.SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) store_.SetString(c.key, *s);
  }
  Reopen();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(store_.HasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
      // The fallbacks 1, 1.0f and "x" occur nowhere among the stored values, so a lost value
      // cannot pass as a kept one. Floats are compared exactly, because they must come back bit
      // for bit, even the smallest denormal.
      EXPECT_EQ(store_.GetInt(c.key, 1), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
      EXPECT_EQ(store_.GetFloat(c.key, 1.0f), *f);
    } else {
      EXPECT_EQ(store_.GetString(c.key, "x"), std::get<std::string>(c.value));
    }
  }
}

// Kept out of the table above because NaN is unequal to itself, so EXPECT_EQ would fail even on a
// perfect round trip.
TEST_F(PrefsTest, NaNSurvivesReopening) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  Reopen();
  EXPECT_TRUE(std::isnan(store_.GetFloat("f", 1.0f)));
}

TEST_F(PrefsTest, OverwriteKeepsTheLastValueAndType) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("k", 1);
  store_.SetInt("k", 2);
  store_.SetString("s", "old");
  store_.SetString("s", "new");
  store_.SetInt("t", 3);
  store_.SetString("t", "now a string");
  Reopen();
  EXPECT_EQ(store_.GetInt("k"), 2);
  EXPECT_EQ(store_.GetString("s"), "new");
  EXPECT_EQ(store_.GetString("t"), "now a string");
  // The key has one row with one type: once the text is stored, the earlier 3 is gone and an int
  // read gets its default.
  EXPECT_EQ(store_.GetInt("t", -1), -1);
}

// A read with another type than written gives the default, before and after reopening, and says
// so once per key.
TEST_F(PrefsTest, WrongTypeReadGivesDefault) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("int", 5);
  store_.SetFloat("float", 2.5f);
  store_.SetString("string", "7");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "cached" : "reopened");
    // A new capture for each pass, so the second pass must log its own lines: the once-per-key
    // memory starts over when the store is reopened.
    LogCapture log;
    EXPECT_EQ(store_.GetInt("string", 1000), 1000);
    EXPECT_EQ(store_.GetInt("string", 1000), 1000);
    // Two wrong reads of the same key have left one line.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("\"string\" holds a text, not a whole number; it reads as its default, 1000"));
    EXPECT_EQ(store_.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store_.GetString("int", "d"), "d");
    EXPECT_EQ(store_.GetInt("float", -1), -1);
    EXPECT_EQ(store_.GetString("float", "d"), "d");
    EXPECT_EQ(store_.GetInt("string", -1), -1);
    EXPECT_EQ(store_.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store_.GetInt("missing", 3), 3);
    // Eight wrong reads have been made by now, but they touch only three keys. "missing" adds
    // nothing, since an absent key is no type mismatch.
    EXPECT_EQ(CountLines(log, "reads as its default"), 3) << "one line per key read with a wrong type";
    // The line quotes the default of the first wrong read of the key, here the -1 of the GetInt.
    EXPECT_TRUE(log.Contains("\"float\" holds a decimal, not a whole number; it reads as its default, -1"));
    Reopen();
  }
}

// Only a change reaches the file: a read-then-write of the same value commits nothing.
TEST_F(PrefsTest, AWriteOfTheValueHeldCommitsNothing) {
  ASSERT_TRUE(store_.Open(DbPath()));
  int commits = 0;
  // Installed after Open, so whatever opening commits stays out of the count.
  store_.SetCommitObserver([&] { ++commits; });
  // A plain == would take every NaN for a new value and commit it again on each write.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  store_.SetInt("level", 11);
  store_.SetFloat("nan", nan);
  store_.SetString("words", "ab,");
  ASSERT_EQ(commits, 3);
  struct Same {
    const char* name;
    std::function<void()> write;
  };
  const Same same[] = {
      {"int", [&] { store_.SetInt("level", 11); }},
      {"NaN", [&] { store_.SetFloat("nan", nan); }},
      {"text", [&] { store_.SetString("words", "ab,"); }},
      {"deleting what is not there", [&] { store_.DeleteKey("never there"); }},
  };
  for (const Same& c : same) {
    c.write();
    EXPECT_EQ(commits, 3) << c.name;
  }
  // Another type or value is a change.
  store_.SetFloat("level", 11.0f);
  store_.SetFloat("nan", -0.0f);
  // -0.0f and 0.0f are equal under == yet count as different values here. With the change of
  // "level" from int to float, that makes three more commits: 3 + 3 = 6.
  store_.SetFloat("nan", 0.0f);
  EXPECT_EQ(commits, 6);
  Reopen();
  EXPECT_EQ(store_.GetFloat("level"), 11.0f);
}

// The writes made while a group lives reach the file in one commit when the outermost ends.
TEST_F(PrefsTest, AGroupCommitsItsWritesTogether) {
  ASSERT_TRUE(store_.Open(DbPath()));
  // Commits on its own before the observer is set, which gives the file a known old value (1000)
  // to compare with while the group is open.
  store_.SetInt("gems", 1000);
  int commits = 0;
  store_.SetCommitObserver([&] { ++commits; });
  {
    PrefsTransaction level(store_);
    store_.SetInt("gems", 1015);
    {
      PrefsTransaction inner(store_);
      store_.SetInt("level", 11);
      // A delete followed by a set of the same key inside one group must keep that order;
      // reversed, the file would end up without "gems".
      store_.DeleteKey("gems");
      store_.SetInt("gems", 1030);
    }
    EXPECT_EQ(commits, 0) << "an inner group ends inside the outer one";
    // Inside a group Save reports success although nothing has reached the file yet; the commit
    // belongs to the end of the outermost group.
    EXPECT_TRUE(store_.Save());
    EXPECT_EQ(store_.GetInt("gems"), 1030) << "the game reads what it wrote";
    EXPECT_EQ(OnDisk(DbPath(), "gems"), 1000) << "Save commits no half of a group";
    EXPECT_EQ(OnDisk(DbPath(), "level"), -1);
  }
  // Five changes, two of them undone along the way, arrive as a single commit when `level` goes
  // out of scope.
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(OnDisk(DbPath(), "gems"), 1030);
  EXPECT_EQ(OnDisk(DbPath(), "level"), 11);
  store_.SetInt("gems", 1031);  // and writes commit by themselves again
  EXPECT_EQ(commits, 2);
}

TEST_F(PrefsTest, DeletionsAreCommitted) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("a", 1);
  store_.SetInt("b", 2);
  store_.DeleteKey("a");
  // Deleting an absent key must do no harm to the deletion made just before it.
  store_.DeleteKey("never there");
  EXPECT_FALSE(store_.HasKey("a"));
  Reopen();
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_EQ(store_.GetInt("b"), 2);

  store_.DeleteAll();
  EXPECT_FALSE(store_.HasKey("b"));
  // The first HasKey only shows that memory was cleared; after this reopen the second shows that
  // the file was cleared as well.
  Reopen();
  EXPECT_FALSE(store_.HasKey("b"));
  store_.SetInt("c", 3);  // still usable after DeleteAll
  Reopen();
  EXPECT_EQ(store_.GetInt("c"), 3);
}

TEST_F(PrefsTest, SaveHasTheWorkerFoldTheLogIn) {
  ASSERT_TRUE(store_.Open(DbPath()));
  ASSERT_NE(store_.checkpointer(), nullptr);
  // The size with the table but no rows, the base for the check after the checkpoint.
  const uintmax_t empty = fs::file_size(DbPath());
  store_.SetString("k", std::string(10000, 'x'));
  // The commit sits in the write-ahead log at first. The database file itself grows only when a
  // checkpoint copies the pages over.
  ASSERT_GT(fs::file_size(DbPath() + "-wal"), 0u);
  EXPECT_TRUE(store_.Save());
  // Save only asks for the checkpoint and the worker does it on its own thread, so the test polls:
  // up to 3000 waits of 10 ms, about 30 seconds.
  for (int wait = 0; store_.checkpointer()->done() == 0 && wait < 3000; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(store_.checkpointer()->done(), 1);
  EXPECT_GT(fs::file_size(DbPath()), empty + 10000u) << "the database file itself holds the row";
  Reopen();
  EXPECT_EQ(store_.GetString("k").size(), 10000u);
}

TEST_F(PrefsTest, FacadeUsesPrefsFileInDataDir) {
  // Takes the directory, not the file: the facade adds kFileName itself.
  ASSERT_TRUE(Prefs::Open(dir_.path()));
  EXPECT_TRUE(Prefs::IsPersistent());
  Prefs::SetInt("HintPropTimes", 4);
  Prefs::SetFloat("f", 1.5f);
  Prefs::SetString("s", "v");
  Prefs::Save();
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsPersistent());
  // A closed facade still answers, but from an empty store in memory, so values of the old file
  // must not shine through.
  EXPECT_FALSE(Prefs::HasKey("HintPropTimes"));  // closed: empty, in memory
  EXPECT_TRUE(FileIO::Exists(dir_ / Prefs::kFileName));

  ASSERT_TRUE(Prefs::Open(dir_.path()));
  EXPECT_EQ(Prefs::GetInt("HintPropTimes", 2), 4);
  EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(Prefs::GetString("s"), "v");
  Prefs::DeleteKey("s");
  EXPECT_FALSE(Prefs::HasKey("s"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("f"));
  // The facade's store is static and would otherwise stay open, on a directory about to be
  // removed, into the next test that uses it.
  Prefs::Close();
}

// A store that was never opened keeps its values in memory, and writes, Save and DeleteAll all
// report success: with no file to reach, nothing is being held back.
TEST(PrefsMemoryTest, WorksWithoutOpen) {
  PrefsStore store;
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.GetInt("k", 2), 2);
  EXPECT_TRUE(store.SetInt("k", 3));
  EXPECT_EQ(store.GetInt("k", 2), 3);
  // Type checking holds in memory too: the key has an int, so a text read gets the default.
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("k"));
}

// --- A damaged file is moved aside with one line, and a fresh store takes its place. ---

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A failed read comes back as its error text in angle brackets, so a comparison prints the reason
// instead of stopping at a missing value.
std::string ReadFile(const std::string& path) {
  auto text = FileIO::ReadAllText(path);
  return text ? *text : "<" + text.error() + ">";
}

// Runs `sql` on a connection of its own and creates the file if there is none, which is how the
// foreign layouts below come about.
void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough keys to span many pages, then damaged by `damage`.
void MakeDamagedStore(const std::string& path, const std::function<void(const std::string&)>& damage) {
  {
    // The store lives in a block of its own and is closed before the damage is done, so no open
    // connection can write over the damaged bytes or still hold good pages.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    // 300 values of 200 bytes are 60,000 bytes of text, more than fourteen pages of 4096. The
    // letter repeats after 26 keys: key0 and key26 both hold 'a'.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.Close();
  }
  damage(path);
}

// `make` must leave a file at the path it is given, since the test reads that file before opening
// it.
struct Damage {
  const char* name;
  std::function<void(const std::string&)> make;
};

class PrefsRecoveryTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsRecoveryTest, DamagedFileIsMovedAsideAndPlayStartsFresh) {
  GetParam().make(DbPath());
  // Read before Open, which renames the file; afterwards this copy is the only measure of whether
  // the moved file is unchanged.
  std::string original = ReadFile(DbPath());

  LogCapture log;
  ASSERT_TRUE(store_.Open(DbPath())) << store_.error();
  EXPECT_TRUE(store_.persistent());
  // One of the damages starts from a store that did hold key1; the fresh store takes over nothing
  // from it.
  EXPECT_FALSE(store_.HasKey("key1"));

  std::string aside = store_.movedAsidePath();
  ASSERT_FALSE(aside.empty());
  // rfind with position 0 can match only at the start, so this tests for a prefix; the rest of the
  // name is left open.
  EXPECT_EQ(aside.rfind(DbPath() + ".corrupt-", 0), 0u) << aside;
  // A plain bool comparison, so a mismatch does not print two whole binary files.
  EXPECT_TRUE(ReadFile(aside) == original);  // kept as it was, for inspection

  ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_NE(log.Lines()[0].find(DbPath()), std::string::npos);
  EXPECT_NE(log.Lines()[0].find(aside), std::string::npos);
  EXPECT_NE(log.Lines()[0].find("fresh"), std::string::npos);

  store_.SetInt("after", 1);
  Reopen();
  EXPECT_EQ(store_.GetInt("after"), 1);
  // The path describes the latest Open only. Opening the sound new file clears it, which also
  // shows that recovery did not run a second time.
  EXPECT_TRUE(store_.movedAsidePath().empty());
}

// Not all of these are broken databases. The last two are sound SQLite files whose prefs table has
// the wrong columns or lacks its primary key, and they are moved aside too. The names go into the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsRecoveryTest,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const std::string& p) { WriteFile(p, "this is not a database, just some text\n"); }},
        Damage{"RandomHeader",
               [](const std::string& p) { WriteFile(p, "SQLite format 3" + std::string(4096, '\x5a')); }},
        Damage{"OverwrittenPages",
               [](const std::string& p) {
                 MakeDamagedStore(p, [](const std::string& path) {
                   // Opened for both reading and writing, because output alone would empty the
                   // file first.
                   std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
                   // With 4096-byte pages the write covers bytes 4196 to 12387: the rest of page
                   // 2, all of page 3 and the first 100 bytes of page 4. Page 1 with the file
                   // header stays whole, so looking at the header alone would not reveal this
                   // damage.
                   f.seekp(4096 + 100);  // inside the table's pages, past the file header
                   f << std::string(8192, '\x7f');
                 });
               }},
        Damage{"ForeignLayout",
               [](const std::string& p) {
                 Sql(p, "CREATE TABLE prefs(name TEXT, v INTEGER); INSERT INTO prefs VALUES('a', 1)");
               }},
        Damage{"NoPrimaryKey",
               [](const std::string& p) { Sql(p, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The log belongs to the damaged file and is moved along with it under the matching name. Left
// behind, it would lie beside the fresh database as though it were that database's own log.
TEST_F(PrefsTest, StaleLogOfDamagedFileIsNotReplayed) {
  WriteFile(DbPath(), "garbage");
  WriteFile(DbPath() + "-wal", "an old log");
  LogCapture log;
  ASSERT_TRUE(store_.Open(DbPath()));
  EXPECT_EQ(ReadFile(store_.movedAsidePath() + "-wal"), "an old log");
  store_.SetInt("k", 1);
  Reopen();
  EXPECT_EQ(store_.GetInt("k"), 1);
}

// Both recoveries run back to back, so the names must differ even when hardly any time lies
// between them; otherwise the second rename would destroy the first damaged file.
TEST_F(PrefsTest, RepeatedRecoveriesKeepEveryDamagedFile) {
  LogCapture log;
  WriteFile(DbPath(), "first");
  ASSERT_TRUE(store_.Open(DbPath()));
  std::string first = store_.movedAsidePath();
  store_.Close();
  WriteFile(DbPath(), "second");
  ASSERT_TRUE(store_.Open(DbPath()));
  std::string second = store_.movedAsidePath();
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
}

// A file held by another program is busy, not damaged: it must stay where it is, untouched.
TEST_F(PrefsTest, LockedFileIsNotMovedAside) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("progress", 12);
  store_.Close();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode is what
  // shuts them out. The DELETE matches no row, so it makes the transaction touch the database
  // without changing it.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    // Open waits for a lock up to this limit. As the lock outlasts the whole block, a longer limit
    // would only slow the test down.
    store_.SetLockWait(std::chrono::milliseconds(100));  // the lock is not let go during this test
    EXPECT_FALSE(store_.Open(DbPath()));
    store_.SetLockWait(PrefsStore::kDefaultLockWait);
    EXPECT_TRUE(store_.movedAsidePath().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(CountLines(log, "memory"), 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // In exclusive locking mode a connection keeps its locks after the transaction ends, so it is
  // this close, not the ROLLBACK, that lets the store in again.
  sqlite3_close(other);

  ASSERT_TRUE(store_.Open(DbPath())) << store_.error();
  EXPECT_EQ(store_.GetInt("progress"), 12);
}

TEST_F(PrefsTest, UnknownRowsAreSkippedWithOneWarning) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("good", 1);
  store_.Close();
  // Written past the store, which has no setter for such rows. Kind 1 is the whole number, so the
  // second row has the right kind with the wrong content, and 9999999999 is above the int maximum
  // of 2147483647.
  Sql(DbPath(),
      "INSERT INTO prefs VALUES('odd type', 9, 1); INSERT INTO prefs VALUES('int as text', 1, 'x');"
      "INSERT INTO prefs VALUES('too big', 1, 9999999999)");
  LogCapture log;
  ASSERT_TRUE(store_.Open(DbPath()));
  EXPECT_EQ(store_.GetInt("good"), 1);
  EXPECT_FALSE(store_.HasKey("odd type"));
  EXPECT_FALSE(store_.HasKey("int as text"));
  EXPECT_FALSE(store_.HasKey("too big"));
  // Three bad rows give one line, which carries the count and names each row with its reason.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(CountLines(log, "ignored 3"), 1);
  for (const char* named : {"\"odd type\" (kind 9)", "\"int as text\" (a whole number kept as a text)",
                            "\"too big\" (a whole number out of range, 9999999999)"})
    EXPECT_TRUE(log.Contains(named)) << named << "\n" << log.Lines()[0];
  // The row is still the file's: deleting it is a change.
  store_.DeleteKey("odd type");
  Reopen();
  // HasKey already said false while the row was still in the file, so only a look at the file
  // shows that the delete got there. The expected 0 is a real count; a failed query would give -1.
  EXPECT_EQ(RowCount(DbPath(), "odd type"), 0);
}

// --- A data directory that cannot hold the file: one error, then memory only. ---

struct BadDir {
  // `make` prepares the obstacle inside the TempDir and returns the directory to open, which may
  // itself be missing or no directory at all.
  const char* name;
  std::function<std::string(const TempDir&)> make;  // returns the data directory to use
  const char* reason;                               // the true one, in the line
};

class PrefsBadDirTest : public ::testing::TestWithParam<BadDir> {
 protected:
  TempDir dir_;
};

TEST_P(PrefsBadDirTest, FallsBackToMemoryWithOneError) {
  // Kept because the log line must name exactly this directory.
  std::string dataDir = GetParam().make(dir_);
  LogCapture log;
  EXPECT_FALSE(Prefs::Open(dataDir));
  EXPECT_FALSE(Prefs::IsPersistent());
  ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_NE(log.Lines()[0].find(dataDir), std::string::npos);
  EXPECT_NE(log.Lines()[0].find("memory"), std::string::npos);
  EXPECT_NE(log.Lines()[0].find(GetParam().reason), std::string::npos) << log.Lines()[0];
  EXPECT_FALSE(Prefs::Store().error().empty());

  Prefs::SetInt("k", 3);
  EXPECT_EQ(Prefs::GetInt("k"), 3);
  Prefs::Save();
  Prefs::DeleteKey("k");
  EXPECT_FALSE(Prefs::HasKey("k"));
  // The writes, the Save and the delete since then have added nothing to the one line from Open.
  EXPECT_EQ(log.Lines().size(), 1u);  // working in memory is not an error each time
  Prefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Dirs, PrefsBadDirTest,
                         ::testing::Values(BadDir{"Missing",
                                                  [](const TempDir& d) { return d / "no/such/dir"; },
                                                  "No such file or directory"},
                                           BadDir{"UnderARegularFile",
                                                  [](const TempDir& d) {
                                                    // The data directory is itself a regular file here,
                                                    // so the path of the preferences file runs through
                                                    // something that is not a directory.
                                                    WriteFile(d / "file", "x");
                                                    return d / "file";
                                                  },
                                                  "Not a directory"},
                                           BadDir{"FileIsADirectory",
                                                  [](const TempDir& d) {
                                                    // Takes the name of the preferences file, so the
                                                    // directory is fine and only the file cannot be
                                                    // opened.
                                                    fs::create_directories(d / "prefs.sqlite3");
                                                    return d.path();
                                                  },
                                                  "Is a directory"},
                                           BadDir{"PathLongerThanSQLiteTakes",
                                                  [](const TempDir& d) {
                                                    fs::path deep = d.path();
                                                    // Each part is 200 bytes, short enough for one file
                                                    // name, but three of them make a path of over 600
                                                    // bytes. The directories can therefore be created
                                                    // although SQLite refuses the whole path.
                                                    for (int i = 0; i < 3; ++i) deep /= std::string(200, 'd');
                                                    fs::create_directories(deep);
                                                    return deep.string();
                                                  },
                                                  "bytes long, over the 507 bytes SQLite accepts"},
                                           BadDir{"DanglingLinkAsTheFile",
                                                  [](const TempDir& d) {
                                                    // The link leads nowhere, so following it would
                                                    // create "gone" and seem to work; the refusal has to
                                                    // look at the link itself.
                                                    fs::create_symlink(d / "gone", d / "prefs.sqlite3");
                                                    return d.path();
                                                  },
                                                  "symbolic link, which is not followed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A committed write survives the process being killed. ---

TEST_F(PrefsTest, CommittedWriteSurvivesSigkill) {
  // The child sends each number only after SetInt has returned. Every number the parent reads must
  // therefore be found in the file later, whenever the kill strikes.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    // The child opens a store of its own. store_ is still closed at the fork, since an SQLite
    // connection must not be carried into a child process.
    PrefsStore store;
    // _exit skips the destructors, so the child does not remove the TempDir that the parent goes
    // on using. The codes 2 and 3 tell a failed open from a failed pipe write.
    if (!store.Open(DbPath())) ::_exit(2);
    store.SetString("name", "kept");
    // Report each committed value; the parent kills us somewhere in the middle of this.
    for (int i = 1;; ++i) {
      store.SetInt("counter", i);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
  }
  ::close(pipeFds[1]);
  int last = 0;
  while (last < 200) {
    int v = 0;
    // A short read means that the child has died. The parent had to close its own write end above,
    // or this read would wait for ever instead of seeing the end of the pipe.
    if (::read(pipeFds[0], &v, sizeof v) != sizeof v) break;
    last = v;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  ASSERT_GE(last, 200) << "the child stopped early";
  // Checks that the kill ended the child, not an exit of its own, which might have closed things
  // in good order.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ASSERT_TRUE(store_.Open(DbPath())) << store_.error();
  // At least, not equal: the child may have committed more numbers between the last one read and
  // the kill.
  EXPECT_GE(store_.GetInt("counter"), last);
  EXPECT_EQ(store_.GetString("name"), "kept");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// --- Faults during play: no write waits, nothing is lost silently. ---

// A fault put on the store's file and taken off again.
struct Fault {
  // `inject` needs a store that is open and has written once, because the full-disk fault measures
  // its log file.
  const char* name;
  std::function<std::function<void()>(const std::string& db)> inject;  // returns the removal
  const char* cause;                                                   // what the line must say
};

// BEGIN IMMEDIATE takes the write lock only. Other programs can still read, so OnDisk works while
// the fault is on, but the store's commits fail. The returned function owns the connection and
// must be called to close it.
std::function<void()> HoldTheWriteLock(const std::string& path) {
  sqlite3* other = nullptr;
  sqlite3_open(path.c_str(), &other);
  EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  return [other] {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  };
}

// No file may grow past the log's present size: the next commit finds the disk full.
std::function<void()> FillTheDisk(const std::string& path) {
  ::signal(SIGXFSZ, SIG_IGN);
  // The log is where a commit goes (the shared-memory index is mapped, not grown).
  const std::uintmax_t largest = fs::file_size(path + "-wal");
  // The limit applies to the whole process, so it has to be put back. With SIGXFSZ ignored, a
  // write past it fails with an error instead of ending the process.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit full = saved;
  // Only the soft limit is lowered; a process without privileges could not raise the hard one
  // again.
  full.rlim_cur = largest;
  ::setrlimit(RLIMIT_FSIZE, &full);
  return [saved] { ::setrlimit(RLIMIT_FSIZE, &saved); };
}

// As in PrefsTest, dir_ comes first so that it outlives store_.
class PrefsFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  std::string DbPath() const { return dir_ / "prefs.sqlite3"; }
  TempDir dir_;
  PrefsStore store_;
};

TEST_P(PrefsFaultTest, HeldBackChangesReachTheDiskAtTheNextChance) {
  ASSERT_TRUE(store_.Open(DbPath()));
  // This commit gives the file a known old value and makes sure there is a log for the fault to
  // work on.
  ASSERT_TRUE(store_.SetInt("progress", 1));
  const std::string big(20000, 'w');  // needs new pages, so a full disk shows at once
  {
    LogCapture log;
    auto remove = GetParam().inject(DbPath());
    // False means "not on disk yet", not "rejected": the new value is already what GetInt returns.
    EXPECT_FALSE(store_.SetInt("progress", 2));
    EXPECT_FALSE(store_.SetString("words", big));
    EXPECT_FALSE(store_.Save()) << "a checkpoint that succeeds says nothing about held-back changes";
    remove();
    EXPECT_EQ(store_.GetInt("progress"), 2) << "the game goes on with what it was told";
    // Lifting the fault saves nothing by itself. Both changes wait for the next write or Save, and
    // the file still has the 1.
    EXPECT_EQ(store_.unsaved(), 2u);
    EXPECT_EQ(OnDisk(DbPath(), "progress"), 1);
    // Two failed writes and a failed Save share one line; a line for each write would flood the
    // log while the fault lasts.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_NE(log.Lines()[0].find("kept and saved at the next chance"), std::string::npos);
    EXPECT_NE(store_.error().find(GetParam().cause), std::string::npos) << store_.error();
    // Cleaning up after a commit that never began can raise an error of its own, which must not
    // replace the real cause.
    EXPECT_EQ(store_.error().find("no transaction"), std::string::npos) << store_.error();
  }
  LogCapture log;
  // An ordinary write of another key takes the held-back changes along: "progress" reaches the
  // file together with "gems", and the error is cleared.
  EXPECT_TRUE(store_.SetInt("gems", 5));
  EXPECT_EQ(store_.unsaved(), 0u);
  EXPECT_EQ(OnDisk(DbPath(), "progress"), 2);
  EXPECT_EQ(OnDisk(DbPath(), "gems"), 5);
  EXPECT_TRUE(store_.error().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("the changes held back are saved to " + DbPath() + " now"));
  store_.Close();
  ASSERT_TRUE(store_.Open(DbPath()));
  // The large value was held back as well, and is read here from the file after a reopen.
  EXPECT_EQ(store_.GetString("words"), big);
}

// A change still held back when the game ends is tried once more with a wait; what never got
// there is reported, not passed over.
TEST_P(PrefsFaultTest, CloseTriesOnceMoreAndReportsWhatIsLost) {
  ASSERT_TRUE(store_.Open(DbPath()));
  ASSERT_TRUE(store_.SetInt("progress", 1));
  // Close waits for the lock in its last try, and the fault stays on throughout, so the wait is
  // kept to 50 ms.
  store_.SetLockWait(std::chrono::milliseconds(50));
  auto remove = GetParam().inject(DbPath());
  EXPECT_FALSE(store_.SetString("words", std::string(20000, 'w')));
  // Starts after the failed write, whose own line is thus left out; the one line expected below
  // comes from Close.
  LogCapture log;
  EXPECT_FALSE(store_.Close()) << "the caller learns that something is lost";
  // Taken off only after Close, so the last try is bound to fail.
  remove();
  EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains(GetParam().cause));
  EXPECT_TRUE(log.Contains("1 change could not be saved to " + DbPath()))
      << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("and is lost"));
  // The loss must not be announced together with the message that the changes were saved.
  EXPECT_FALSE(log.Contains("saved to " + DbPath() + " now"));
}

// The causes are SQLite's own words. Going over the file-size limit fails with EFBIG instead of
// ENOSPC, so SQLite reports an I/O error and not a full disk.
INSTANTIATE_TEST_SUITE_P(Faults, PrefsFaultTest,
                         ::testing::Values(Fault{"WriteLockHeldByAnotherProgram", HoldTheWriteLock,
                                                 "database is locked"},
                                           Fault{"DiskFull", FillTheDisk, "disk I/O error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Save is called on a frame: it waits for nobody's lock, however long the lock wait (a Save that
// waited would hang here until the wait of an hour is up).
TEST_F(PrefsTest, SaveWaitsForNoLock) {
  ASSERT_TRUE(store_.Open(DbPath()));
  ASSERT_TRUE(store_.SetInt("progress", 1));
  store_.SetLockWait(std::chrono::hours(1));
  auto release = HoldTheWriteLock(DbPath());
  EXPECT_FALSE(store_.SetInt("progress", 2));
  EXPECT_FALSE(store_.Save());
  EXPECT_EQ(store_.unsaved(), 1u);
  release();
  // Save retries the held-back change itself; no further write is needed once the lock is free.
  EXPECT_TRUE(store_.Save());
  EXPECT_EQ(OnDisk(DbPath(), "progress"), 2);
}

// The lock another program holds at start (a backup tool reading the file, say) passes.
TEST_F(PrefsTest, OpenWaitsOutAShortLock) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("progress", 12);
  store_.Close();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Hands the connection to the thread, and the test does not touch it again. Closing it after 200
  // ms is what frees the lock, as the exclusive mode outlives the ROLLBACK.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  store_.SetLockWait(std::chrono::minutes(5));  // however long the release takes to run
  const bool opened = store_.Open(DbPath());
  // Joined before the ASSERT, which returns on failure; destroying a thread that is still joinable
  // would end the whole test program.
  release.join();
  ASSERT_TRUE(opened) << store_.error();
  EXPECT_EQ(store_.GetInt("progress"), 12);
}

// Checkpoints run on the worker's own connection once the log is long, never inside a write.
TEST_F(PrefsTest, TheWorkerFoldsALongLogIntoTheDatabase) {
  ASSERT_TRUE(store_.Open(DbPath()));
  ASSERT_NE(store_.checkpointer(), nullptr);
  ASSERT_TRUE(store_.checkpointer()->running());
  const std::string page(3000, 'p');
  LogCapture log;
  // Declared outside the loop because the checks at the end need the number of writes made.
  int i = 0;
  int heldBack = 0;
  // A write that meets the worker's own short commit (it starts the log over) waits for it.
  for (; store_.checkpointer()->done() < 2 && i < 10000; ++i)
    if (!store_.SetString("k" + std::to_string(i % 500), page + std::to_string(i))) ++heldBack;
  EXPECT_EQ(heldBack, 0) << "of " << i << " writes";
  // On a busy machine the worker may not have had its turn yet: give it one, without writing on.
  for (int wait = 0; store_.checkpointer()->done() == 0 && wait < 3000; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop aims for two checkpoints but may run out of writes first, so one is enough here.
  EXPECT_GE(store_.checkpointer()->done(), 1) << "no checkpoint after thousands of pages";
  // The database file itself now holds the rows, not only the log.
  EXPECT_GT(fs::file_size(DbPath()), 100u * 4096u);
  EXPECT_TRUE(store_.SetInt("last", i));
  EXPECT_TRUE(store_.Save());
  // Checkpoints are routine: neither the writes nor the worker may have logged a line.
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  Reopen();
  // The last write used index i - 1. After 1200 writes, for example, that is key "k199" holding
  // the page text followed by "1199".
  EXPECT_EQ(store_.GetString("k" + std::to_string((i - 1) % 500)), page + std::to_string(i - 1));
  EXPECT_EQ(store_.GetInt("last"), i);
}

// The player's data are theirs alone, and a link in the file's place is not written through.
TEST_F(PrefsTest, TheFilesArePrivateAndALinkIsNotFollowed) {
  ASSERT_TRUE(store_.Open(DbPath()));
  store_.SetInt("progress", 3);
  // The log and the shared-memory index hold the player's data or lead to it, and exist while the
  // store is open, so they are checked before Close.
  for (const char* suffix : {"", "-wal", "-shm"})
    EXPECT_EQ(fs::status(DbPath() + suffix).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << suffix;
  store_.Close();

  // SQLite takes an empty file for a new database, so an open that followed the link would succeed
  // and grow this file; its size at the end shows whether that happened.
  WriteFile(dir_ / "elsewhere", "");
  fs::create_symlink(dir_ / "elsewhere", dir_ / "linked.sqlite3");
  LogCapture log;
  // Fallback::None leaves the reporting to the caller: the open fails without a log line, and
  // error() holds the reason.
  EXPECT_FALSE(store_.Open(dir_ / "linked.sqlite3", PrefsStore::Fallback::None));
  EXPECT_TRUE(log.Lines().empty()) << "the caller reports it";
  EXPECT_FALSE(store_.error().empty());
  EXPECT_EQ(fs::file_size(dir_ / "elsewhere"), 0u);
}

}  // namespace
}  // namespace engine

// The persistent store as the game and the next run see it: typed values, what reaches the file and
// when, damaged files, failing disks and SIGKILL at any moment.
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Store.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"

// Changes a Store through its own calls, then checks the SQLite file behind it from outside,
// through a second connection or a second Store that plays the next run. Values go from the
// setters into memory, from there to a commit, and from the file back into memory at the next
// Open. Time is fed by hand: Tick takes a frame's seconds and may start a commit in the
// background, so WaitIdle comes before a look at the file or at Pending. Faults come from a SQLite
// VFS that fails chosen calls, a held lock, a read-only folder, limits on heap and file size, and
// helper processes killed midway. The log, the clock, the environment and these limits belong to
// the whole process, so a test that changes one puts it back.
extern char** environ;

// The store's table as the store makes it, for files made by hand.
constexpr const char* kCreateTableForTests =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

namespace velmo {
namespace {
namespace fs = std::filesystem;

// What the next run would find: the rows read through a separate connection, "type:value".
std::map<std::string, std::string> DiskRows(const fs::path& file) {
  // An empty map can mean an empty table, but also a file that can't be opened or has no prefs
  // table. quote() puts strings in single quotes and leaves integers bare, so 5 reads "int:5" and
  // red reads "string:'red'". Only committed rows show, since this connection can't see another
  // one's open transaction.
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type || ':' || quote(value) FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      }
    }
    // The statement goes before the connection: sqlite3_close refuses to close while one is still
    // open. If the prepare failed, `st` is still null, which finalize accepts.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// A folder nobody can create files in, for as long as it lives. Root passes mode bits, so as root
// the folder is made immutable instead (which root can't pass either without undoing it).
// Runs `sql` on `file` through a connection of another program. With `journalTo`, the journal that
// connection leaves while its work is still open is copied there first (a stray journal), and
// its work then rolled back or left uncheckpointed.
void OtherProgram(const fs::path& file, const std::string& sql, const fs::path& journalTo = {},
                  const char* journal = "-wal") {
  // An ASSERT that fails in here leaves only this function; the test is marked failed, but its
  // caller carries on.
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (!journalTo.empty()) {
    // The copy is made while the connection is open, because a clean end removes the journal: a
    // rollback journal goes with its transaction, and a WAL goes when the last connection closes.
    ASSERT_TRUE(fs::copy_file(file.string() + journal, journalTo, fs::copy_options::overwrite_existing));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  sqlite3_close(db);
}

// Reads the mark in the file's header through a connection of its own; -1 means the file couldn't
// be opened or the query failed. A file that was never marked gives 0, SQLite's default.
int ApplicationId(const fs::path& file) {
  sqlite3* db = nullptr;
  int id = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA application_id",
        [](void* out, int, char** v, char**) {
          *static_cast<int*>(out) = std::atoi(v[0]);
          // Any result but 0 from the callback would make sqlite3_exec stop with SQLITE_ABORT.
          return 0;
        },
        &id, nullptr);
  }
  sqlite3_close(db);
  return id;
}

// Keeps a folder from taking, losing or renaming entries until Undo or the destructor. The bar is
// on the folder alone: files already in it keep their own modes, so what fails is making new ones,
// such as a journal. Check ok() first, since not every file system has the immutable flag. It has
// to end before the temporary folder is deleted, or the files in it can't be removed.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
    if (geteuid() != 0) {
      ok_ = chmod(dir.c_str(), 0555) == 0;
      return;
    }
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // The present flags are read first because the set call replaces them all; without this the
    // folder would lose its other attributes.
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ok_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
  }
  ~ReadOnlyFolder() { Undo(); }
  bool ok() const { return ok_; }
  void Undo() {
    if (!ok_) return;
    // Cleared before the work, so the destructor does nothing after an explicit Undo, and a folder
    // that was never locked is left alone.
    ok_ = false;
    if (geteuid() != 0) {
      chmod(dir_.c_str(), 0700);
      return;
    }
    int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) close(fd);
  }

 private:
  fs::path dir_;
  bool ok_ = false;
};

// Another program's connection holding the file's locks (exclusive locking: not even readers pass).
class HeldLock {
 public:
  // The order in the SQL matters. BEGIN EXCLUSIVE alone still lets readers into a WAL database;
  // with the locking mode set before the first access, the connection keeps the whole file to
  // itself.
  explicit HeldLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldLock() { Release(); }
  bool ok() const { return ok_; }
  void Release() {
    if (db_) sqlite3_close_v2(db_);  // ends the transaction and the exclusive lock with it
    // A null handle makes a second Release, such as the destructor's after an explicit one, do
    // nothing.
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// Gives each test an empty folder and builders for the files a start may find there. The builders
// write to `file_`, so a test that loops over cases must renew the folder before it calls one
// again.
class StoreTest : public ::testing::Test {
 protected:
  // A store worth keeping: coins 777 and enough rows to span several pages.
  void MakeStore() {
    // Leaves 61 keys: coins and level0 to level59. Each level holds 200 copies of one letter,
    // picked by its number modulo 26, so level7 is all 'h' and level26 is 'a' again. Later tests
    // count on both the number of keys and the letter of level7.
    Store s;
    ASSERT_TRUE(s.Open(file_));
    s.SetInt("coins", 777);
    for (int i = 0; i < 60; ++i) s.SetString("level" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(s.SaveAndWait());
  }
  // A store cut in half while its WAL still holds a commit ("ghost" = 1), as a crash on a failing disk
  // would leave it.
  void MakeDamagedStoreWithWal() {
    const fs::path src = dir_ / "src" / "store.db";
    {
      // The block ends this store before the next one opens the same file, so the 300 keys sit in
      // the main file and the WAL that follows holds just the later commit.
      Store big;
      big.Open(src);
      for (int i = 0; i < 300; ++i) big.SetString("key" + std::to_string(i), std::string(200, 'v'));
      big.Close();  // checkpointed into the file
    }
    Store s;
    s.Open(src);
    s.SetInt("ghost", 1);
    s.SaveAndWait();
    // Copied before Close, which would move "ghost" into the main file and remove the WAL.
    fs::copy_file(src, file_);  // the two files as a crash would leave them
    fs::copy_file(src.string() + "-wal", file_.string() + "-wal");
    s.Close();
    // Only the main file is cut. Its header survives while later pages are gone, and the whole WAL
    // beside it still offers "ghost" to whoever replays it.
    fs::resize_file(file_, fs::file_size(file_) / 2);
  }
  // Names in the folder that a set-aside would have made.
  std::vector<std::string> SetAside(const std::string& mark = "damaged") const {
    // Matches `mark` anywhere in the name, so a journal moved along with its file is listed too.
    // The names are sorted because a directory iterator gives them in no set order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.find(mark) != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A fresh folder each time: a test that loops over cases calls TearDown and SetUp between them.
  void SetUp() override {
    tmp_.emplace("store");
    dir_ = tmp_->path();
    file_ = dir_ / "store.db";
    Log::SetConsole(false);
    // Drops lines logged before this test, since the tests count the lines they cause.
    Log::TakeLines();
  }
  void TearDown() override {
    // Ends a fixed time set by a test, so the next one doesn't inherit it.
    LocalClock::UseSystem();
    Log::SetConsole(true);
    tmp_.reset();
  }

  // Optional so that the folder can be deleted and made again within one test object.
  std::optional<test::TempDir> tmp_;
  fs::path dir_;
  fs::path file_;
};

// The defaults differ from the stored values throughout, so a read that wrongly converts shows up:
// volume holds 0.25 and must give 7 as an int, not 0.
TEST_F(StoreTest, ValuesKeepTheirTypeAndAMismatchedReadGivesTheDefault) {
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 120);
  s.SetFloat("volume", 0.25f);
  s.SetString("name", "Mia");

  EXPECT_EQ(s.GetInt("coins"), 120);
  EXPECT_EQ(s.GetFloat("coins", -1.f), -1.f);
  EXPECT_EQ(s.GetString("coins", "none"), "none");
  EXPECT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetInt("volume", 7), 7);
  EXPECT_EQ(s.GetString("name"), "Mia");
  EXPECT_EQ(s.GetInt("name", 3), 3);
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_FALSE(s.HasKey("missing"));

  s.SetString("coins", "many");  // a set replaces the old type
  EXPECT_EQ(s.GetInt("coins", -5), -5);
  EXPECT_EQ(s.GetString("coins"), "many");
  ASSERT_TRUE(s.Find("coins").has_value());
  EXPECT_STREQ(Store::TypeName(*s.Find("coins")), "string");

  s.DeleteKey("name");
  EXPECT_FALSE(s.HasKey("name"));
  EXPECT_EQ(s.GetString("name", "gone"), "gone");

  // Also shows that reading or looking for "missing" didn't create it: only the two keys that were
  // set and not deleted remain.
  std::vector<std::string> keys;
  for (const auto& [k, v] : s.All()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"coins", "volume"}));
}

TEST_F(StoreTest, EveryKindOfValueReadsBackTheSameAfterReopening) {
  // The length is given because building from a plain literal would stop at the NUL and leave just
  // "a".
  const std::string nul("a\0b", 3);
  // Values that a careless round trip would change. 1e-38 is below the smallest normal float,
  // about 1.18e-38, so it is lost if subnormals are flushed to zero; a third has no exact short
  // decimal, so it shows rounding through text. The last two keys, an empty one and one with a NUL
  // inside, test the key column in the same way.
  const std::vector<std::pair<std::string, Store::Value>> cases = {
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"zero", 0},
      {"float small", 1e-38f},
      {"float negative zero", -0.0f},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float third", 1.0f / 3.0f},
      {"empty string", std::string()},
      {"unicode 汉字", std::string("汉字 <color=red>x</color>")},
      {"embedded nul", nul},
      {"long string", std::string(100'000, 'z')},
      {"", std::string("empty key")},
      {std::string("key\0nul", 7), 5},
  };
  {
    Store s;
    ASSERT_TRUE(s.Open(file_));
    for (const auto& [k, v] : cases) {
      // A Value holds one kind at a time, so just one of the three setters runs for each case.
      if (auto* i = std::get_if<int>(&v)) s.SetInt(k, *i);
      if (auto* f = std::get_if<float>(&v)) s.SetFloat(k, *f);
      if (auto* t = std::get_if<std::string>(&v)) s.SetString(k, *t);
    }
    // Kept out of the table because NaN is unequal to itself, so the comparison in the loop below
    // would fail even after a perfect round trip.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(s.SaveAndWait());
  }
  Store again;
  ASSERT_TRUE(again.Open(file_));
  for (const auto& [k, v] : cases) {
    SCOPED_TRACE("key \"" + k + "\"");
    auto found = again.Find(k);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, v);
    if (auto* f = std::get_if<float>(&v)) {
      // -0.0f == 0.0f is true, so the equality check above can't notice a lost sign.
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(*found)));
    }
  }
  EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
  // One more than the table, for "nan". A key cut at its NUL or merged with another would change
  // the count.
  EXPECT_EQ(again.All().size(), cases.size() + 1);
}

TEST_F(StoreTest, ChangesReachTheFileOnlyOnSaveOrClose) {
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 5);
  EXPECT_TRUE(s.Dirty());
  // The file and its table exist from Open on, but the change is in memory only.
  EXPECT_TRUE(DiskRows(file_).empty());
  ASSERT_TRUE(s.SaveAndWait());
  EXPECT_FALSE(s.Dirty());
  EXPECT_EQ(DiskRows(file_), (std::map<std::string, std::string>{{"coins", "int:5"}}));

  s.SetInt("coins", 6);
  s.SetString("hat", "red");
  // Coins has 5 in the file, 6 in memory, and is then deleted, all before a save. The file must go
  // on showing 5 until Close, and then no coins at all: the last change to a key wins.
  s.DeleteKey("coins");
  EXPECT_EQ(DiskRows(file_), (std::map<std::string, std::string>{{"coins", "int:5"}}));
  s.Close();
  EXPECT_EQ(DiskRows(file_), (std::map<std::string, std::string>{{"hat", "string:'red'"}}));
  EXPECT_EQ(s.State(), StoreState::Closed);
}

// The game sets its sound settings on every start: a value set to what the key holds already leaves
// nothing to commit (no disk sync at start or at quit); any other value, type, or bit of a float does.
TEST_F(StoreTest, SettingTheValueAKeyAlreadyHoldsLeavesNothingToSave) {
  {
    Store s;
    ASSERT_TRUE(s.Open(file_));
    s.SetFloat("music", 0.5f);
    s.SetInt("coins", 7);
    s.SetFloat("zero", 0.0f);
    ASSERT_TRUE(s.SaveAndWait());
  }
  // A new Store, so the values being compared come from the file and not from the setters that
  // wrote them.
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetFloat("music", 0.5f);
  s.SetInt("coins", 7);
  s.SetFloat("zero", 0.0f);
  EXPECT_FALSE(s.Dirty());
  struct Case {
    const char* what;
    std::function<void(Store&)> set;
  };
  // Each case differs from the stored value in one way. "7" against 7 shows that the type counts,
  // and -0.0f against 0.0f that floats are compared by their bits, since == would call them equal.
  const std::vector<Case> changes = {
      {"another value", [](Store& st) { st.SetFloat("music", 0.25f); }},
      {"another type", [](Store& st) { st.SetString("coins", "7"); }},
      {"minus zero", [](Store& st) { st.SetFloat("zero", -0.0f); }},
      {"a new key", [](Store& st) { st.SetInt("fresh", 0); }},
  };
  for (const Case& c : changes) {
    c.set(s);
    EXPECT_TRUE(s.Dirty()) << c.what;
    // Leaves nothing pending, so the next case's Dirty can come only from its own change.
    ASSERT_TRUE(s.SaveAndWait());
  }
  // Deleted and set back to its old value: the key is written again.
  s.DeleteKey("fresh");
  // The file still has fresh = 0 at this point, as the delete isn't saved yet. The set must be
  // compared with what the store holds now, which is nothing. If it were dropped as no change, the
  // pending delete would take the key out of the file.
  s.SetInt("fresh", 0);
  EXPECT_TRUE(s.Dirty());
  s.Close();
  EXPECT_EQ(DiskRows(file_).at("coins"), "string:'7'");
  EXPECT_EQ(DiskRows(file_).count("fresh"), 1u);
}

TEST_F(StoreTest, DeleteAllThenSaveLeavesAnEmptyStoreForTheNextRun) {
  {
    Store s;
    ASSERT_TRUE(s.Open(file_));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    ASSERT_TRUE(s.SaveAndWait());
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    // Memory is empty while the file still has both rows: a delete-all waits for a save like any
    // other change.
    EXPECT_EQ(DiskRows(file_).size(), 2u);
    ASSERT_TRUE(s.SaveAndWait());
  }
  {
    Store s;
    ASSERT_TRUE(s.Open(file_));
    EXPECT_TRUE(s.All().empty());
    // A delete-all followed by sets in the same save keeps only the new values.
    s.SetInt("old", 1);
    ASSERT_TRUE(s.SaveAndWait());
    // The order has to survive into the commit: the clearing first, then the set. The other way
    // round, "new" would be wiped along with "old".
    s.DeleteAll();
    s.SetInt("new", 2);
    ASSERT_TRUE(s.SaveAndWait());
  }
  EXPECT_EQ(DiskRows(file_), (std::map<std::string, std::string>{{"new", "int:2"}}));
}

// The commits a file has taken: the low half of its user_version counts them.
int Commits(const fs::path& file) {
  // The high half of the number is masked off: a user_version of 0x00030005 counts as 5. The
  // result is -1 if the file can't be read or the number is negative. The count starts over after
  // 65535, so the difference of two calls holds only if no wrap lies between them.
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** v, char**) {
          *static_cast<int*>(out) = std::atoi(v[0]);
          return 0;
        },
        &version, nullptr);
  }
  sqlite3_close(db);
  return version < 0 ? -1 : version & 0xffff;
}

TEST_F(StoreTest, UnsavedChangesGoOutOncePerIntervalAndSavedOnesWithinTheSaveInterval) {
  const double t = Store::kTickInterval;
  struct Step {
    const char* what;
    bool set;
    bool save;
    double dt;  // real seconds of this frame
    bool committed;
  };
  // The steps run on one store, so their times add up. The first two reach t - 0.01 and leave the
  // change waiting; the next 0.02 passes t and commits. The clock then starts again from that
  // commit: 0.1 and t / 2 are not enough, another t / 2 is. The long quiet step makes the
  // following save due at once, while the one right after it must wait out kSaveInterval.
  const Step steps[] = {
      {"an unsaved change half the interval after opening", true, false, t / 2, false},
      {"just short of the interval", false, false, t / 2 - 0.01, false},
      {"the interval has passed", false, false, 0.02, true},
      {"a change right after a commit waits", true, false, 0.1, false},
      {"another change still waits", true, false, t / 2, false},
      {"an interval after the last commit", false, false, t / 2, true},
      {"nothing pending: nothing to do", false, false, 5 * t, true},
      {"after a quiet spell a saved change goes out at the frame's tick", true, true, 0.016, true},
      {"one saved right after that commit waits", true, true, 0.016, false},
      {"and goes out once the save interval has passed", false, false, Store::kSaveInterval, true},
  };
  Store s;
  ASSERT_TRUE(s.Open(file_));
  int last = 0;
  for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
    SCOPED_TRACE(steps[i].what);
    // `last` keeps the newest value over steps that set nothing. Steps four and five set 4 and 5,
    // and step six, which sets nothing, must find 5 in the file: one commit took both.
    if (steps[i].set) s.SetInt("k", last = i + 1);
    if (steps[i].save) {
      EXPECT_TRUE(s.Save()) << "the save is on its way";
      // Dirty and Pending part ways here: Save clears Dirty because the change has been handed
      // over, while Pending stays true until it is in the file.
      EXPECT_FALSE(s.Dirty()) << "asked to be saved";
      s.WaitIdle();
      EXPECT_TRUE(s.Pending()) << "nothing is written before the frame's tick";
    }
    s.Tick(steps[i].dt);
    // The commit runs in the background, so without this the file might be read too early.
    s.WaitIdle();
    auto rows = DiskRows(file_);
    bool onDisk = rows.count("k") && rows["k"] == "int:" + std::to_string(last);
    EXPECT_EQ(onDisk, steps[i].committed);
    EXPECT_EQ(s.Pending(), !steps[i].committed);
  }

  // Two intervals of play at 60 frames a second with a change in every frame: two commits, each
  // taking every change since the one before; then a save in every frame for two save intervals:
  // one commit per interval; a scene load's save goes out at once.
  int before = Commits(file_);
  // Thirty frames, half a second, more than two intervals, so rounding in the summed frame times
  // can't cost the second commit. With an interval of 10 seconds, for example, this would be 1230
  // frames or 20.5 seconds, well short of a third commit.
  const int frames = static_cast<int>(2 * t * 60) + 30;
  for (int frame = 1; frame <= frames; ++frame) {
    s.SetInt("coins", frame);
    s.SetString("frame", std::to_string(frame));
    s.Tick(1.0 / 60);
    s.WaitIdle();  // a frame lasts longer than a commit
  }
  EXPECT_EQ(Commits(file_) - before, 2);
  before = Commits(file_);
  const int saved = static_cast<int>(2 * Store::kSaveInterval * 60) + 30;
  for (int frame = 1; frame <= saved; ++frame) {
    s.SetInt("coins", 100 + frame);
    // Called twice in a frame to show that the number of saves doesn't matter: the interval alone
    // sets the number of commits.
    s.Save();
    s.Save();
    s.Tick(1.0 / 60);
    s.WaitIdle();
  }
  EXPECT_EQ(Commits(file_) - before, 2);
  s.SetInt("coins", 0);
  // No Tick follows, so this save must start by itself and not wait for the interval.
  EXPECT_TRUE(s.SaveInBackground());
  s.WaitIdle();
  EXPECT_FALSE(s.Pending());
  EXPECT_EQ(DiskRows(file_)["coins"], "int:0");
  EXPECT_EQ(DiskRows(file_)["frame"], "string:'" + std::to_string(frames) + "'");
}

TEST_F(StoreTest, ADamagedFileIsSetAsideUnderANewNameAndAFreshStoreStarts) {
  const std::string stamp = ".damaged-20240506-070809";
  // Plain text from the first byte, so the file doesn't even have SQLite's header.
  auto garbage = [](const fs::path& f) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "not a database " + std::to_string(i);
    test::WriteFile(f, bytes);
  };
  // The header and first pages stay good and the rest is missing, so a look at the header alone
  // would accept this file.
  auto truncatedStore = [](const fs::path& f) {
    {
      Store s;
      s.Open(f);
      for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
      s.Close();
    }
    fs::resize_file(f, fs::file_size(f) / 2);
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    bool setAside;
    std::string asideSuffix;
  };
  // The header case passes its length, 16, because the NUL belongs to the header. In the
  // taken-name case the older file must be kept, so the new one gets "-1" after the same stamp.
  const std::vector<Case> cases = {
      {"garbage bytes", [&] { garbage(file_); }, true, stamp},
      {"a real store cut in half", [&] { truncatedStore(file_); }, true, stamp},
      {"an SQLite header over garbage",
       [&] { test::WriteFile(file_, std::string("SQLite format 3\0", 16) + std::string(8000, '\x7f')); }, true, stamp},
      {"garbage when that name is already taken",
       [&] {
         garbage(file_);
         test::WriteFile(fs::path(file_.string() + stamp), "an older one");
       },
       true, stamp + "-1"},
      {"a real store cut in half while its WAL still holds a commit", [&] { MakeDamagedStoreWithWal(); }, true, stamp},
      {"a zero-length file is just new", [&] { test::WriteFile(file_, ""); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.make();
    // The bytes and the presence of a WAL are noted before Open, which moves both away and makes
    // new files under the old names.
    const std::string before = test::ReadFile(file_);
    const bool hadWal = fs::exists(file_.string() + "-wal");
    // Fixes the time from which the set-aside name is made: 2024-05-06 07:08:09 becomes
    // 20240506-070809. It must come after SetUp, as the TearDown before it goes back to the system
    // clock.
    ASSERT_TRUE(LocalClock::Set(*LocalClock::Parse("2024-05-06 07:08:09")));
    Log::TakeLines();

    Store s;
    EXPECT_TRUE(s.Open(file_));
    EXPECT_EQ(s.State(), StoreState::OnDisk);
    EXPECT_TRUE(s.All().empty());
    auto lines = Log::TakeLines();
    if (c.setAside) {
      const fs::path aside = file_.string() + c.asideSuffix;
      ASSERT_TRUE(fs::exists(aside));
      EXPECT_EQ(test::ReadFile(aside), before);  // moved whole, not rewritten
      if (hadWal) {
        EXPECT_TRUE(fs::exists(aside.string() + "-wal")) << "the WAL moves with its file";
      }
      if (c.asideSuffix != stamp) {
        EXPECT_EQ(test::ReadFile(file_.string() + stamp), "an older one");
      }
      // Both names are searched with their quotes. The new name begins with the old one, so
      // without the closing quote a line naming just the set-aside file would pass for one naming
      // both.
      auto errors = test::LinesWith(test::LinesWith(lines, "\"" + file_.string() + "\""), "\"" + aside.string() + "\"");
      EXPECT_EQ(errors.size(), 1u) << "one line naming both files";
    } else {
      for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
      }
      EXPECT_TRUE(test::LinesWith(lines, "damaged").empty());
    }

    s.SetInt("fresh", 1);
    EXPECT_TRUE(s.SaveAndWait());
    s.Close();
    Store again;
    EXPECT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_EQ(again.All().size(), 1u);  // nothing of the old WAL was replayed into the new file
  }
}

TEST_F(StoreTest, ADiskErrorWhileOpeningIsNeverTakenForDamage) {
  MakeStore();
  // The contents before any fault, to compare with at the end: a failed opening must not change
  // the file either.
  const auto rows = DiskRows(file_);
  using Op = test::FaultVfs::Op;
  // One failing read at each read the opening makes, in turn: each is retried and the progress loads.
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE("read " + std::to_string(skip) + " fails");
    // Declared before the store so that it outlives it: locals are destroyed in reverse order, and
    // the store's file is open through this VFS.
    test::FaultVfs vfs;
    vfs.Fail(Op::Read, "store.db", test::FaultVfs::kReadEio, 1, skip);
    Store s;
    s.Open(file_);
    if (vfs.injected() == 0) break;  // the opening made fewer reads than that
    EXPECT_EQ(s.State(), StoreState::OnDisk);
    EXPECT_EQ(s.GetInt("coins"), 777);
    s.Close();
    ASSERT_EQ(SetAside(), std::vector<std::string>{});
  }
  struct Case {
    const char* what;
    std::function<void(test::FaultVfs&)> fault;
  };
  const Case persistent[] = {
      {"every read fails", [](test::FaultVfs& v) { v.Fail(Op::Read, "store.db", test::FaultVfs::kReadEio, -1); }},
      {"reads fail with a plain I/O error", [](test::FaultVfs& v) { v.Fail(Op::Read, "", SQLITE_IOERR_READ, -1); }},
  };
  for (const Case& c : persistent) {
    SCOPED_TRACE(c.what);
    {
      test::FaultVfs vfs;
      c.fault(vfs);
      Store s;
      s.Open(file_);
      EXPECT_NE(s.State(), StoreState::OnDisk);
      s.Close();
    }
    // Looked at after the block has ended, when the fault is gone; DiskRows reads through SQLite
    // too and would otherwise fail with it.
    EXPECT_EQ(SetAside(), std::vector<std::string>{});
    EXPECT_EQ(DiskRows(file_), rows);
  }
  // Out of memory at any point of the opening: never damage either.
  const sqlite3_int64 used = sqlite3_memory_used() + 1;  // a limit of 0 would mean none
  // The limit rises by 4 KiB a round, so memory runs out a little later in the opening each time,
  // until one opening gets through. Giving up at 16 MiB, after 4096 rounds, keeps a store that
  // never opens from looping forever.
  for (sqlite3_int64 extra = 0;; extra += 4096) {
    SCOPED_TRACE("heap limit " + std::to_string(extra) + " bytes above use");
    sqlite3_hard_heap_limit64(used + extra);
    Store s;
    const bool opened = s.Open(file_);
    // The limit holds for SQLite in the whole process, so it is lifted before the checks and
    // before the store is destroyed.
    sqlite3_hard_heap_limit64(0);
    ASSERT_EQ(SetAside(), std::vector<std::string>{});
    if (opened) {
      EXPECT_EQ(s.GetInt("coins"), 777);
      break;
    }
    ASSERT_LT(extra, 16 << 20) << "the store never opened";
  }
  EXPECT_EQ(DiskRows(file_), rows);
}

TEST_F(StoreTest, WhenTheFileCantBeWrittenAtStartItsProgressLoadsAndIsSavedOnceItCan) {
  using Op = test::FaultVfs::Op;
  struct Case {
    const char* what;
    bool existing;                                 // a store with coins 777 is there before the start
    StoreTrouble trouble;                          // what the notice says while saving fails
    int coinsAtStart;                              // what the game reads right after the start
    std::function<std::function<void()>()> fault;  // starts the fault, returns its end
  };
  // The faults live out here because they must last beyond the function that starts them. Each
  // case fills one of these and returns the function that empties it again.
  std::unique_ptr<test::FaultVfs> vfs;
  std::unique_ptr<ReadOnlyFolder> readOnly;
  std::unique_ptr<HeldLock> lock;
  // Where the file can be read, the start shows its 777 although saving fails. Where it can't, or
  // there is none, the game starts from 0.
  const std::vector<Case> cases = {
      {"a full disk before the first save", false, StoreTrouble::DiskFull, 0,
       [&] {
         vfs = std::make_unique<test::FaultVfs>();
         vfs->Fail(Op::Write, "", SQLITE_FULL, -1);
         return std::function<void()>([&] { vfs.reset(); });
       }},
      {"write errors at every try", false, StoreTrouble::DiskError, 0,
       [&] {
         vfs = std::make_unique<test::FaultVfs>();
         vfs->Fail(Op::Write, "", SQLITE_IOERR_WRITE, -1);
         return std::function<void()>([&] { vfs.reset(); });
       }},
      {"a folder that can't be written", true, StoreTrouble::NotWritable, 777,
       [&] {
         readOnly = std::make_unique<ReadOnlyFolder>(dir_);
         return std::function<void()>([&] { readOnly.reset(); });
       }},
      {"another program holding the lock", true, StoreTrouble::Locked, 777,
       [&] {
         lock = std::make_unique<HeldLock>(file_);
         return std::function<void()>([&] { lock.reset(); });
       }},
      {"a disk that can't read the file", true, StoreTrouble::DiskError, 0,
       [&] {
         vfs = std::make_unique<test::FaultVfs>();
         vfs->Fail(Op::Read, "store.db", test::FaultVfs::kReadEio, -1);
         return std::function<void()>([&] { vfs.reset(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.existing) MakeStore();
    auto end = c.fault();
    if (readOnly && !readOnly->ok()) {
      std::cerr << "skipped: this file system can't make a folder read-only\n";
      continue;
    }
    if (lock) {
      ASSERT_TRUE(lock->ok());
    }

    Store s;
    // False means only that there is no working file: the store is Detached and goes on serving
    // reads and sets from memory.
    EXPECT_FALSE(s.Open(file_));
    EXPECT_EQ(s.State(), StoreState::Detached);
    EXPECT_EQ(s.Trouble(), c.trouble);
    EXPECT_EQ(s.GetInt("coins"), c.coinsAtStart);
    auto lines = test::LinesWith(Log::TakeLines(), file_.string());
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);

    // Gives 800 where 777 was read and 23 where nothing was. For the unreadable file this makes a
    // conflict: the 777 still in it must later lose to the 23 set in memory.
    s.SetInt("coins", s.GetInt("coins") + 23);  // the game spends on what it read
    s.SetInt("new", 1);
    s.DeleteKey("level3");  // deleted before the file could be read: it must not come back
    EXPECT_FALSE(s.Save()) << "known not to work: it tries the file again in the background";
    s.WaitIdle();
    // Enough time for one periodic try while the fault still holds; it must fail without losing
    // the changes or logging again.
    s.Tick(Store::kRetryInterval);
    s.WaitIdle();
    EXPECT_TRUE(s.Pending());
    EXPECT_EQ(s.Trouble(), c.trouble);
    EXPECT_TRUE(Log::TakeLines().empty()) << "one line for the whole run of failures";

    end();
    s.SetString("after", "x");
    s.Tick(Store::kRetryInterval);  // the next periodic try gets through and writes everything changed
    s.WaitIdle();
    EXPECT_FALSE(s.Pending());
    EXPECT_EQ(s.State(), StoreState::OnDisk);
    EXPECT_EQ(s.Trouble(), StoreTrouble::None);
    EXPECT_EQ(s.GetInt("coins"), c.coinsAtStart + 23);
    if (c.existing) {
      // The game never touched this key, so for the file that couldn't be read at start it can
      // only have come in when the file was joined later.
      EXPECT_EQ(s.GetString("level7"), std::string(200, 'h')) << "the file's other values join in";
    }
    s.Close();

    Store again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("coins"), c.coinsAtStart + 23);
    EXPECT_EQ(again.GetInt("new"), 1);
    EXPECT_EQ(again.GetString("after"), "x");
    EXPECT_FALSE(again.HasKey("level3"));
    // From 61 keys, level3 goes and "new" and "after" come, which makes 62. Without an earlier
    // file there are just coins, "new" and "after".
    EXPECT_EQ(again.All().size(), c.existing ? 62u : 3u);
    EXPECT_EQ(SetAside(), std::vector<std::string>{});
  }
}

TEST_F(StoreTest, SavesDuringPlayNeverWaitForALockHeldElsewhereAndGoOutOnceItIsFree) {
  test::FaultVfs vfs;  // counts the waits SQLite asks for
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 1);
  ASSERT_TRUE(s.SaveAndWait());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Takes the write lock but lets readers pass, so the store stays attached to its file and only
  // its commits are held up.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::TakeLines();

  // Taken after the opening and the first save, so that waits they may have made don't count.
  const long long waited = vfs.sleptMicros();
  // Five seconds past the interval, so at least one commit comes due while the lock is held. Each
  // of these frames also changes coins, and the last value must be the one that gets through.
  const int frames = static_cast<int>((Store::kTickInterval + 5) * 60);  // past a commit, a change every frame
  for (int frame = 1; frame <= frames; ++frame) {
    s.SetInt("coins", frame);
    s.Tick(1.0 / 60);
  }
  s.WaitIdle();
  EXPECT_FALSE(s.Save()) << "a save the game asks for doesn't wait either";
  s.WaitIdle();
  EXPECT_EQ(vfs.sleptMicros(), waited) << "no save waited for the lock";
  EXPECT_TRUE(s.Pending());
  EXPECT_EQ(s.Trouble(), StoreTrouble::Locked);
  EXPECT_EQ(Log::TakeLines().size(), 1u);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  s.Tick(Store::kRetryInterval);
  s.WaitIdle();
  EXPECT_FALSE(s.Pending());
  EXPECT_EQ(s.Trouble(), StoreTrouble::None);
  EXPECT_EQ(DiskRows(file_)["coins"], "int:" + std::to_string(frames));

  // The save at quit waits for the lock, so a program that lets go soon doesn't cost the last changes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // From here until the join the connection belongs to this thread. It lets go after 100 ms, so
  // SaveAndWait below meets a lock that is still held and must outlast it.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  s.SetInt("coins", 301);
  EXPECT_TRUE(s.SaveAndWait());
  // Joined before the close, so the connection isn't closed under the running thread.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(DiskRows(file_)["coins"], "int:301");
}

TEST_F(StoreTest, WhatIsNotTheStoresOwnIsRefusedAndSetAsideNeverTakenIn) {
  auto other = [&] { return dir_ / "other" / "other.db"; };  // dir_ is new for every case
  // Our store as a crash leaves it: the file, and a WAL with a commit the file doesn't have yet.
  auto crashedWith = [&](const std::function<void(Store&)>& change) {
    // The store is copied first and the change made on the copy, so the WAL brought back builds on
    // exactly the pages in `file_`, which itself stays without that commit. The WAL is copied
    // before Close, which would remove it.
    const fs::path src = dir_ / "src" / "store.db";
    fs::create_directories(src.parent_path());
    fs::copy_file(file_, src);
    Store s;
    s.Open(src);
    change(s);
    s.SaveAndWait();
    fs::copy_file(src.string() + "-wal", file_.string() + "-wal", fs::copy_options::overwrite_existing);
    s.Close();
  };
  struct Case {
    const char* what;
    std::function<void()> make;  // after MakeStore()
    int coins;                   // what the next start reads
    const char* strayMark;       // a journal set aside under this mark, or none
    bool setAside;               // the file itself set aside
  };
  const std::vector<Case> cases = {
      {"another database's WAL",
       [&] {
         // With automatic checkpoints off, the inserted rows stay in the WAL. The last BEGIN has
         // nothing to do with the data: it gives OtherProgram's ROLLBACK a transaction to end.
         OtherProgram(other(),
                      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(x); "
                      "PRAGMA wal_checkpoint(TRUNCATE); BEGIN; WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 "
                      "FROM n WHERE v < 50) INSERT INTO t SELECT v FROM n; COMMIT; BEGIN",
                      file_.string() + "-wal");
       },
       777, "-wal.stray-", false},
      {"another database's hot rollback journal",
       [&] {
         // A cache of one page makes SQLite write changed pages to the file before the commit. It
         // must first put the old pages in the journal, so the copy is one that a later opening
         // would want to roll back.
         OtherProgram(
             other(),
             "CREATE TABLE u(y); INSERT INTO u VALUES (1), (2), (3); PRAGMA cache_size=1; BEGIN; DELETE FROM u; "
             "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 5) "
             "INSERT INTO u SELECT randomblob(3000) FROM n",
             file_.string() + "-journal", "-journal");
       },
       777, "-journal.stray-", false},
      {"another store's WAL",
       [&] {
         // The WAL is copied while that store is still open. It has the right format and the right
         // table, so only its belonging to another file can give it away; taken in, it would show
         // coins as 5.
         const fs::path theirs = dir_ / "theirs" / "store.db";
         Store s;
         s.Open(theirs);
         s.SetInt("coins", 5);
         s.SaveAndWait();
         fs::copy_file(theirs.string() + "-wal", file_.string() + "-wal");
       },
       777, "-wal.stray-", false},
      {"a WAL that empties the store without a commit of its own",
       [&] {
         // Made on an exact copy, so its pages fit this file. The delete went through plain SQLite
         // and not through a Store, and must be refused, while the delete-all made by a Store two
         // cases below is accepted.
         const fs::path copy = dir_ / "copy" / "store.db";
         fs::create_directories(copy.parent_path());
         fs::copy_file(file_, copy);
         OtherProgram(copy, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; DELETE FROM prefs; BEGIN",
                      file_.string() + "-wal");
       },
       777, "-wal.stray-", false},
      {"its own WAL after a crash", [&] { crashedWith([](Store& s) { s.SetInt("coins", 778); }); }, 778, nullptr,
       false},
      {"its own WAL after a crash that deleted everything", [&] { crashedWith([](Store& s) { s.DeleteAll(); }); }, 0,
       nullptr, false},
      {"another program's file in its place",
       [&] {
         // Removed first, because OtherProgram would otherwise add its table to the store already
         // there.
         fs::remove(file_);
         OtherProgram(file_, "CREATE TABLE t(x); INSERT INTO t VALUES (1)");
       },
       0, nullptr, true},
      {"a file with the store's table but another program's mark",
       [&] {
         // The right table isn't enough: with a foreign mark the file is set aside, and coins
         // reads 0 and not the 5 inside.
         fs::remove(file_);
         OtherProgram(file_, std::string(kCreateTableForTests) +
                                 "; INSERT INTO prefs VALUES ('coins', 'int', 5);"
                                 " PRAGMA application_id=1234");
       },
       0, nullptr, true},
      {"a store from before the marks",
       [&] {
         // No mark is not a foreign mark: this file is taken in with its 777, and the check
         // further down finds it marked after the close.
         fs::remove(file_);
         OtherProgram(file_, std::string(kCreateTableForTests) + "; INSERT INTO prefs VALUES ('coins', 'int', 777)");
       },
       777, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeStore();
    c.make();
    Log::TakeLines();

    Store s;
    ASSERT_TRUE(s.Open(file_));
    EXPECT_EQ(s.GetInt("coins"), c.coins);
    const auto lines = Log::TakeLines();
    // One in total, so a journal that is refused is moved alone and nothing else goes with it.
    EXPECT_EQ(SetAside(".stray-").size(), c.strayMark ? 1u : 0u) << ::testing::PrintToString(lines);
    if (c.strayMark) {
      EXPECT_NE(SetAside(c.strayMark), std::vector<std::string>{});
      EXPECT_EQ(test::LinesWith(lines, "is not its own").size(), 1u) << ::testing::PrintToString(lines);
      EXPECT_EQ(s.GetString("level7"), std::string(200, 'h')) << "the rest of the values are there too";
    }
    EXPECT_EQ(SetAside().empty(), !c.setAside) << ::testing::PrintToString(lines);
    s.SetInt("next", 1);
    s.Close();
    EXPECT_FALSE(fs::exists(file_.string() + "-wal")) << "a clean close leaves no WAL";
    EXPECT_FALSE(fs::exists(file_.string() + "-journal"));
    EXPECT_EQ(ApplicationId(file_), 0x564C4D4F) << "the file is marked as a store";
    Store again;
    // Opened once more to show that the outcome lasts: a refused journal isn't picked up at the
    // next start, and an accepted one was really written into the file.
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("coins"), c.coins);
    EXPECT_EQ(again.GetInt("next"), 1);
  }
}

TEST_F(StoreTest, WithNoUsableFileTheStoreWorksInMemoryAndSaysSavesFail) {
  test::WriteFile(dir_ / "plain-file", "x");
  // The parent is a regular file, so neither the folder nor the store can be made. Unlike a mode
  // bit, this stops root as well.
  const fs::path impossible = dir_ / "plain-file" / "store.db";  // a folder that can't exist
  Store s;
  EXPECT_FALSE(s.Open(impossible));
  EXPECT_EQ(s.State(), StoreState::Detached);
  EXPECT_EQ(test::LinesWith(Log::TakeLines(), impossible.string()).size(), 1u);

  s.SetInt("coins", 3);
  EXPECT_EQ(s.GetInt("coins"), 3);
  EXPECT_FALSE(s.SaveAndWait());
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(s.Pending());
  s.Tick(2.0);
  s.WaitIdle();
  EXPECT_TRUE(s.Pending());
  EXPECT_TRUE(Log::TakeLines().empty()) << "the fall-back is logged once, at open";
}

TEST_F(StoreTest, AFailedSaveReportsFailureKeepsTheChangesAndSucceedsOnRetry) {
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 1);
  ASSERT_TRUE(s.SaveAndWait());

  // A file-size limit just above what is written so far stands in for a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // A write past the limit raises SIGXFSZ, which by default kills the process. Ignored, the write
  // fails with an error that the store can handle. It has to be ignored before the limit is set.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // Only the soft limit is lowered, so it can be raised again without privileges. What is written
  // already fits with 1024 bytes to spare, but the 300,000 bytes of the diary can't.
  tight.rlim_cur = std::max(fs::file_size(file_), fs::file_size(file_.string() + "-wal")) + 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  Log::TakeLines();

  s.SetString("diary", std::string(300'000, 'd'));
  s.SetInt("coins", 2);
  // Results are kept in variables until the limit is lifted, so a failing check can't leave the
  // test early with the limit still on, and its output isn't subject to it.
  bool saved = s.SaveAndWait();
  const bool savedInPlay = s.Save();  // known to fail: tries again in the background
  s.WaitIdle();
  s.Tick(Store::kRetryInterval);  // the periodic retry fails too, without another error line
  s.WaitIdle();
  const StoreTrouble trouble = s.Trouble();
  bool stillDirty = s.Pending();
  auto lines = Log::TakeLines();

  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_FALSE(savedInPlay);
  EXPECT_NE(trouble, StoreTrouble::None) << "the notice shows";
  EXPECT_TRUE(stillDirty);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(s.GetInt("coins"), 2);  // readers still see the new values
  // Coins = 2 would have fitted by itself, but it shares a commit with the diary, and a commit
  // gets through whole or not at all.
  EXPECT_EQ(DiskRows(file_)["coins"], "int:1");

  s.Tick(Store::kRetryInterval);
  s.WaitIdle();
  EXPECT_FALSE(s.Pending());
  EXPECT_EQ(s.Trouble(), StoreTrouble::None);
  s.Close();
  Store again;
  ASSERT_TRUE(again.Open(file_));
  EXPECT_EQ(again.GetInt("coins"), 2);
  EXPECT_EQ(again.GetString("diary").size(), 300'000u);
}

TEST_F(StoreTest, AFileDeletedWhileOpenIsWrittenAnewWithEveryValue) {
  Store s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("saved before", 1);
  ASSERT_TRUE(s.SaveAndWait());
  // On Linux an open file stays usable after its name is gone, so writes would go on succeeding
  // into a file nobody can open again. The store has to notice this by itself.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);

  s.SetInt("saved after", 2);
  EXPECT_TRUE(s.SaveAndWait());
  EXPECT_EQ(test::LinesWith(Log::TakeLines(), "vanished").size(), 1u);
  s.Close();

  Store again;
  ASSERT_TRUE(again.Open(file_));
  // This key wasn't changed after the deletion, so writing just the pending changes would have
  // lost it.
  EXPECT_EQ(again.GetInt("saved before"), 1);
  EXPECT_EQ(again.GetInt("saved after"), 2);
}

// Spawns the helper on `file` with its stdout on a pipe; returns the pid and the read end.
std::pair<pid_t, int> SpawnChild(const fs::path& file) {
  int fds[2];
  // Close-on-exec keeps the child from inheriting both ends. The dup2 onto its stdout makes a
  // descriptor without that flag, so stdout is the one end it holds. The caller owns the returned
  // read end and must close it.
  if (pipe2(fds, O_CLOEXEC) != 0) return {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string exe = VELMO_HELPERS_DIR "/store_crash_child";
  std::string arg = file.string();
  char* argv[] = {exe.data(), arg.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While this copy of the write end was open, a reader would never see EOF, and ReadAcks without
  // a deadline would hang after the child's death.
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads whatever the child printed until `deadline` (or EOF when deadline is nullopt).
void ReadAcks(int fd, std::string& buffer, std::optional<std::chrono::steady_clock::time_point> deadline) {
  // Appends to `buffer`, so a line split between two reads or two calls is joined again. It
  // returns at the deadline, at EOF or on an error, without telling which. The time left is cut to
  // whole milliseconds, so less than one counts as none.
  char chunk[4096];
  for (;;) {
    int wait = -1;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      wait = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) return;
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// Runs a helper program to its end with `env` added to the environment; the wait status.
int RunHelper(const std::string& name, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::string exe = std::string(VELMO_HELPERS_DIR "/") + name;
  std::vector<std::string> argStore = {exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once the strings are all in place: growing the vector moves them, and
  // a short string's characters move along.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The added entries come before the inherited ones, so getenv finds them first if a name occurs
  // twice.
  std::vector<std::string> envStore = env;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Stays -1 if the program couldn't be started, which reads as neither a normal exit nor a
  // signal, so the caller's check fails.
  int status = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

TEST_F(StoreTest, AKillWhileSettingADamagedFileAsideNeverLetsAFreshStoreTakeInItsJournal) {
  // Killed before its first rename, its second... until the helper gets through them all.
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE("killed at rename " + std::to_string(killAt));
    TearDown();
    SetUp();
    MakeDamagedStoreWithWal();
    // Kept from before the helper runs, to compare with whatever ends up set aside.
    const std::string file = test::ReadFile(file_), wal = test::ReadFile(file_.string() + "-wal");
    const int status =
        RunHelper("store_open_child", {file_.string()},
                  {"LD_PRELOAD=" VELMO_HELPERS_DIR "/kill_at_rename.so",
                   "VELMO_KILL_AT_RENAME=" + std::to_string(killAt), "ASAN_OPTIONS=verify_asan_link_order=0"});
    // Either the shim killed the helper, or the helper got through and exited with 0. Anything
    // else, such as an error exit, would make the checks below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

    Store next;  // the next start, whatever the kill left
    ASSERT_TRUE(next.Open(file_));
    EXPECT_FALSE(next.HasKey("ghost")) << "the old journal was taken into the fresh store";
    EXPECT_LE(next.All().size(), 1u);
    next.Close();
    std::vector<std::string> files;
    for (const std::string& name : SetAside()) {
      if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) files.push_back(name);
    }
    // Exactly one, whoever moved it: the helper before it was killed, or this start finishing the
    // job. Two would mean that the fresh store was set aside as well.
    ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(SetAside());
    const fs::path aside = dir_ / files[0];
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print both binary files.
    EXPECT_TRUE(test::ReadFile(aside) == file) << "the file is moved whole";
    EXPECT_TRUE(test::ReadFile(aside.string() + "-wal") == wal) << "its journal stays with it";
    // A normal exit means there were fewer renames than `killAt`, so each of them has been tried
    // and the loop is done.
    if (WIFEXITED(status)) {
      EXPECT_GT(killAt, 1) << "the shim never stopped the helper: nothing was tested";
      break;
    }
    ASSERT_LT(killAt, 20) << "the helper never got through";
  }
}

TEST_F(StoreTest, SigkillAtAnyMomentLeavesTheLastAcknowledgedSaveWhole) {
  // A fixed seed gives the same delays in each run, though where a kill lands in the child's work
  // still varies.
  std::mt19937 rng(20240506);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int lastAck = 0;
  int acks = 0;
  // The rounds share one file, so each start also has to recover from the kill before it, and
  // `lastAck` carries over: a save acknowledged in an earlier round may not be lost in a later
  // one.
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto [pid, fd] = SpawnChild(file_);
    ASSERT_GT(pid, 0) << "can't start " VELMO_HELPERS_DIR "/store_crash_child";
    std::string out;
    // The first round waits long enough for saves to be acknowledged even in a slow (sanitizer) build,
    // so the kills always have something to test against.
    const int waitMs = round == 0 ? 2000 : delayMs(rng);
    ReadAcks(fd, out, std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // What was written to the pipe outlives the writer. With the child dead and the parent's write
    // end closed, this reads up to EOF and can't hang.
    ReadAcks(fd, out, std::nullopt);  // lines written before the kill count as acknowledged
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      lastAck = std::max(lastAck, std::stoi(line));
      ++acks;
    }

    Store s;
    ASSERT_TRUE(s.Open(file_));
    const int n = s.GetInt("k0", 0);
    // More than the last acknowledged number is fine: a save can be complete when the kill comes
    // before its line is printed. Less would be a lost save.
    EXPECT_GE(n, lastAck);
    if (n > 0) {
      // k0 to k9 and "s" are expected to carry the same number, so a mix of two numbers would be
      // half a commit. Together they are the 11 keys counted below.
      for (int i = 1; i < 10; ++i) EXPECT_EQ(s.GetInt("k" + std::to_string(i), -1), n) << "k" << i;
      EXPECT_EQ(s.GetString("s"), "n=" + std::to_string(n));
      EXPECT_EQ(s.All().size(), 11u);
    } else {
      EXPECT_TRUE(s.All().empty());
    }
    s.Close();
  }
  EXPECT_GT(acks, 0) << "no save was ever acknowledged: the kills tested nothing";
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
  }
}

TEST(StorePathsTest, TheDataFolderFollowsXdgUnlessOverriddenAndTheLogFollowsTheOverride) {
  const test::TempDir tmp("paths");
  const fs::path root = tmp.path();
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because a later setenv may invalidate what getenv returned. The old pointers are used
  // afterwards only to tell whether a variable was set.
  const std::string keepData = oldData ? oldData : "", keepState = oldState ? oldState : "";
  const std::string keepHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  // An empty path removes the override, so the XDG variables decide.
  Paths::SetDataDir({});
  EXPECT_EQ(Paths::DataDir(), root / "data" / "velmo");
  EXPECT_EQ(Paths::StateDir(), root / "state" / "velmo");
  EXPECT_TRUE(fs::is_directory(root / "data" / "velmo"));
  EXPECT_EQ(Paths::StoreFile(), root / "data" / "velmo" / "store.db");

  Paths::SetDataDir(root / "flag");
  EXPECT_EQ(Paths::DataDir(), root / "flag");
  EXPECT_EQ(Paths::LogFile(), root / "flag" / "velmo.log");
  EXPECT_TRUE(fs::is_directory(root / "flag"));

  Paths::SetDataDir({});
  // HOME is moved into the temporary folder first, because the fallback checked next makes its
  // folder below it.
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // relative XDG values are to be ignored
  EXPECT_EQ(Paths::DataDir(), root / "home" / ".local/share/velmo");

  // A variable that wasn't set is removed again, not left empty. The checks above are EXPECTs,
  // which don't leave the test, so a failed one can't skip this.
  oldData ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldState ? setenv("XDG_STATE_HOME", keepState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
  oldHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace velmo

#include "engine/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <system_error>

#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace velmo {
namespace fs = std::filesystem;
namespace {

// Marks a store file as ours (the header's application id); "VLMO".
constexpr int kApplicationId = 0x564C4D4F;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

fs::path WithSuffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The errno of the last OS call that failed on the connection's file or its journal (0: none). SQLite
// reports an EIO from read(2) as SQLITE_CORRUPT, so only a verdict of damage with no OS error behind
// it means the file itself is bad.
int OsErrno(sqlite3* db) {
  int e = 0;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &e) == SQLITE_OK && e != 0) return e;
  sqlite3_file* journal = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
      journal->pMethods && journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &e) == SQLITE_OK) {
    return e;
  }
  return 0;
}

// Makes a rename or a new file in `dir` survive power loss, not just a crash.
void SyncDir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without ever replacing an existing file. False with errno set; EEXIST when taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The file and the journal files SQLite keeps beside it.
constexpr const char* kFileAndJournals[] = {"", "-wal", "-journal", "-shm"};

// A short note of ours; "" when it is missing or unreadable.
std::string ReadNote(const fs::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  char buf[512];
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// The SQLite result an errno of our own file calls stands for, as Trouble() reads it.
int RcOfErrno(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT: return SQLITE_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return SQLITE_READONLY;
    default: return SQLITE_IOERR;
  }
}

// A -wal or -journal with something in it beside the file: the last run did not close it cleanly
// (or another connection has it open).
bool JournalBeside(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-journal"}) {
    const auto size = fs::file_size(WithSuffix(file, suffix), ec);
    if (!ec && size > 0) return true;
  }
  return false;
}

bool StatId(const fs::path& p, dev_t& dev, ino_t& ino) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return false;
  dev = st.st_dev;
  ino = st.st_ino;
  return true;
}

}  // namespace

Store& Store::Get() {
  static Store store;
  return store;
}

Store::~Store() {
  Close();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

const char* Describe(StoreTrouble trouble) {
  switch (trouble) {
    case StoreTrouble::None: return "saving works";
    case StoreTrouble::DiskFull: return "the disk is full";
    case StoreTrouble::NotWritable: return "the data folder can't be written";
    case StoreTrouble::Locked: return "another program holds the store's lock";
    case StoreTrouble::DiskError: return "the disk reports errors";
  }
  return "unknown";
}

bool Store::Open(const fs::path& file) {
  std::lock_guard files(fileMutex_);
  CloseFile();
  {
    std::lock_guard lock(mutex_);
    path_ = file;
  }
  std::string why;
  if (Attach(true, true, why)) {
    state_ = StoreState::OnDisk;
    return true;
  }
  CloseDb();
  std::string copyWhy;
  if (!loaded_ && !ReadCopy(copyWhy)) why += "; reading it failed too: " + copyWhy;
  state_ = StoreState::Detached;
  Log::Error("Store: can't save to " + Quote(path_) + " (" + why + "); " + (loaded_ ? "its values are loaded, " : "") +
             "changes are kept in memory and every save tries the file again");
  failing_ = true;  // the line above opens this run of failures
  return false;
}

void Store::Close() {
  std::lock_guard files(fileMutex_);
  CloseFile();
}

void Store::CloseFile() {
  if (state_ != StoreState::Closed && Pending() && !SaveFile(true)) {
    Log::Error("Store: closed " + Quote(path_) + " with unsaved changes; they are lost");
  }
  CloseDb();
  std::lock_guard lock(mutex_);
  values_.clear();
  pending_.clear();
  deleteAllSeq_ = 0;
  askedSeq_ = committedSeq_ = seq_;
  rewriteAll_ = false;
  failing_ = false;
  loaded_ = false;
  journalsJudged_ = false;
  loadedId_ = {};
  lastRc_ = SQLITE_OK;
  closedNoticeGiven_ = false;
  sinceCommit_ = 0;
  saveDue_ = false;
  state_ = StoreState::Closed;
}

StoreState Store::State() const { return state_; }

StoreTrouble Store::Trouble() const {
  if (!failing_ && state_ != StoreState::Detached) return StoreTrouble::None;
  switch (lastRc_ & 0xff) {
    case SQLITE_FULL: return StoreTrouble::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return StoreTrouble::NotWritable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreTrouble::Locked;
    default: return StoreTrouble::DiskError;
  }
}

fs::path Store::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

// --- values ---------------------------------------------------------------------------------

std::optional<Store::Value> Store::Find(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int Store::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

namespace {
// The very same value: a float by its bits, so a -0 or a NaN written over 0 or another NaN still goes out.
bool SameValue(const Store::Value& a, const Store::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}
}  // namespace

void Store::Put(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  // Setting what the key already holds changes nothing to save: the game sets its sound settings on
  // every start, and each such set would otherwise cost a commit (and a disk sync) at start and at quit.
  // Only once the file's values are read: before that the key's value on disk is not known.
  if (loaded_) {
    if (auto it = values_.find(key); it != values_.end() && SameValue(it->second, value)) return;
  }
  std::string k(key);
  pending_.insert_or_assign(k, Change{value, ++seq_});
  values_.insert_or_assign(std::move(k), std::move(value));
}

void Store::SetInt(std::string_view key, int value) { Put(key, value); }
void Store::SetFloat(std::string_view key, float value) { Put(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Store::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void Store::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Absent here means absent on disk once pending is written, unless the file's values have not
    // been read yet: then the delete must stay pending, or the key would come back with them.
    if (!loaded_ && state_ != StoreState::Closed)
      pending_.insert_or_assign(std::string(key), Change{std::nullopt, ++seq_});
    return;
  }
  pending_.insert_or_assign(it->first, Change{std::nullopt, ++seq_});
  values_.erase(it);
}

void Store::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  pending_.clear();
  deleteAllSeq_ = ++seq_;
}

std::vector<std::pair<std::string, Store::Value>> Store::All() const {
  std::lock_guard lock(mutex_);
  return {values_.begin(), values_.end()};
}

const char* Store::TypeName(const Value& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// --- saving ---------------------------------------------------------------------------------

bool Store::Dirty() const {
  std::lock_guard lock(mutex_);
  return PendingLocked() && seq_ > std::max(askedSeq_, committedSeq_);
}

bool Store::Pending() const {
  std::lock_guard lock(mutex_);
  return PendingLocked();
}

bool Store::PendingLocked() const { return deleteAllSeq_ != 0 || rewriteAll_ || !pending_.empty(); }

bool Store::KnownFailingLocked() const { return failing_ || state_ == StoreState::Detached; }

bool Store::ClosedLocked() {
  if (state_ != StoreState::Closed) return false;
  if (!closedNoticeGiven_) {
    Log::Warn("Store: Save with no store open; values are kept in memory only");
    closedNoticeGiven_ = true;
  }
  return true;
}

bool Store::Save() {
  std::lock_guard lock(mutex_);
  askedSeq_ = seq_;
  if (!PendingLocked()) return true;
  if (ClosedLocked()) return false;
  if (!KnownFailingLocked()) {
    saveDue_ = true;  // committed in the background by a Tick soon, with the frame's other changes
    return true;
  }
  WakeWriterLocked();  // every save tries the file again
  return false;
}

bool Store::SaveInBackground() {
  std::lock_guard lock(mutex_);
  askedSeq_ = seq_;
  if (!PendingLocked()) return true;
  if (state_ == StoreState::Closed) return false;
  WakeWriterLocked();
  return !KnownFailingLocked();
}

bool Store::SaveAndWait() {
  std::lock_guard files(fileMutex_);
  {
    std::lock_guard lock(mutex_);
    askedSeq_ = seq_;
    sinceCommit_ = 0;  // the interval counts from the last try, in the background or not
  }
  return SaveFile(true);
}

void Store::Tick(double realSeconds) {
  std::lock_guard lock(mutex_);
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) return;
  const double interval = KnownFailingLocked() ? kRetryInterval : kTickInterval;
  sinceCommit_ = std::min(sinceCommit_ + realSeconds, kTickInterval);
  if (state_ == StoreState::Closed || !PendingLocked()) {
    saveDue_ = false;
    return;
  }
  // A game Save goes out at this Tick unless a commit went out less than kSaveInterval ago: the saves
  // of a busy spell then share one commit, and none waits longer than that.
  const bool saveNow = saveDue_ && !KnownFailingLocked() && sinceCommit_ >= kSaveInterval;
  if ((saveNow || sinceCommit_ >= interval) && !commitWanted_ && !committing_) {
    saveDue_ = false;
    WakeWriterLocked();
  }
}

void Store::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !commitWanted_ && !committing_; });
}

void Store::WakeWriterLocked() {
  commitWanted_ = true;
  sinceCommit_ = 0;
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  wake_.notify_one();
}

void Store::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || commitWanted_; });
    if (!commitWanted_) return;
    commitWanted_ = false;
    committing_ = true;
    lock.unlock();
    {
      std::lock_guard files(fileMutex_);
      if (state_ != StoreState::Closed) SaveFile(false);
    }
    lock.lock();
    committing_ = false;
    if (!commitWanted_) idle_.notify_all();
  }
}

bool Store::SaveFile(bool wait) {
  {
    std::lock_guard lock(mutex_);
    if (!PendingLocked()) return true;
    if (ClosedLocked()) return false;
  }
  if (db_ && FileReplaced()) {
    // Writing on would go into an unlinked file and be lost: start a file at the path again and
    // put every value in it.
    Log::Warn("Store: " + Quote(path_) + " vanished or was replaced; writing all values anew");
    CloseDb();
    rewriteAll_ = true;
    journalsJudged_ = false;
  }
  if (!db_) {
    std::string why;
    if (!Attach(false, wait, why)) {
      CloseDb();
      state_ = StoreState::Detached;
      FailSave(why);
      return false;
    }
    state_ = StoreState::OnDisk;
  }
  Batch batch;
  {
    std::lock_guard lock(mutex_);
    batch.seq = seq_;
    batch.deleteAll = deleteAllSeq_ != 0;
    batch.rewriteAll = rewriteAll_;
    if (batch.rewriteAll) {
      batch.changes.reserve(values_.size());
      for (const auto& [key, value] : values_) batch.changes.emplace_back(key, value);
    } else {
      batch.changes.reserve(pending_.size());
      for (const auto& [key, change] : pending_) batch.changes.emplace_back(key, change.value);
    }
  }
  if (!Commit(batch, wait)) return false;
  {
    // A change made while the commit ran is newer than what it wrote and stays pending.
    std::lock_guard lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      it = it->second.seq <= batch.seq ? pending_.erase(it) : std::next(it);
    }
    if (deleteAllSeq_ <= batch.seq) deleteAllSeq_ = 0;
    committedSeq_ = std::max(committedSeq_, batch.seq);
    if (batch.rewriteAll) rewriteAll_ = false;  // set only with the file mutex held, as now
  }
  if (failing_) Log::Info("Store: saving " + Quote(path_) + " works again");
  failing_ = false;
  return true;
}

void Store::FailSave(const std::string& why) {
  if (!failing_) {
    Log::Error("Store: saving " + Quote(path_) + " failed (" + why + "); the changes are kept and saving is retried");
  }
  failing_ = true;
}

bool Store::Commit(const Batch& batch, bool wait) {
  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  auto write = [&](const std::string& key, const Value* value) {
    sqlite3_stmt* st = value ? upsert_ : erase_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(st, 2, TypeName(*value), -1, SQLITE_STATIC);
      if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_double(st, 3, *f);  // NaN is stored as NULL; LoadRows reads it back as NaN
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
  };

  sqlite3_busy_timeout(db_, wait ? kLockWaitMs : 0);
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok && (batch.rewriteAll || batch.deleteAll)) ok = exec("DELETE FROM prefs");
  for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
    ok = write(it->first, it->second ? &*it->second : nullptr);
  }
  // Every commit counts itself on the first page (see OpenFile), so a journal of ours always has it.
  const int counted = (userVersion_ & ~0xffff) | ((userVersion_ + 1) & 0xffff);
  if (ok) ok = exec(("PRAGMA user_version=" + std::to_string(counted)).c_str());
  if (ok) ok = exec("COMMIT");
  if (ok) {
    userVersion_ = counted;
    return true;
  }
  std::string why = sqlite3_errmsg(db_);
  lastRc_ = sqlite3_extended_errcode(db_);
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
  FailSave(why);
  return false;
}

// --- the file -------------------------------------------------------------------------------

bool Store::Attach(bool opening, bool wait, std::string& why) {
  if (!FinishSetAside(why)) return false;
  // Before SQLite sees them: it would replay any journal beside the file into it.
  if (!journalsJudged_) {
    Probed with, alone;
    std::string reason;
    const Journals journals = JudgeJournals(with, alone, reason);
    if (journals == Journals::Stray && !SetJournalsAside(reason, why)) return false;
    journalsJudged_ = journals != Journals::Unknown;
  }
  Rows rows;
  bool haveRows = false;
  auto attempt = [&] {
    Rows got;
    bool read = false;
    OpenResult r = OpenFile(loaded_ || haveRows ? nullptr : &got, read, wait, why);
    if (read) {
      rows = std::move(got);
      haveRows = true;
    }
    return r;
  };
  OpenResult r = attempt();
  // A failing disk or a full heap may pass: a few tries before the opening gives up on the file (a
  // lock has had its wait already). Later attempts come with every save.
  for (int retry = 1; opening && retry <= 2 && r == OpenResult::Failed &&
                      ((lastRc_ & 0xff) == SQLITE_IOERR || (lastRc_ & 0xff) == SQLITE_NOMEM);
       ++retry) {
    ::usleep(retry * 20'000);
    r = attempt();
  }
  if (r == OpenResult::Damaged) {
    std::string damage = why;
    fs::path aside;
    if (!SetAside(aside, why)) {
      why = "it can't be used (" + damage + ") and could not be set aside: " + why;
      return false;
    }
    const bool foreign = damage.rfind("not a store", 0) == 0;
    Log::Error("Store: " + Quote(path_) + (foreign ? " is not ours (" : " is damaged (") + damage + "); moved it to " +
               Quote(aside) + " and started a fresh store");
    r = attempt();
  }
  if (haveRows) TakeRows(std::move(rows));
  if (r != OpenResult::Ok) return false;
  // Values read from another file than this one: this one gets all of them.
  if (!haveRows && !(loadedId_ == mainId_)) rewriteAll_ = true;
  loadedId_ = mainId_;
  lastRc_ = SQLITE_OK;
  return true;
}

// What was read joins the values: a change made in memory before the file could be read wins.
void Store::TakeRows(Rows rows) {
  const bool late = state_ != StoreState::Closed;
  if (late && !rows.empty()) {
    Log::Info("Store: read " + std::to_string(rows.size()) + " values from " + Quote(path_) +
              " now that it can be read; changes made meanwhile are kept over them");
  }
  std::lock_guard lock(mutex_);
  if (values_.empty() && pending_.empty() && deleteAllSeq_ == 0) {
    values_.swap(rows);  // the opening: nothing to merge
  } else if (deleteAllSeq_ == 0) {
    for (auto& [key, value] : rows) {
      if (pending_.find(key) == pending_.end()) values_.insert_or_assign(key, std::move(value));
    }
  }
  loaded_ = true;
  loadedId_ = {};
  loadedId_.known = StatId(path_, loadedId_.dev, loadedId_.ino);
}

Store::OpenResult Store::OpenFile(Rows* rows, bool& read, bool wait, std::string& why) {
  read = false;
  std::error_code ec;
  fs::file_status status = fs::status(path_, ec);
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    why = "not a regular file";
    lastRc_ = SQLITE_CANTOPEN;
    return OpenResult::Failed;
  }
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);  // open reports it
  const bool unclean = JournalBeside(path_);

  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    OpenResult result = Verdict(db_, rc, why);
    CloseDb();
    return result;
  };
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, wait ? kLockWaitMs : 0);
  // Until the file is known good, closing must not checkpoint a WAL into it or delete that WAL.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Marks marks;
  OpenResult checked = Check(db_, rows, why, &marks, unclean);
  if (checked != OpenResult::Ok) {
    CloseDb();
    return checked;
  }
  read = rows != nullptr;
  if (sqlite3_db_readonly(db_, "main") == 1) {
    CloseDb();
    why = "the file is read-only";
    lastRc_ = SQLITE_READONLY;
    return OpenResult::Failed;
  }

  // WAL + FULL: a commit is one append and one fsync of the WAL.
  sqlite3_stmt* st = nullptr;
  std::string mode;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    mode = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    Log::Warn("Store: " + Quote(path_) + " can't use a WAL journal (got \"" + mode +
              "\"); saves are durable but slower");
  }
  // A new file, or one from before the marks, gets its table and its marks in one transaction: the
  // application id, and in user_version a random number naming this file (high half) over a count
  // of its commits (low half), so that a journal left by another file can be told apart.
  if (marks.appId != kApplicationId) {
    std::random_device random;
    marks.userVersion = static_cast<int>(1 + random() % 0x7ffe) << 16;
    const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(marks.userVersion);
    if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return fail(rc);
    }
  }
  userVersion_ = marks.userVersion;
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                               nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!existed) SyncDir(path_.parent_path());

  mainId_.known = StatId(path_, mainId_.dev, mainId_.ino);
  walId_.known = StatId(WithSuffix(path_, "-wal"), walId_.dev, walId_.ino);
  return OpenResult::Ok;
}

// The start-up check (`full`), whose file it is, then (with `rows`) every value. Without the full
// check, damage to the table still shows as an error while its rows are read.
Store::OpenResult Store::Check(sqlite3* db, Rows* rows, std::string& why, Marks* marks, bool full) {
  sqlite3_stmt* st = nullptr;
  int rc = full ? sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) : SQLITE_DONE;
  std::string verdict = full ? "" : "ok";
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    if (!verdict.empty()) verdict += '\n';
    verdict += text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db);
    return Verdict(db, rc, why);
  }
  if (verdict != "ok") {
    // Pages the check could not read show as "error code=N": a failed read or a full heap is no
    // fault of the file.
    int cause = SQLITE_CORRUPT;
    for (size_t at = verdict.find("error code="); at != std::string::npos; at = verdict.find("error code=", at + 1)) {
      int code = std::atoi(verdict.c_str() + at + 11);
      if (!IsDamage(code)) cause = code;
    }
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    why = "integrity check: " + verdict.substr(0, 300);
    return Verdict(db, cause, why);
  }

  // Whose file it is: ours carry the application id; one from before the id has our table alone.
  Marks found;
  std::vector<std::string> objects;
  auto query = [&](const char* sql, const std::function<void()>& row) {
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      row();
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  };
  if (!query("PRAGMA application_id", [&] { found.appId = sqlite3_column_int(st, 0); }) ||
      !query("PRAGMA user_version", [&] { found.userVersion = sqlite3_column_int(st, 0); }) ||
      !query("SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", [&] {
        const unsigned char* text = sqlite3_column_text(st, 0);
        objects.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      })) {
    why = sqlite3_errmsg(db);
    return Verdict(db, rc, why);
  }
  const bool hasTable = std::find(objects.begin(), objects.end(), "table prefs") != objects.end();
  if (found.appId != kApplicationId && found.appId != 0) {
    char id[16];
    std::snprintf(id, sizeof id, "%08x", static_cast<unsigned>(found.appId));
    why = std::string("not a store: another program's file (application id ") + id + ")";
    return OpenResult::Damaged;
  }
  if (found.appId == 0 && !objects.empty() && !(objects.size() == 1 && hasTable)) {
    std::string names;
    for (const std::string& o : objects) names += (names.empty() ? "" : ", ") + o.substr(o.find(' ') + 1);
    why = "not a store: it holds another program's tables (" + names.substr(0, 200) + ")";
    return OpenResult::Damaged;
  }
  if (found.appId == kApplicationId && !hasTable) {
    why = "not a store: marked as one but without its table";
    return OpenResult::Damaged;
  }
  if (marks) *marks = found;
  if (!rows || !hasTable) return OpenResult::Ok;
  OpenResult failure = OpenResult::Failed;
  if (!LoadRows(db, *rows, why, failure)) {
    rows->clear();
    return failure;
  }
  return OpenResult::Ok;
}

bool Store::LoadRows(sqlite3* db, Rows& rows, std::string& why, OpenResult& failure) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    // A table of that name but another shape (a missing column) is some other program's file; any
    // other failure says nothing about whose file it is.
    if ((rc & 0xff) == SQLITE_ERROR) {
      why = "not a store: " + why;
      failure = OpenResult::Damaged;
    } else {
      failure = Verdict(db, rc, why);
    }
    return false;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    int storage = sqlite3_column_type(st, 2);
    if (!key || !type) {
      ++skipped;
      continue;
    }
    std::string k(key, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    std::string_view t(type);
    if (t == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) {
        ++skipped;
        continue;
      }
      rows.insert_or_assign(std::move(k), static_cast<int>(v));
    } else if (t == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      rows.insert_or_assign(std::move(k), static_cast<float>(sqlite3_column_double(st, 2)));
    } else if (t == "float" && storage == SQLITE_NULL) {
      rows.insert_or_assign(std::move(k), std::numeric_limits<float>::quiet_NaN());
    } else if (t == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      std::string v(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
      rows.insert_or_assign(std::move(k), std::move(v));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db);
    failure = Verdict(db, rc, why);
    return false;
  }
  if (skipped > 0) {
    Log::Warn("Store: " + Quote(path_) + " has " + std::to_string(skipped) +
              " unreadable rows; they are ignored and left in the file");
  }
  return true;
}

Store::OpenResult Store::Verdict(sqlite3* db, int rc, std::string& why) {
  lastRc_ = rc;
  if (!IsDamage(rc)) return OpenResult::Failed;
  if (int e = db ? OsErrno(db) : 0) {
    why += std::string(" after a disk error: ") + std::strerror(e);
    lastRc_ = RcOfErrno(e);  // what the disk said, so the opening tries again
    return OpenResult::Failed;
  }
  return OpenResult::Damaged;
}

// Reads the values through a private copy of the file (and of its own journals) when they can't be
// read in place: a folder that can't be written can't hold the index SQLite needs even to read a WAL
// store, and a lock held elsewhere doesn't stop a copy. The file itself is left as it is.
bool Store::ReadCopy(std::string& why) {
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    if (ec) {
      why = ec.message();
      return false;
    }
    TakeRows({});  // nothing to read: every value this run makes is new
    return true;
  }
  const int rc = lastRc_;  // Trouble() tells about the file, not the copy
  Probed with, alone;
  std::string reason;
  const Journals journals = JudgeJournals(with, alone, reason);
  if (journals == Journals::None) with = ProbeCopy(false);
  Probed& used = journals == Journals::Stray ? alone : with;
  lastRc_ = rc;
  if (used.result != OpenResult::Ok) {
    why = used.why;
    return false;
  }
  if (journals == Journals::Stray) {
    Log::Warn("Store: read " + Quote(path_) + " without the journal beside it, which is not its own (" + reason + ")");
  }
  TakeRows(std::move(used.rows));
  return true;
}

// Opens a private copy of the file (with its journal files when `journals`: SQLite replays them into
// the copy as it would into the file) and checks it as an opening would.
Store::Probed Store::ProbeCopy(bool journals) {
  Probed out;
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / "velmo-store-XXXXXX").string();
  if (ec || !::mkdtemp(tmpl.data())) {
    out.why = std::string("no private folder for a copy: ") + (ec ? ec.message() : std::strerror(errno));
    return out;
  }
  const fs::path dir = tmpl;
  const fs::path copy = dir / path_.filename();
  bool ok = fs::copy_file(path_, copy, ec);
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path from = WithSuffix(path_, suffix);
    if (ok && journals && fs::exists(from)) ok = fs::copy_file(from, WithSuffix(copy, suffix), ec);
  }
  sqlite3* db = nullptr;
  if (!ok) {
    out.why = "copying it failed: " + ec.message();
  } else if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.why = sqlite3_errmsg(db);
  } else {
    sqlite3_extended_result_codes(db, 1);
    out.result = Check(db, &out.rows, out.why, &out.marks);
  }
  sqlite3_close(db);
  fs::remove_all(dir, ec);
  return out;
}

namespace {

// Equal values, NaN included.
bool SameRows(const std::map<std::string, Store::Value, std::less<>>& a,
              const std::map<std::string, Store::Value, std::less<>>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    if (x.first != y.first || x.second.index() != y.second.index()) return false;
    if (const float* f = std::get_if<float>(&x.second)) {
      return std::memcmp(f, std::get_if<float>(&y.second), sizeof(float)) == 0;
    }
    return x.second == y.second;
  });
}

}  // namespace

// Whether the journal files beside the file are its own, told from private copies of the file read
// with them and without them (`with`, `alone`; neither is made when there are none). A stray journal (another
// database's, or another store's) would be replayed into the file by SQLite and replace or empty its values.
Store::Journals Store::JudgeJournals(Probed& with, Probed& alone, std::string& reason) {
  std::error_code ec;
  if (!JournalBeside(path_)) return Journals::None;
  if (!fs::exists(path_, ec)) {
    reason = "the file it belonged to is gone";
    return Journals::Stray;
  }
  with = ProbeCopy(true);
  alone = ProbeCopy(false);
  const bool withOk = with.result == OpenResult::Ok, aloneOk = alone.result == OpenResult::Ok;
  if (!withOk && !aloneOk) return Journals::Unknown;  // damage or a failing disk: the opening decides
  if (!withOk) {
    if (with.result != OpenResult::Damaged) return Journals::Unknown;  // a disk error says nothing
    reason = "the file is sound without it, not with it: " + with.why;
    return Journals::Stray;
  }
  // Only together they make sense (a checkpoint or a rollback cut short), or the file is from before
  // the marks and there is nothing else to go by.
  if (!aloneOk || alone.marks.appId != kApplicationId) return Journals::Own;
  if ((with.marks.userVersion >> 16) != (alone.marks.userVersion >> 16)) {
    reason = "it belongs to another store";
    return Journals::Stray;
  }
  if (with.marks.userVersion == alone.marks.userVersion && !SameRows(with.rows, alone.rows)) {
    reason = "it changes values without a commit of this store";
    return Journals::Stray;
  }
  return Journals::Own;
}

// Moves a stray journal out of SQLite's way (never deleted), with the index of a stray WAL.
bool Store::SetJournalsAside(const std::string& reason, std::string& why) {
  DateTime now = LocalClock::Now();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, ".stray-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  std::string moved;
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path from = WithSuffix(path_, suffix);
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    fs::path to = WithSuffix(from, stamp);
    for (int n = 1; fs::exists(to, ec) && n < 10'000; ++n)
      to = WithSuffix(from, (stamp + ("-" + std::to_string(n))).c_str());
    if (!RenameNoReplace(from, to)) {
      why = "a journal beside it is not its own (" + reason + ") and can't be moved away: " + std::strerror(errno);
      lastRc_ = RcOfErrno(errno);
      return false;
    }
    if (std::strcmp(suffix, "-wal") == 0) ::unlink(WithSuffix(path_, "-shm").c_str());  // it indexes that WAL
    moved += (moved.empty() ? "" : ", ") + Quote(to);
  }
  SyncDir(path_.parent_path());
  Log::Error("Store: the journal beside " + Quote(path_) + " is not its own (" + reason + "); moved it to " + moved +
             " and kept the store as it was last written");
  return true;
}

// The set-aside is a move of up to four files, so it is written down first: a kill halfway leaves a
// note naming where they go, and the next attach finishes the move before anything opens the file.
// Without it a fresh store could start beside the damaged file's journal and take it in.
bool Store::SetAside(fs::path& aside, std::string& why) {
  DateTime now = LocalClock::Now();
  char stamp[128];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const fs::path base = WithSuffix(path_, stamp);
  for (int n = 0; n < 10'000; ++n) {
    fs::path candidate = n == 0 ? base : WithSuffix(base, ("-" + std::to_string(n)).c_str());
    std::error_code ec;
    bool taken = false;
    for (const char* suffix : kFileAndJournals) taken = taken || fs::exists(WithSuffix(candidate, suffix), ec);
    if (taken) continue;
    if (!WriteIntent(candidate.filename().string(), why) || !MoveAside(candidate, why)) {
      lastRc_ = RcOfErrno(errno);
      return false;
    }
    ::unlink(IntentFile().c_str());
    SyncDir(path_.parent_path());
    aside = candidate;
    return true;
  }
  why = "no free name next to it";
  lastRc_ = SQLITE_CANTOPEN;
  return false;
}

fs::path Store::IntentFile() const { return WithSuffix(path_, ".setting-aside"); }

// Written whole or not at all: a temporary file, synced, then renamed over.
bool Store::WriteIntent(const std::string& name, std::string& why) {
  const fs::path tmp = WithSuffix(IntentFile(), ".tmp");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size()) && ::fsync(fd) == 0;
  int e = errno;
  if (fd >= 0) ::close(fd);
  ok = ok && ::rename(tmp.c_str(), IntentFile().c_str()) == 0;
  if (!ok) {
    e = errno ? errno : e;
    ::unlink(tmp.c_str());
    why = std::string("can't note the move: ") + std::strerror(e);
    errno = e;
    return false;
  }
  SyncDir(path_.parent_path());
  return true;
}

// Journals first, the file last: should the note ever be lost, the damaged file stays where it is
// (and is set aside again) rather than leave its journal behind for a fresh store.
bool Store::MoveAside(const fs::path& to, std::string& why) {
  for (const char* suffix : {"-wal", "-journal", "", "-shm"}) {
    const fs::path from = WithSuffix(path_, suffix);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;  // never there, or moved before a kill
    if (!RenameNoReplace(from, WithSuffix(to, suffix))) {
      why = "moving " + Quote(from) + " to " + Quote(WithSuffix(to, suffix)) + " failed: " + std::strerror(errno);
      return false;
    }
  }
  SyncDir(path_.parent_path());
  return true;
}

// Finishes a set-aside a kill interrupted (see SetAside). False when it is still unfinished.
bool Store::FinishSetAside(std::string& why) {
  ::unlink(WithSuffix(IntentFile(), ".tmp").c_str());  // a note never completed: nothing was moved
  const std::string name = ReadNote(IntentFile());
  if (name.empty()) return true;
  const std::string prefix = path_.filename().string() + ".damaged-";
  if (name.compare(0, prefix.size(), prefix) != 0 || name.find('/') != std::string::npos) {
    Log::Warn("Store: ignored " + Quote(IntentFile()) + ": it doesn't name a set-aside of this store");
  } else {
    const fs::path to = path_.parent_path() / name;
    if (!MoveAside(to, why)) {
      lastRc_ = RcOfErrno(errno);
      return false;
    }
    Log::Warn("Store: finished moving the damaged " + Quote(path_) + " to " + Quote(to) +
              ", which the last run was stopped in the middle of");
  }
  ::unlink(IntentFile().c_str());
  SyncDir(path_.parent_path());
  return true;
}

void Store::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  mainId_ = {};
  walId_ = {};
}

bool Store::FileReplaced() const {
  auto differs = [](const fs::path& p, const FileId& id) {
    FileId now;
    now.known = StatId(p, now.dev, now.ino);
    return !(now == id);
  };
  if (mainId_.known && differs(path_, mainId_)) return true;
  return walId_.known && differs(WithSuffix(path_, "-wal"), walId_);
}

}  // namespace velmo

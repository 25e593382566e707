// The persistent key-value store: named int, float and string values kept in an SQLite file.
// The in-memory map is the truth every reader sees at once; the file is its durable copy, brought
// up to date by commits on the store's writer thread, so no frame waits on the disk.
// One instance per file; callable from any thread (values under one mutex, file work under another).
//
// Contract:
//  - Durability: SaveAndWait() commits every pending change (sets, deletes, delete-all) in one SQLite
//    transaction on the calling thread (WAL journal, synchronous=FULL: the WAL is fsynced before
//    COMMIT returns); when it returns true they survive a crash, SIGKILL or power loss. Save() only
//    asks: the frame's Tick starts a background commit of everything pending, or, when a commit went
//    out less than kSaveInterval ago, the first Tick after that, so the saves of one frame or of a
//    busy spell share one transaction (the game saves at the moments that matter: a meal's coins, a
//    level's end, an unlock, a reward). Changes no one saved go out at most once every kTickInterval
//    of real time, and at once after SaveInBackground (scene loads, focus loss). A crash may lose
//    what no commit has taken yet: kSaveInterval of saved play at most, kTickInterval of unsaved.
//  - Background commits never wait for a lock another program holds: they give up at once and the
//    next one tries again. SaveAndWait (quit, the driver's save) and Open wait up to kLockWaitMs.
//  - A commit that fails (disk full, file gone, I/O error, a lock) logs one error line per run of
//    failures, keeps every change pending and is retried: by every Save, and by Tick every
//    kRetryInterval. Trouble() says why while it fails, for the notice the player sees.
//  - Open never fails hard. Only a file that is itself damaged or not a store (not a database,
//    another program's tables or mark) is set aside, as "<file>.damaged-YYYYMMDD-HHMMSS" (never
//    deleted or overwritten), for a fresh store. The full integrity check runs only after an unclean
//    shutdown (a journal beside the file); a clean one leaves none. The file is marked as a store
//    (application id) and counts its commits in its header, so a -wal or -journal beside it that is
//    not its own is told apart (on private copies, before SQLite could replay it) and set aside as
//    "<journal>.stray-YYYYMMDD-HHMMSS"; the store is then used as it was last written. A file that
//    can't be written now (full disk, folder not writable, a lock held elsewhere, disk errors) still
//    has its values loaded when it can be read; the store is then Detached: changes stay in memory
//    and every save tries the file again, writing them all once it can.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmo {

enum class StoreState {
  Closed,    // never opened, or closed: values live in memory, nothing is written
  OnDisk,    // backed by the SQLite file at Path()
  Detached,  // the file can't be written now: values live in memory, every save tries it again
};

// Why changes are not reaching the file right now.
enum class StoreTrouble {
  None,  // saves work (or there is nothing to save)
  DiskFull,
  NotWritable,  // a folder or file that can't be written, or can't be created
  Locked,       // another program holds the file's write lock
  DiskError,    // read or write errors, out of memory, anything else
};
const char* Describe(StoreTrouble trouble);  // "the disk is full", ...

class Store {
 public:
  using Value = std::variant<int, float, std::string>;
  static constexpr double kTickInterval = 30.0;  // real seconds between background commits while changes are pending
  static constexpr double kSaveInterval = 15.0;  // real seconds at least between commits the game's saves start
  static constexpr double kRetryInterval = 1.0;  // real seconds between tries while commits fail
  static constexpr int kLockWaitMs = 2000;       // the longest SaveAndWait and Open wait for a lock

  Store() = default;
  ~Store();  // Close(), then the writer thread ends
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The game's store (opened by the app on Paths::StoreFile()).
  static Store& Get();

  // Opens or creates `file` (parent folders created) and loads every value. Closes a store that was
  // open first. True when backed by the file; false when Detached (logged).
  bool Open(const std::filesystem::path& file);
  // Commits pending changes and waits for it (logged if that fails), closes the file and forgets
  // every value.
  void Close();
  StoreState State() const;
  StoreTrouble Trouble() const;  // None once a save (or the opening) reached the file
  std::filesystem::path Path() const;

  // A key stored with another type reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // Each replaces whatever was stored under the key, of any type; visible at once, durable on Save.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::optional<Value> Find(std::string_view key) const;
  std::vector<std::pair<std::string, Value>> All() const;  // sorted by key (bytewise)
  static const char* TypeName(const Value& value);         // "int", "float", "string"

  // See the contract above. Save and SaveInBackground never block on the disk; they answer false
  // when saving is known not to work now (no store open, Detached, the last commit failed) and
  // then start a try in the background; true when the changes are on their way (or none pending).
  bool Save();              // the game's save: committed in the background within kSaveInterval
  bool SaveInBackground();  // a background commit now (scene loads, focus loss)
  bool SaveAndWait();       // true once every pending change is durable; waits up to kLockWaitMs for a lock
  bool Dirty() const;       // changes made since the last save or commit asked for them
  bool Pending() const;     // changes not yet durable in the file (a commit may be on its way)
  void WaitIdle();          // until no background commit is asked for or running (tests, benchmarks)

  // Every frame, with that frame's unscaled real time in seconds (the delta, not the time since
  // start): starts a background commit of pending changes once kTickInterval (kRetryInterval while
  // commits fail) has passed since the last commit attempt.
  void Tick(double realSeconds);

 private:
  using Rows = std::map<std::string, Value, std::less<>>;
  struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool known = false;
    friend bool operator==(const FileId&, const FileId&) = default;
  };
  enum class OpenResult { Ok, Damaged, Failed };
  struct Marks {  // from the file's header
    int appId = 0;
    int userVersion = 0;
  };

  // A change not yet in the file: a value to write, or nullopt to delete; `seq` orders it against
  // the commit that takes it (a later change to the key stays pending).
  struct Change {
    std::optional<Value> value;
    std::uint64_t seq = 0;
  };
  // What one commit writes, taken from the pending changes under the values' mutex.
  struct Batch {
    std::uint64_t seq = 0;  // the changes up to this one
    bool deleteAll = false;
    bool rewriteAll = false;
    std::vector<std::pair<std::string, std::optional<Value>>> changes;
  };

  void Put(std::string_view key, Value value);
  bool PendingLocked() const;  // values' mutex held
  bool KnownFailingLocked() const;
  bool ClosedLocked();  // no store open (said once per run); values' mutex held
  void WakeWriterLocked();
  void WriterLoop();
  bool SaveFile(bool wait);  // file mutex held
  void CloseFile();          // file mutex held
  bool Commit(const Batch& batch, bool wait);
  bool Attach(bool opening, bool wait, std::string& why);
  // Opens path_ for writing and checks it. With `rows`, also reads every value into it; `read` then
  // tells whether that worked, even when the file can't be written (Failed).
  OpenResult OpenFile(Rows* rows, bool& read, bool wait, std::string& why);
  // `full`: the integrity check too, after an unclean shutdown (ProbeCopy always).
  OpenResult Check(sqlite3* db, Rows* rows, std::string& why, Marks* marks = nullptr, bool full = true);
  bool LoadRows(sqlite3* db, Rows& rows, std::string& why, OpenResult& failure);
  OpenResult Verdict(sqlite3* db, int rc, std::string& why);  // damage only when the disk reported no error
  struct Probed {                                             // a private copy of the file, checked
    OpenResult result = OpenResult::Failed;
    std::string why;
    Rows rows;
    Marks marks;
  };
  enum class Journals { None, Own, Stray, Unknown };
  bool ReadCopy(std::string& why);
  Probed ProbeCopy(bool journals);
  Journals JudgeJournals(Probed& with, Probed& alone, std::string& reason);
  bool SetJournalsAside(const std::string& reason, std::string& why);
  void TakeRows(Rows rows);
  bool SetAside(std::filesystem::path& aside, std::string& why);
  std::filesystem::path IntentFile() const;
  bool WriteIntent(const std::string& name, std::string& why);
  bool MoveAside(const std::filesystem::path& to, std::string& why);
  bool FinishSetAside(std::string& why);
  void CloseDb();
  bool FileReplaced() const;
  void FailSave(const std::string& why);

  // Lock order: fileMutex_ before mutex_. The game's calls take mutex_ only, for a moment.
  mutable std::mutex mutex_;  // the values, the pending changes and the writer's requests
  std::mutex fileMutex_;      // the file: the connection and everything below, one commit at a time
  std::atomic<StoreState> state_ = StoreState::Closed;
  std::filesystem::path path_;  // changed only with both mutexes held
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Change, std::less<>> pending_;
  std::uint64_t seq_ = 0;                 // the last change's number
  std::uint64_t deleteAllSeq_ = 0;        // a delete-all not yet in the file (its number), or 0
  std::uint64_t askedSeq_ = 0;            // changes up to this one are asked to be saved
  std::uint64_t committedSeq_ = 0;        // changes up to this one are in the file
  std::atomic<bool> rewriteAll_ = false;  // the file was replaced under us: write the whole map
  std::atomic<bool> failing_ = false;     // the last commit failed (its error is already logged)
  std::atomic<int> lastRc_ = 0;           // SQLite result of the last failed open or commit: Trouble()
  bool loaded_ = false;                   // values_ holds what the file held (or it had nothing to read)
  bool journalsJudged_ = false;           // the journal files beside the file were found its own (or moved)
  int userVersion_ = 0;                   // the file's mark and commit count (see OpenFile)
  bool closedNoticeGiven_ = false;
  double sinceCommit_ = 0;  // real seconds since the last commit attempt
  bool saveDue_ = false;    // a game Save since the last Tick: commit at the next one
  // The writer thread, started with the first background commit.
  std::thread writer_;
  std::condition_variable wake_;  // with mutex_: a commit is asked for, or the store goes
  std::condition_variable idle_;  // with mutex_: the writer has nothing to do
  bool commitWanted_ = false;
  bool committing_ = false;
  bool stopping_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  FileId mainId_;
  FileId walId_;
  FileId loadedId_;  // the file values_ was read from: another one there gets every value written
};

}  // namespace velmo

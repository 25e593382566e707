/*
 * Wraps SQLite's default VFS in one that passes each call through, except the reads, writes, syncs
 * and truncates that the current rule picks to fail. SQLite calls Open for a file, and from then
 * on reaches it through the method table in g, whose functions forward to the real file stored
 * right behind the wrapper's own header. The four operations that can fail ask Hit first; it
 * matches the rule, uses up its counts and records an errno. All of this lives in the single
 * static g, which the constructor resets, so two FaultVfs objects cannot work side by side.
 */
#include "tests/support/FaultVfs.h"

#include <cerrno>
#include <string_view>

#include <gtest/gtest.h>

namespace velmo::test {
namespace {

// The one fault in force. skip is used up before times, and a negative times never runs out.
struct Rule {
  bool active = false;
  FaultVfs::Op op = FaultVfs::Op::Read;
  std::string suffix;
  int rc = SQLITE_IOERR;
  int times = 0;
  int skip = 0;
};

// SQLite keeps pointers to vfs and methods rather than copies, so both must stay at a fixed
// address while they are registered or a file is open.
struct State {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  sqlite3_io_methods methods{};
  Rule rule;
  int injected = 0;
  long long slept = 0;
};
State g;

// What SQLite allocates for each open file: this header, then the default VFS's own file object.
// base has to come first, because SQLite only knows the sqlite3_file at the start and F casts that
// pointer back.
struct File {
  sqlite3_file base;
  const char* name;  // SQLite keeps it valid until xClose
  int lastErrno;     // as the default VFS keeps it for SQLITE_FCNTL_LAST_ERRNO
  // The real file begins right after this header. The room for it exists because the constructor
  // adds the default VFS's szOsFile to sizeof(File).
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// True (and counted) when this call is to fail.
bool Hit(File* f, FaultVfs::Op op) {
  // With op Write, suffix "-wal", times 2 and skip 1, the first write to "game.db-wal" passes and
  // brings skip to 0, the next two fail and bring times to 0, and later ones pass. Writes to
  // "game.db" match nothing and use up neither count.
  Rule& r = g.rule;
  if (!r.active || r.op != op || r.times == 0) return false;
  // SQLite opens some temporary files without a name; they compare as an empty one.
  std::string_view name = f->name ? f->name : "";
  // The length test comes first, since the subtraction would wrap around for a name shorter than
  // the suffix.
  if (name.size() < r.suffix.size() || name.substr(name.size() - r.suffix.size()) != r.suffix) return false;
  if (r.skip > 0) {
    --r.skip;
    return false;
  }
  // A negative times is left as it is, so the rule goes on failing calls until it is replaced or
  // cleared.
  if (r.times > 0) --r.times;
  ++g.injected;
  // The low byte of an extended result code is its primary code: SQLITE_IOERR_READ is 266, and 266
  // & 0xff is 10, SQLITE_IOERR, which gives EIO. Only the SQLITE_FULL family reports a full disk.
  f->lastErrno = (r.rc & 0xff) == SQLITE_FULL ? ENOSPC : EIO;
  return true;
}

using M = sqlite3_io_methods;
// The wrapped file's own method `Member`, with the same arguments.
template <auto Member, class... A>
auto Pass(sqlite3_file* f, A... a) {
  // The method has to get the real file, not the wrapper, because the default VFS reads its own
  // fields behind that pointer.
  sqlite3_file* real = F(f)->real();
  return (real->pMethods->*Member)(real, a...);
}
// The same, unless the rule fails this call.
template <auto Member, class... A>
int PassOrFail(FaultVfs::Op op, sqlite3_file* f, A... a) {
  // On a hit the real method is not called at all, so a failed write or truncate leaves the file
  // as it was.
  return Hit(F(f), op) ? g.rule.rc : Pass<Member>(f, a...);
}

int Close(sqlite3_file* f) { return Pass<&M::xClose>(f); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return PassOrFail<&M::xRead>(FaultVfs::Op::Read, f, buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  return PassOrFail<&M::xWrite>(FaultVfs::Op::Write, f, buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return PassOrFail<&M::xTruncate>(FaultVfs::Op::Truncate, f, size); }
int Sync(sqlite3_file* f, int flags) { return PassOrFail<&M::xSync>(FaultVfs::Op::Sync, f, flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Pass<&M::xFileSize>(f, size); }
int Lock(sqlite3_file* f, int level) { return Pass<&M::xLock>(f, level); }
int Unlock(sqlite3_file* f, int level) { return Pass<&M::xUnlock>(f, level); }
int CheckReserved(sqlite3_file* f, int* out) { return Pass<&M::xCheckReservedLock>(f, out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
  // After an injected failure SQLite gets the errno that goes with it; the real file saw no error
  // and could not tell. With no injected failure on this file, the question goes to the default
  // VFS.
  if (op == SQLITE_FCNTL_LAST_ERRNO && F(f)->lastErrno) {
    *static_cast<int*>(arg) = F(f)->lastErrno;
    return SQLITE_OK;
  }
  return Pass<&M::xFileControl>(f, op, arg);
}
int SectorSize(sqlite3_file* f) { return Pass<&M::xSectorSize>(f); }
int DeviceCharacteristics(sqlite3_file* f) { return Pass<&M::xDeviceCharacteristics>(f); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Pass<&M::xShmMap>(f, page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Pass<&M::xShmLock>(f, offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Pass<&M::xShmBarrier>(f); }
int ShmUnmap(sqlite3_file* f, int del) { return Pass<&M::xShmUnmap>(f, del); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* f = F(file);
  // Set before the real open, so that the header is complete whatever its outcome.
  f->name = name;
  f->lastErrno = 0;
  f->base.pMethods = nullptr;
  int rc = g.real->xOpen(g.real, name, f->real(), flags, outFlags);
  if (f->real()->pMethods) f->base.pMethods = &g.methods;  // xClose is owed only for an opened file
  return rc;
}
// From here on, the VFS-level calls ignore the VFS they are given and pass g.real, so that the
// default one works with its own structure.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g.real->xDelete(g.real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g.real->xAccess(g.real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g.real->xFullPathname(g.real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g.real->xDlOpen(g.real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g.real->xDlError(g.real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g.real->xDlSym(g.real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g.real->xDlClose(g.real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g.real->xRandomness(g.real, n, out); }
int Sleep(sqlite3_vfs*, int us) {
  // Counts the time asked for, not the time the real sleep reports back.
  g.slept += us;
  return g.real->xSleep(g.real, us);
}
int CurrentTime(sqlite3_vfs*, double* out) { return g.real->xCurrentTime(g.real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g.real->xGetLastError(g.real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g.real->xCurrentTimeInt64(g.real, out); }

}  // namespace

FaultVfs::FaultVfs() {
  sqlite3_initialize();
  // Starts the counters at zero and drops a rule left by an earlier FaultVfs.
  g = State{};
  g.real = sqlite3_vfs_find(nullptr);
  // The wrapper offers xCurrentTimeInt64, which a VFS has only from version 2 on.
  if (!g.real || g.real->iVersion < 2) {
    ADD_FAILURE() << "no default SQLite VFS to wrap";
    return;
  }
  // Version 2: shared memory for WAL, but no xFetch, so SQLite never reads through a memory map.
  g.methods = {2,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReserved,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               nullptr,
               nullptr};
  sqlite3_vfs& v = g.vfs;
  v.iVersion = 2;
  // SQLite allocates this many bytes per file, enough for the header and the real file behind it.
  v.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
  v.mxPathname = g.real->mxPathname;
  v.zName = "velmo-test-faults";
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xDlOpen = DlOpen;
  v.xDlError = DlError;
  v.xDlSym = DlSym;
  v.xDlClose = DlClose;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  v.xCurrentTimeInt64 = CurrentTimeInt64;
  if (sqlite3_vfs_register(&g.vfs, 1) != SQLITE_OK) ADD_FAILURE() << "could not register the fault VFS";
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&g.vfs);
  // Removing the default VFS leaves SQLite to choose another by itself, so the wrapped one is made
  // the default again explicitly.
  if (g.real) sqlite3_vfs_register(g.real, 1);
}

void FaultVfs::Fail(Op op, std::string suffix, int rc, int times, int skip) {
  // A new rule starts with fresh counts, but injected() keeps adding up across rules.
  g.rule = Rule{true, op, std::move(suffix), rc, times, skip};
}

void FaultVfs::Clear() { g.rule = Rule{}; }

int FaultVfs::injected() const { return g.injected; }

long long FaultVfs::sleptMicros() const { return g.slept; }

}  // namespace velmo::test

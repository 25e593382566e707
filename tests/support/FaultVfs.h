// A failing disk for SQLite: a VFS over the default one that fails chosen file operations on demand.
// - While a FaultVfs lives it is SQLite's default VFS, so code under test opens its database as usual
//   and meets the fault; the destructor puts the previous default back. One at a time, main thread.
// - Memory-mapped reads are switched off for the files it opens, so every read passes through it.
#pragma once

#include <sqlite3.h>

#include <string>

namespace velmo::test {

class FaultVfs {
 public:
  enum class Op { Read, Write, Sync, Truncate };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // After `skip` more matching calls, the next `times` calls of `op` on a file whose name ends with
  // `suffix` fail with `rc` (times < 0: every one). Replaces the previous rule.
  void Fail(Op op, std::string suffix, int rc, int times = 1, int skip = 0);
  void Clear();
  int injected() const;  // calls failed since construction
  // Microseconds of sleep SQLite asked for since construction: how long its connections waited
  // for locks (its busy handler sleeps through the VFS), counted without timing anything.
  long long sleptMicros() const;

  // What the default VFS reports for an EIO from read(2) (it is turned into SQLITE_CORRUPT for the
  // caller): a failing disk looks like a damaged file.
  static constexpr int kReadEio = SQLITE_IOERR_CORRUPTFS;
};

}  // namespace velmo::test

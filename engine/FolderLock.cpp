/*
 * Opens the folder and puts a non-blocking flock on its descriptor, so a folder held elsewhere is
 * reported at once as Held. The object keeps the descriptor only once the lock is taken.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmo {

FolderLock::~FolderLock() { Release(); }

FolderLock::Result FolderLock::Take(const std::filesystem::path& dir, std::string& why) {
  Release();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return Result::Held;
    why = std::strerror(e);
    return Result::Failed;
  }
  fd_ = fd;
  dir_ = dir;
  return Result::Taken;
}

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
  dir_.clear();
}

}  // namespace velmo

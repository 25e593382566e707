// One running game per data folder: an exclusive advisory lock (flock) on the folder itself.
// - Held while the object lives; the kernel drops it however the process ends, SIGKILL included, so
//   a crash never locks the player out.
// - The folder rather than a file in it: works in a folder that can't be written and leaves nothing
//   behind. Two locks on one folder in one process conflict just as two processes do.
#pragma once

#include <filesystem>
#include <string>

namespace velmo {

class FolderLock {
 public:
  enum class Result {
    Taken,
    Held,    // another holder has it
    Failed,  // the folder can't be opened, or its file system can't lock (why says which)
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Releases what this object held first.
  Result Take(const std::filesystem::path& dir, std::string& why);
  void Release();
  bool held() const { return fd_ >= 0; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  int fd_ = -1;
  std::filesystem::path dir_;
};

}  // namespace velmo

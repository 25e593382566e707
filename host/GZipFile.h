// Whole-file gzip (one member, the codec's default level) and its reverse, on the calling thread or
// on a worker thread of its own.
// - Data moves in blocks of 4096 bytes; after each block the progress callback gets (size of the input
//   file, plain bytes moved so far), and once more (size, size) at the end. When decompressing the
//   second number can pass the first: the first is the size of the compressed file.
// - The output is written beside its place and renamed over it only when the job succeeded: a failed
//   job leaves no partial file, and an existing output file as it was.
// - The asynchronous forms run the job on a new worker (progress calls run there, so a callback that
//   touches the game must hand its work to the main thread) and report the result through `done` on
//   the main thread in a later frame. The worker shares nothing else with the game. A runtime reset
//   or quit stops a running job at its next block, leaving the output as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velmo {

class WorkerJob;

using ProgressDelegate = std::function<void(int64_t fileSize, int64_t processSize)>;

// The progress sink handed to the codec loop.
struct CodeProgress {
  ProgressDelegate m_ProgressDelegate;
  void SetProgressPercent(int64_t fileSize, int64_t processSize) const {
    if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
  }
  void SetProgress(int64_t /*inSize*/, int64_t /*outSize*/) const {}
};

// The job a worker is given.
struct FileChangeInfo {
  std::string inpath;
  std::string outpath;
  ProgressDelegate progressDelegate;
};

struct GZipResult {
  bool ok = false;
  std::string error;  // "" on success; the file or format error otherwise
};

class GZipFile {
 public:
  static constexpr size_t kBlock = 4096;  // bytes per read, write and progress step
  using Completion = std::function<void(const GZipResult&)>;

  // On the calling thread; returns when done. A failure is logged and returned.
  static GZipResult Compress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = {});
  static GZipResult DeCompress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = {});
  // On a new worker thread; return at once. `done` runs on the main thread after the job.
  static void CompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = {},
                            Completion done = {});
  static void DeCompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = {},
                              Completion done = {});

  // The job itself, without logging: safe on any thread. Stops between blocks once `worker` is
  // cancelled ("cancelled", the output as it was).
  static GZipResult Run(const FileChangeInfo& job, bool compress, const WorkerJob* worker = nullptr);
};

}  // namespace velmo

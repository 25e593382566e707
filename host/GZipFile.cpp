/*
 * Compresses a file to gzip or expands one, streaming it through zlib in small blocks.
 * GZipFile::Run opens the input, measures it and picks CompressJob or DecompressJob; both write
 * through a Staged output and must reach its Commit for the result to appear. An earlier return
 * drops the staged file through the destructor. The blocking entry points call Run directly and
 * log a failure, while the asynchronous ones go through StartAsync, which calls Run on a worker
 * and logs in the completion.
 */
#include "host/GZipFile.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/Log.h"
#include "engine/Workers.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

constexpr int kGzipWindow = 15 + 16;      // zlib's window bits plus 16: the gzip wrapper, not zlib's
constexpr size_t kStdioBuffer = 1 << 16;  // fewer system calls under the 4096-byte blocks

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(const std::string& what, const std::string& path, int err) {
  return what + " '" + path + "': " + std::strerror(err);
}

// The output under a name of its own beside its place; renamed over the output only on success.
class Staged {
 public:
  // For outpath "save/a.gz" in process 120, the first name is "save/.a.gz.part-120-0". Staying in
  // the same folder keeps the rename within one file system, and the process id and atomic counter
  // keep concurrent jobs apart, even two for the same output.
  explicit Staged(const std::string& outpath) : out_(outpath) {
    static std::atomic<unsigned> counter{0};
    fs::path p(outpath);
    tmp_ = (p.parent_path() /
            ("." + p.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
               .string();
  }
  // The file is closed before it is removed, and the error_code overload keeps a failed removal
  // from throwing out of a destructor.
  ~Staged() {
    file_.reset();
    if (!committed_ && !tmp_.empty()) {
      std::error_code ec;
      fs::remove(tmp_, ec);
    }
  }
  bool Open(std::string& error) {
    file_.reset(std::fopen(tmp_.c_str(), "wb"));
    if (!file_) return error = ErrnoText("cannot create", out_, errno), false;
    std::setvbuf(file_.get(), nullptr, _IOFBF, kStdioBuffer);
    return true;
  }
  bool Write(const unsigned char* data, size_t n, std::string& error) {
    if (n && std::fwrite(data, 1, n, file_.get()) != n) return error = ErrnoText("cannot write", out_, errno), false;
    return true;
  }
  // Buffered bytes may be written only in fclose, so its result has to be checked, which
  // FileCloser does not do. Releasing the handle first keeps the destructor from closing it again.
  // If the close or the rename fails, committed_ stays false and the destructor removes the staged
  // file.
  bool Commit(std::string& error) {
    std::FILE* f = file_.release();
    if (std::fclose(f) != 0) return error = ErrnoText("cannot write", out_, errno), false;
    std::error_code ec;
    fs::rename(tmp_, out_, ec);
    if (ec) return error = "cannot replace '" + out_ + "': " + ec.message(), false;
    committed_ = true;
    return true;
  }

 private:
  std::string out_;
  std::string tmp_;
  File file_;
  bool committed_ = false;
};

GZipResult Fail(std::string error) { return {false, std::move(error)}; }

GZipResult Cancelled() { return Fail("cancelled"); }

GZipResult CompressJob(std::FILE* in, const FileChangeInfo& job, int64_t fileSize, const CodeProgress& progress,
                       const WorkerJob* worker) {
  Staged out(job.outpath);
  std::string error;
  if (!out.Open(error)) return Fail(error);
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return Fail("the gzip codec could not start");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, deflateEnd);
  unsigned char inBuf[GZipFile::kBlock];
  unsigned char outBuf[GZipFile::kBlock];
  int64_t moved = 0;
  for (bool last = false; !last;) {
    if (worker && worker->cancelled()) return Cancelled();
    const size_t n = std::fread(inBuf, 1, sizeof inBuf, in);
    if (std::ferror(in)) return Fail(ErrnoText("cannot read", job.inpath, errno));
    // A 4096-byte input fills the first read, so last stays false; the second read gives 0 bytes
    // and finishes the stream with no new input. An empty input takes that path at once and still
    // yields a valid gzip member.
    last = n < sizeof inBuf && std::feof(in);
    zs.next_in = inBuf;
    zs.avail_in = static_cast<uInt>(n);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int r = Z_OK;
    // A full outBuf may mean more output is waiting, so deflate runs again. On the last block it
    // must go on to Z_STREAM_END, or the gzip trailer would be missing. Z_BUF_ERROR is no failure
    // here: it only says that no progress was possible.
    do {
      zs.next_out = outBuf;
      zs.avail_out = sizeof outBuf;
      r = deflate(&zs, flush);
      if (r == Z_STREAM_ERROR) return Fail("the gzip codec failed");
      if (!out.Write(outBuf, sizeof outBuf - zs.avail_out, error)) return Fail(error);
    } while (zs.avail_out == 0 || (last && r != Z_STREAM_END));
    moved += static_cast<int64_t>(n);
    if (n) progress.SetProgressPercent(fileSize, moved);
  }
  if (!out.Commit(error)) return Fail(error);
  progress.SetProgressPercent(fileSize, fileSize);
  return {true, ""};
}

GZipResult DecompressJob(std::FILE* in, const FileChangeInfo& job, int64_t fileSize, const CodeProgress& progress,
                         const WorkerJob* worker) {
  Staged out(job.outpath);
  std::string error;
  if (!out.Open(error)) return Fail(error);
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) return Fail("the gzip codec could not start");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
  unsigned char inBuf[GZipFile::kBlock];
  unsigned char outBuf[GZipFile::kBlock];
  int64_t moved = 0;
  bool sawData = false;
  bool ended = false;  // the last member read so far is complete
  for (;;) {
    if (worker && worker->cancelled()) return Cancelled();
    const size_t n = std::fread(inBuf, 1, sizeof inBuf, in);
    if (std::ferror(in)) return Fail(ErrnoText("cannot read", job.inpath, errno));
    if (n == 0) break;
    sawData = true;
    zs.next_in = inBuf;
    zs.avail_in = static_cast<uInt>(n);
    do {
      // Resetting only when more input follows leaves ended true at a complete end of file, which
      // the check after the loop relies on. Bytes after a member are read as the start of another,
      // so trailing padding fails the job.
      if (ended) {  // concatenated members, as the gzip command writes with `cat a.gz b.gz`
        inflateReset(&zs);
        ended = false;
      }
      zs.next_out = outBuf;
      zs.avail_out = sizeof outBuf;
      const uInt before = zs.avail_in;
      const int r = inflate(&zs, Z_NO_FLUSH);
      if (r == Z_NEED_DICT || r == Z_DATA_ERROR || r == Z_MEM_ERROR || r == Z_STREAM_ERROR)
        return Fail("'" + job.inpath + "' is not gzip data: " + (zs.msg ? zs.msg : "damaged stream"));
      const size_t produced = sizeof outBuf - zs.avail_out;
      // This happens when the previous call used up its input and filled outBuf exactly: the loop
      // asks once more, nothing is pending, and the next block is read.
      if (r == Z_BUF_ERROR && produced == 0 && zs.avail_in == before) break;  // no progress: wants input
      if (!out.Write(outBuf, produced, error)) return Fail(error);
      if (produced) {
        moved += static_cast<int64_t>(produced);
        // A 1000-byte input that expands to 6000 bytes reports (1000, 4096), (1000, 6000) and
        // finally (1000, 1000), so the second number can fall at the end.
        progress.SetProgressPercent(fileSize, moved);
      }
      if (r == Z_STREAM_END) ended = true;
    } while (zs.avail_in > 0 || (zs.avail_out == 0 && !ended));
  }
  // An empty input leaves ended false too, so this test comes first to give it its own message.
  if (!sawData) return Fail("'" + job.inpath + "' is not gzip data: the file is empty");
  if (!ended) return Fail("'" + job.inpath + "' is not gzip data: it ends inside a member");
  if (!out.Commit(error)) return Fail(error);
  progress.SetProgressPercent(fileSize, fileSize);
  return {true, ""};
}

// The worker fills the shared result and the completion reads it afterwards. name points at a
// string literal, so it is still valid in that later call.
void StartAsync(FileChangeInfo job, bool compress, GZipFile::Completion done) {
  auto result = std::make_shared<GZipResult>();
  const char* name = compress ? "GZipFile.CompressAsync: " : "GZipFile.DeCompressAsync: ";
  Workers::Run([job = std::move(job), compress,
                result](const WorkerJob& worker) { *result = GZipFile::Run(job, compress, &worker); },
               [result, name, done = std::move(done)] {
                 if (!result->ok) Log::Warn(name + result->error);
                 if (done) done(*result);
               });
}

}  // namespace

GZipResult GZipFile::Run(const FileChangeInfo& job, bool compress, const WorkerJob* worker) {
  File in(std::fopen(job.inpath.c_str(), "rb"));
  if (!in) return Fail(ErrnoText("cannot open", job.inpath, errno));
  std::error_code ec;
  // On POSIX systems fopen can open a directory for reading and only the reads fail, so it is
  // turned away here, before an output is staged.
  if (fs::is_directory(job.inpath, ec)) return Fail(ErrnoText("cannot read", job.inpath, EISDIR));
  std::setvbuf(in.get(), nullptr, _IOFBF, kStdioBuffer);
  const auto size = fs::file_size(job.inpath, ec);
  // An unknown size becomes 0, as for an empty file, so a progress callback that works out a
  // percentage must allow for a zero size.
  const int64_t fileSize = ec ? 0 : static_cast<int64_t>(size);
  const CodeProgress progress{job.progressDelegate};
  return compress ? CompressJob(in.get(), job, fileSize, progress, worker)
                  : DecompressJob(in.get(), job, fileSize, progress, worker);
}

GZipResult GZipFile::Compress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  GZipResult r = Run({inpath, outpath, std::move(progress)}, true);
  if (!r.ok) Log::Warn("GZipFile.Compress: " + r.error);
  return r;
}

GZipResult GZipFile::DeCompress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  GZipResult r = Run({inpath, outpath, std::move(progress)}, false);
  if (!r.ok) Log::Warn("GZipFile.DeCompress: " + r.error);
  return r;
}

void GZipFile::CompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress,
                             Completion done) {
  StartAsync({inpath, outpath, std::move(progress)}, true, std::move(done));
}

void GZipFile::DeCompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress,
                               Completion done) {
  StartAsync({inpath, outpath, std::move(progress)}, false, std::move(done));
}

}  // namespace velmo

// The download and archive module: HTTP gets over libcurl and tar reading over libarchive, built as a
// shared object of its own (velmo_net.so) that the game loads at the first download or bundle. The
// libraries' headers stay in here.
#include <archive.h>
#include <archive_entry.h>
#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "host/NetModule.h"

namespace velmo {

namespace {

struct Sink {
  std::string bytes;
  size_t cap = 0;
  bool over = false;
  const WorkerJob* job = nullptr;
};

size_t Write(char* data, size_t size, size_t n, void* user) {
  auto* s = static_cast<Sink*>(user);
  const size_t len = size * n;
  if (s->bytes.size() + len > s->cap) {
    s->over = true;
    return 0;  // curl stops the transfer with a write error
  }
  s->bytes.append(data, len);
  return len;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<Sink*>(user);
  return s->job && s->job->cancelled() ? 1 : 0;
}

HttpResult Get(const std::string& url, const HttpLimits& lim, const WorkerJob* job) {
  // On the first worker that downloads: curl's set-up is safe to run beside other threads only in a
  // build that says so (Debian's does); the once-flag keeps two workers from running it together.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpResult out;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return out.error = "the download could not start", out;
  Sink sink;
  sink.cap = lim.maxBytes;
  sink.job = job;
  char err[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only the web schemes, before and after redirects: an address from outside never reaches files
  // or other protocols on this machine.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, lim.connectMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, lim.totalMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  const CURLcode rc = curl_easy_perform(c);
  if (sink.over || rc == CURLE_FILESIZE_EXCEEDED)
    return out.error = "larger than " + std::to_string(lim.maxBytes) + " bytes", out;
  if (rc != CURLE_OK) return out.error = *err ? std::string(err) : std::string(curl_easy_strerror(rc)), out;
  out.ok = true;
  out.body = std::move(sink.bytes);
  return out;
}

// libarchive may have no message for a failure.
std::string ErrorOf(archive* a, const char* fallback) {
  const char* m = archive_error_string(a);
  return m ? m : fallback;
}

class ArchiveTar final : public TarReader {
 public:
  ArchiveTar() : a_(archive_read_new(), archive_read_free) {}

  bool Open(const uint8_t* data, size_t size, std::string& why) {
    if (!a_) return why = "out of memory", false;
    archive_read_support_filter_gzip(a_.get());
    archive_read_support_format_tar(a_.get());
    if (archive_read_open_memory(a_.get(), data, size) != ARCHIVE_OK) return why = ErrorOf(a_.get(), "unreadable"), false;
    return true;
  }

  Next NextEntry(Entry& entry, std::string& why) override {
    archive_entry* e = nullptr;
    const int r = archive_read_next_header(a_.get(), &e);
    if (r == ARCHIVE_EOF) return Next::End;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return why = ErrorOf(a_.get(), "unreadable entry"), Next::Error;
    entry.gzip = archive_filter_code(a_.get(), 0) == ARCHIVE_FILTER_GZIP;
    const char* raw = archive_entry_pathname(e);
    entry.hasPath = raw != nullptr;
    entry.path = raw ? raw : "";
    const auto type = archive_entry_filetype(e);
    entry.kind = archive_entry_hardlink(e) || type == AE_IFLNK ? Kind::Link
                 : type == AE_IFDIR                           ? Kind::Folder
                 : type == AE_IFREG                           ? Kind::File
                                                              : Kind::Other;
    return Next::Entry;
  }

  long long Read(char* buf, size_t size, std::string& why) override {
    const la_ssize_t n = archive_read_data(a_.get(), buf, size);
    if (n < 0) why = ErrorOf(a_.get(), "unreadable data");
    return n;
  }

 private:
  std::unique_ptr<archive, int (*)(archive*)> a_;
};

TarReader* OpenTar(const uint8_t* data, size_t size, std::string& why) {
  auto tar = std::make_unique<ArchiveTar>();
  if (!tar->Open(data, size, why)) return nullptr;
  return tar.release();
}

}  // namespace

}  // namespace velmo

extern "C" const velmo::NetModule* velmo_net_table() {
  static const velmo::NetModule table{velmo::NetModule::kVersion, &velmo::Get, &velmo::OpenTar};
  return &table;
}

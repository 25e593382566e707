#include "host/PictureDownload.h"

#include <curl/curl.h>

#include <mutex>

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

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

DownloadResult PictureDownload::Fetch(const std::string& url, const DownloadLimits& lim, const WorkerJob* job) {
  GlobalInit();
  DownloadResult out;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return out.error = "the download could not start", out;
  Sink sink;
  sink.cap = lim.maxBytes;
  sink.job = job;
  char err[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only the web schemes, before and after redirects: an ad's address never reaches files or other
  // protocols on this machine.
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
    return out.error = "the picture is larger than " + std::to_string(lim.maxBytes) + " bytes", out;
  if (rc != CURLE_OK) return out.error = *err ? std::string(err) : std::string(curl_easy_strerror(rc)), out;
  std::string why;
  out.picture = DecodePicture(reinterpret_cast<const uint8_t*>(sink.bytes.data()), sink.bytes.size(), why);
  if (!out.picture) out.error = "not a picture: " + why;
  return out;
}

std::shared_ptr<WorkerJob> PictureDownload::Start(const std::string& url, Done done) {
  GlobalInit();  // on the main thread, before any worker uses curl
  auto result = std::make_shared<DownloadResult>();
  const DownloadLimits lim = limits;
  return Workers::Run([url, lim, result](const WorkerJob& job) { *result = Fetch(url, lim, &job); },
                      [result, done = std::move(done)] {
                        if (done) done(std::move(*result));
                      });
}

}  // namespace velmo

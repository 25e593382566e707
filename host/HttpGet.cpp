#include "host/HttpGet.h"

#include <curl/curl.h>

#include <memory>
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

}  // namespace

void HttpInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult HttpGet(const std::string& url, const HttpLimits& lim, const WorkerJob* job) {
  HttpInit();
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

}  // namespace velmo

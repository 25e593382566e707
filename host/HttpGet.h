// One GET over http or https with libcurl, on the calling thread (a worker): the schemes are limited
// to the web ones before and after redirects, with a time to connect, a time in all and a cap on the
// bytes received (the transfer stops as soon as it passes it). Stops early when `job` is cancelled.
// - libcurl is the download module's (host/NetModule.h), loaded with the first get; without the
//   module every get fails, and the module's loader logs why, once.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Workers.h"

namespace velmo {

struct HttpLimits {
  long connectMs = 10000;
  long totalMs = 30000;
  size_t maxBytes = size_t{16} << 20;
};

struct HttpResult {
  bool ok = false;
  std::string body;
  std::string error;
};

HttpResult HttpGet(const std::string& url, const HttpLimits& limits, const WorkerJob* job);

}  // namespace velmo

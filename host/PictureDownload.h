// Downloads of the pictures a native ad names, on worker threads, decoded there and handed to the
// main thread.
// - http and https only, redirects included; 10 s to connect, 30 s in all; at most kMaxBytes received
//   (the transfer stops when it passes the cap); PNG or JPEG within the host pictures' decode limits.
// - Start returns the job: Cancel it and its completion never runs (a closed view cancels its own).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Workers.h"
#include "host/HostPicture.h"
#include "host/HttpGet.h"

namespace velmo {

using DownloadLimits = HttpLimits;

struct DownloadResult {
  std::optional<Picture> picture;
  std::string error;  // set when there is no picture: the network, protocol or decode error
};

class PictureDownload {
 public:
  static inline DownloadLimits limits;  // tests shorten the times
  using Done = std::function<void(DownloadResult)>;
  // Starts the download; `done` runs on the main thread unless the job is cancelled first.
  static std::shared_ptr<WorkerJob> Start(const std::string& url, Done done);
  // The download itself, on the calling thread; stops early when `job` is cancelled.
  static DownloadResult Fetch(const std::string& url, const DownloadLimits& limits, const WorkerJob* job);
};

}  // namespace velmo

/*
 * Downloads and decodes a picture on a worker, then gives the completion either the picture or an
 * error text.
 */
#include "host/PictureDownload.h"

#include "host/HttpGet.h"

namespace velmo {

DownloadResult PictureDownload::Fetch(const std::string& url, const DownloadLimits& lim, const WorkerJob* job) {
  DownloadResult out;
  HttpResult got = HttpGet(url, {lim.connectMs, lim.totalMs, lim.maxBytes}, job);
  // Depends on the wording of HttpGet's size error: "larger than 500 bytes" becomes "the picture
  // is larger than 500 bytes".
  if (!got.ok) return out.error = got.error.starts_with("larger than") ? "the picture is " + got.error : got.error, out;
  std::string why;
  out.picture = DecodePicture(reinterpret_cast<const uint8_t*>(got.body.data()), got.body.size(), why);
  if (!out.picture) out.error = "not a picture: " + why;
  return out;
}

std::shared_ptr<WorkerJob> PictureDownload::Start(const std::string& url, Done done) {
  auto result = std::make_shared<DownloadResult>();
  // Copied before the job starts, so later changes to the static limits do not reach it.
  const DownloadLimits lim = limits;
  return Workers::Run([url, lim, result](const WorkerJob& job) { *result = Fetch(url, lim, &job); },
                      [result, done = std::move(done)] {
                        if (done) done(std::move(*result));
                      });
}

}  // namespace velmo

#include "host/HttpGet.h"

#include "engine/Module.h"
#include "host/NetModule.h"

namespace velmo {

const NetModule* NetModuleTable() {
  return Module::Get<NetModule>("velmo_net", "downloads fail and asset bundles are not read");
}

HttpResult HttpGet(const std::string& url, const HttpLimits& lim, const WorkerJob* job) {
  if (const NetModule* net = NetModuleTable()) return net->get(url, lim, job);
  HttpResult out;
  out.error = "downloads cannot run here (the download and archive module could not be loaded)";
  return out;
}

}  // namespace velmo

#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <string>

#include "app/FramePacer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace velmo {
namespace {

std::atomic<int> gStopSignal{0};

extern "C" void OnStopSignal(int sig) { gStopSignal.store(sig); }

// Installs the stop handlers for the length of the run and puts the old ones back after.
class StopSignals {
 public:
  StopSignals() {
    gStopSignal.store(0);
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldInt_ = {};
  struct sigaction oldTerm_ = {};
};

}  // namespace

int HeadlessRunner::Run(std::optional<int> maxFrames) {
  StopSignals signals;
  Runtime& rt = Runtime::Get();
  FramePacer pacer;
  double dt = Time::FrameStep();  // the first frame counts as one whole step
  for (int frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    if (gStopSignal.load() != 0 || rt.quitRequested()) break;
    rt.Frame(dt);
    dt = pacer.Wait();
  }
  if (int sig = gStopSignal.load()) Log::Info(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
  rt.Quit();
  return 0;
}

}  // namespace velmo

#include "host/LoadFromFileExample.h"

#include <sstream>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/HttpGet.h"

namespace velmo {

void LoadFromFileExample::Describe(ClassBuilder<LoadFromFileExample>& c) {
  c.VELMO_FIELD(sceneName).VELMO_FIELD(LodingImage).VELMO_MEMBER(PathArr);
}

void LoadFromFileExample::Start() {
  Log::Info("加载AB包");
  Handle<LoadFromFileExample> self(this);
  ClientIdeSystem::Control(ClientIde::ABPath, StringListCallback([self](const std::vector<std::string>& paths) {
                             if (LoadFromFileExample* l = self.get()) l->OnPaths(paths);
                           }));
}

void LoadFromFileExample::OnDestroy() {
  if (job_) job_->Cancel();
}

void LoadFromFileExample::OnPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  PathArr = paths;
  StartCoroutine(Loader(), "Loader");
}

Task LoadFromFileExample::Fill(int n, int count) {
  const float target = static_cast<float>(n) / static_cast<float>(count);
  std::ostringstream line;
  line << n << " " << count << " " << target;
  Log::Info(line.str());
  float value = 0;
  while (value <= target) {
    value += 0.05f;
    if (Image* bar = LodingImage.get()) bar->setFillAmount(value);
    co_await WaitForSeconds{0.01};  // game time
  }
}

Task LoadFromFileExample::Loader() {
  // Our cache is a folder, ready at once; the wait keeps the frame the loader starts in.
  co_await NextFrame{};
  const std::vector<std::string> paths = PathArr;
  const int count = static_cast<int>(paths.size());
  for (int i = 0; i < count; ++i) {
    StartCoroutine(Fill(i + 1, count));
    const std::string& path = paths[static_cast<size_t>(i)];
    if (path.empty()) continue;
    auto result = std::make_shared<BundleLoad>();
    const BundleLimits lim = limits;
    // Waits for the completion on the main thread, not the thread's own flag: the frame a load ends
    // in is then the frame Workers hands it out in, which a replay of the run repeats.
    auto arrived = std::make_shared<bool>(false);
    job_ = Workers::Run([path, lim, result](const WorkerJob& job) { *result = LoadBundle(path, lim, &job); },
                        [arrived] { *arrived = true; });
    WaitUntil loaded{[arrived] { return *arrived; }};
    co_await loaded;
    job_.reset();
    if (!result->files) {
      Log::Error("asset bundle '" + Log::Cut(path) + "': " + Log::Cut(result->error, 1024));
      co_return;
    }
    AssetMounts::Mount(path, std::move(*result->files));
  }
  Log::Info("AB包加载完成");
  if (!sceneName.empty()) SceneManager::Get().LoadScene(sceneName);
  else Log::Warn("LoadFromFileExample on '" + go().Path() + "': no sceneName to load");
}

}  // namespace velmo

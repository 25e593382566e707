// Loads the asset bundles the host names before its scene goes on: asks the host for the paths
// ("onAbPath"), loads them one after another (each on a worker, mounted on the main thread) while a
// fill bar shows the turn, then loads `sceneName`.
// - A path is a local file or an http(s) address (downloaded once into the cache folder); an empty
//   path is skipped and still counts.
// - A bundle that fails ends the loading with the error logged: the bar keeps its fill and the scene
//   stays. Destroying the object cancels the load in progress.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/Workers.h"
#include "engine/ui/Image.h"
#include "host/AssetBundle.h"

namespace velmo {

class LoadFromFileExample : public Behaviour {
  VELMO_CLASS(LoadFromFileExample)
 public:
  static inline BundleLimits limits;  // tests lower the caps

  std::vector<std::string> PathArr;  // set by the host's answer
  std::string sceneName;             // set in the scene
  Handle<Image> LodingImage;         // the bar: its fill amount, 0 to 1

  void Start() override;
  void OnDestroy() override;
  // The host's paths answer (callAbPath).
  void OnPaths(const std::vector<std::string>& paths);

 private:
  Task Loader();
  Task Fill(int n, int count);
  std::shared_ptr<WorkerJob> job_;
};

}  // namespace velmo

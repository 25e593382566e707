#include "app/Boot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/demo/DemoClasses.h"
#include "burger/BurgerClasses.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/UiClasses.h"
#include "host/DesktopHost.h"
#include "host/HostClasses.h"
#include "hub/HubClasses.h"
#include "i18n/I18nClasses.h"
#include "i18n/LanguageManager.h"

namespace velmo {

void RegisterAllClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterUiClasses();  // UI, world and audio components, and the input and pointer systems
  RegisterAnimationClasses();
  RegisterHostClasses();
  RegisterI18nClasses();
  RegisterHubClasses();
  RegisterDemoClasses();
  RegisterBurgerClasses();
}

void Boot(const Options& options) {
  // Classes first: registering a class-wide field takes its value as the start value the runtime
  // reset puts back, so nothing may have changed one yet.
  RegisterAllClasses();
  // The data folder first: the log and the store both live under it.
  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  Log::OpenFile(Paths::LogFile());
  if (!options.assets.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec))
      Log::Warn("--assets: '" + options.assets + "' is not a folder; scenes will not be found there");
    Resources::SetRoot(options.assets);
  }
  Store::Get().Open(Paths::StoreFile());
  if (options.seed) Random::Seed(*options.seed);
  if (!options.lang.empty()) LanguageManager::languageOverride = LanguageFromFlag(options.lang);
  if (!options.hostConfig.empty()) DesktopHost::Get().LoadConfig(options.hostConfig);
  // The driver answers rewarded videos only when told to (host send / host video).
  if (options.drive) DesktopHost::Get().SetVideoPolicy(VideoPolicy::Manual);
  DesktopHost::Get().Install();
  Log::Info("velmo starting: data in " + Paths::DataDir().string() + ", assets in " + Resources::Root() +
            ", seed " + std::to_string(Random::CurrentSeed()));
}

bool LoadFirstScene(const Options& options) {
  const std::string name = options.scene.empty() ? kFirstScene : options.scene;
  if (SceneManager::Get().LoadSceneNow(name)) return true;
  Log::Error("the first scene '" + name + "' could not be loaded");
  return false;
}

void Shutdown() {
  // Scenes go while the object table still exists; left to static destruction, the order of the
  // runtime's singletons would decide whether their objects outlive it.
  Runtime::Get().Reset();
  Store::Get().Close();
  Log::CloseFile();
}

}  // namespace velmo

#include "app/Boot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/Actions.h"
#include "app/StoreNotice.h"
#include "app/demo/DemoModule.h"
#include "burger/BurgerClasses.h"
#include "cafe/CafeModule.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/render/DrawList.h"
#include "host/DesktopHost.h"
#include "hub/HubModule.h"
#include "i18n/LanguageManager.h"

namespace velmo {
namespace {

FolderLock& DataFolderLock() {
  static FolderLock lock;
  return lock;
}

}  // namespace

void RegisterAllClasses() {
  RegisterHubModule();  // with the i18n, host and engine modules below it
  RegisterDemoModule();
  RegisterBurgerClasses();
  RegisterCafeClasses();
}

bool Boot(const Options& options, std::string* inUse) {
  // Classes first: registering a class-wide field takes its value as the start value the runtime
  // reset puts back, so nothing may have changed one yet.
  RegisterAllClasses();
  // The data folder first: the log and the store both live under it.
  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  // Two games on one store would each write over what the other saved: the second one stops here.
  const std::filesystem::path folder = Paths::StoreFile().parent_path();
  std::string why;
  switch (DataFolderLock().Take(folder, why)) {
    case FolderLock::Result::Taken: break;
    case FolderLock::Result::Held:
      if (inUse) {
        *inUse = "Velmo is already running with the data folder \"" + folder.string() +
                 "\". Close that copy first, or give this one another folder with --data-dir.";
      }
      return false;
    case FolderLock::Result::Failed:
      // Not a reason to refuse the player; noted once the log is open.
      break;
  }
  Log::OpenFile(Paths::LogFile());
  if (!why.empty()) {
    Log::Warn("can't lock the data folder " + folder.string() + " (" + why +
              "); a second copy of the game on it would not be noticed");
  }
  if (!options.assets.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec))
      Log::Warn("--assets: '" + options.assets + "' is not a folder; scenes will not be found there");
    Resources::SetRoot(options.assets);
  }
  Store::Get().Open(Paths::StoreFile());
  SetDrawOverlay(AddStoreNotice);  // while progress can't be saved, the player sees it
  if (options.seed) Random::Seed(*options.seed);
  if (!options.lang.empty()) LanguageManager::languageOverride = LanguageFromFlag(options.lang);
  if (!options.hostConfig.empty()) DesktopHost::Get().LoadConfig(options.hostConfig);
  // The driver answers rewarded videos only when told to (host send / host video).
  if (options.drive) DesktopHost::Get().SetVideoPolicy(VideoPolicy::Manual);
  DesktopHost::Get().Install();
  Log::Info("velmo starting: data in " + Paths::DataDir().string() + ", assets in " + Resources::Root() + ", seed " +
            std::to_string(Random::CurrentSeed()));
  return true;
}

bool LoadFirstScene(const Options& options) {
  const std::string name = options.scene.empty() ? kFirstScene : options.scene;
  std::string err;
  if (act::Run(nlohmann::json::array({"first-scene", name}), err)) return true;
  Log::Error("the first scene '" + name + "' could not be loaded");
  return false;
}

void Shutdown() {
  // Scenes go while the object table still exists; left to static destruction, the order of the
  // runtime's singletons would decide whether their objects outlive it.
  Runtime::Get().Reset();
  Store::Get().Close();
  Log::CloseFile();
  DataFolderLock().Release();
}

}  // namespace velmo

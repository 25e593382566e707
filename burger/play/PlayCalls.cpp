#include "burger/play/PlayCalls.h"

#include <string>

#include "burger/BurgerClasses.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace velmo {

bool CallPlayOperation(std::string_view path, std::string_view className, std::string_view method,
                       std::string_view who) {
  GameObject* g = FindInScenes(path);
  if (!g) {
    Log::Warn(std::string(who) + ": no object \"" + std::string(path) + "\" for " + std::string(className) + "." +
              std::string(method));
    return false;
  }
  for (Component* c : g->GetComponents<Component>()) {
    if (c->ClassName() != className) continue;
    std::string err;
    if (Registry::Get().Call(*c, method, ArgValue{}, err)) return true;
    Log::Warn(std::string(who) + ": " + std::string(className) + "." + std::string(method) + " failed: " + err);
    return false;
  }
  Log::Warn(std::string(who) + ": \"" + g->Path() + "\" has no " + std::string(className) + " for " +
            std::string(method));
  return false;
}

}  // namespace velmo

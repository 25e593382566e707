// Registration of the burger game's classes, and the scene look-up they share.
// - RegisterBurgerClasses() adds every burger behaviour to the registry (fields the scenes set,
//   run-time members for the driver, class-wide fields, bindable operations). Called once at boot.
// - FindInScenes resolves the object paths the burger code names ("MainMenu/AnimationHolder/BG"):
//   the first step matches an object of that name anywhere in the loaded scenes, inactive ones
//   included (pop-ups sit disabled until shown), and the rest is a path below it.
#pragma once
#include <string_view>

namespace velmo {

class GameObject;

void RegisterBurgerClasses();

// First object in hierarchy order whose path ends in `path` as described above; null if none.
GameObject* FindInScenes(std::string_view path);
// The same, logging one warning naming `who` and the path when nothing is found.
GameObject* FindInScenesOrWarn(std::string_view path, std::string_view who);

}  // namespace velmo

#include "burger/menus/IntroLoading.h"

#include "engine/SceneManager.h"

namespace velmo {

void IntroLoading::LoadSpashScreen() { SceneManager::Get().LoadScene("Splash"); }

}  // namespace velmo

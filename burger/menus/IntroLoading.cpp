/*
 * Loads the splash scene through an operation registered by name, so scene bindings can call it.
 */
#include "burger/menus/IntroLoading.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"

namespace velmo {

void IntroLoading::Describe(ClassBuilder<IntroLoading>& c) { c.VELMO_OP(LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { SceneManager::Get().LoadScene("Splash"); }

}  // namespace velmo

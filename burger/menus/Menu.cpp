/*
 * Opens and closes one screen from a single place, SetIsOpen, which keeps three things in step:
 * the local flag, the canvas group's pointer blocking and the animator's bool. Reading goes to the
 * animator first and falls back to the flag.
 */
#include "burger/menus/Menu.h"

#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/ui/CanvasGroup.h"

namespace velmo {

void Menu::Describe(ClassBuilder<Menu>& c) {
  c.VELMO_FIELD(_animtor)
      .getter("IsOpen", [](const Menu& m) { return m.IsOpen(); })
      .VELMO_OP(ResetObject)
      .VELMO_OP(DisableObject);
}

Animator* Menu::Anim() {
  if (!_animtor) _animtor = go().GetComponent<Animator>();
  return _animtor.get();
}

void Menu::Awake() {
  if (go().hasRect()) {
    go().setOffsetMin({0, 0});
    go().setOffsetMax({0, 0});
  }
  if (!Anim()) Log::Warn("Menu: \"" + go().Path() + "\" has no Animator; it opens and closes without animation");
}

bool Menu::IsOpen() const {
  // Being const, this cannot fill the cached handle as Anim() does, so it looks the animator up
  // again while the handle is empty.
  if (const Animator* a = _animtor.get()) return a->GetBool("IsOpen");
  if (const Animator* a = go().GetComponent<Animator>()) return a->GetBool("IsOpen");
  return isOpen_;
}

void Menu::OnEnable() { BlockPointer(true); }

void Menu::BlockPointer(bool on) {
  if (CanvasGroup* g = go().GetComponent<CanvasGroup>()) g->setBlocksRaycasts(on);
}

void Menu::SetIsOpen(bool open) {
  isOpen_ = open;
  BlockPointer(open);
  if (Animator* a = Anim()) a->SetBool("IsOpen", open);
}

void Menu::ResetObject() { go().SetActive(false); }

void Menu::DisableObject(std::string name) {
  GameObject* g = FindInScenes(name);
  if (g && g->activeSelf()) g->SetActive(false);
}

}  // namespace velmo

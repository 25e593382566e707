// The base of every hub panel: the pop-in, the fade-out, the buttons' pop-ins and the safe-area inset.
// - A panel is the root of a "UI/<ClassName>" template, made and destroyed by UIManager only.
// - Created (Awake): finds or adds the transparency groups and asks the host for the safe-area size.
//   First frame active (Start): Init, then ButtonsAnime, once in its life.
// - The pop-in runs in real time; the fade-out moves and shrinks in real time but fades and ends in
//   game time, so under a time scale of 0 a hiding panel waits before it is destroyed.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/ui/CanvasGroup.h"

namespace velmo {

class BasePanel : public Behaviour {
 public:
  // Created: made by UIManager, not yet shown (or made hidden by GetPanel). Shown: after ShowPanel.
  // Hiding: after HidePanel, until the fade-out ends. Hidden: the fade-out ended (destroyed soon).
  enum class PanelState { Created, Shown, Hiding, Hidden };

  bool OpenButtnAnime = false;
  float fadeTime = 1;                // seconds of game time, each button's pop-in
  Handle<GameObject> rectTransform;  // from the template; not used by the base
  Handle<GameObject> formTransForm;  // the visible form: scaled, moved and inset
  bool IsPortrait = false;
  std::vector<Handle<GameObject>> buttons;
  Handle<CanvasGroup> canvasGroup;       // the first child's group (found or added when created)
  Handle<CanvasGroup> panelCanvasGroup;  // the panel object's own group
  int hight = 0;                         // last safe-area size applied in portrait
  int width = 0;                         // last safe-area size applied in landscape
  std::function<void()> hideCellBack;    // called once the fade-out has finished

  PanelState state = PanelState::Created;
  bool initDone = false;  // Init has run (once in the panel's life)

  virtual void Init() = 0;
  // Makes the panel visible; the base pops it in.
  virtual void ShowPanel();
  // Fades it out, then `callback` (UIManager's: destroy and forget the panel).
  virtual void HidePanel(std::function<void()> callback);

  void PanelFadeIn();
  void PanelFadeOut();
  void TakePointer(bool on);  // whether the panel takes taps (false while it hides)
  // The channel answer's inset (held to 0..kSafeSizeMax), by IsPortrait: top (portrait) or both sides
  // (landscape). 0: full size.
  void ApplySafeArea(int safeSize);

  void Awake() override;
  void Start() override;  // the first-activation step
  bool WantsUpdate() const override { return false; }

  // The base's fields on a concrete panel class (each panel's describe function starts with it).
  template <class T>
  static ClassBuilder<T>& RegisterBase(ClassBuilder<T>& b) {
    return b.field("OpenButtnAnime", &BasePanel::OpenButtnAnime)
        .field("fadeTime", &BasePanel::fadeTime)
        .field("rectTransform", &BasePanel::rectTransform)
        .field("formTransForm", &BasePanel::formTransForm)
        .field("IsPortrait", &BasePanel::IsPortrait)
        .field("buttons", &BasePanel::buttons)
        .member("canvasGroup", &BasePanel::canvasGroup)
        .member("panelCanvasGroup", &BasePanel::panelCanvasGroup)
        .member("hight", &BasePanel::hight)
        .member("width", &BasePanel::width)
        .getter("state", [](const T& p) { return static_cast<int>(p.state); })
        .member("initDone", &BasePanel::initDone);
  }

 protected:
  void ButtonsAnime();
};

}  // namespace velmo

#include "hub/panels/BasePanel.h"

#include "engine/Log.h"
#include "engine/Tween.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/SafeArea.h"

namespace velmo {

namespace {
// The press animation the buttons get after their pop-in; added by name so the base does not depend
// on the button-animation class.
constexpr const char* kPressAnimation = "ButtonAnime";
}  // namespace

void BasePanel::Awake() {
  GameObject& self = go();
  auto* own = self.GetComponent<CanvasGroup>();
  if (!own) own = self.AddComponent<CanvasGroup>();
  panelCanvasGroup = own;
  if (GameObject* first = self.GetChild(0)) {
    auto* group = first->GetComponent<CanvasGroup>();
    if (!group) group = first->AddComponent<CanvasGroup>();
    canvasGroup = group;
  } else {
    Log::Warn("BasePanel '" + self.name + "' has no child for its content group; only its own group fades");
  }
  // The answer may come after the panel is gone: the handle drops it then.
  Handle<BasePanel> me(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([me](const ChannelObj& c) {
                             if (BasePanel* p = me.get()) p->ApplySafeArea(c.safeSize);
                           }));
}

void BasePanel::Start() {
  if (initDone) return;
  initDone = true;
  Init();
  ButtonsAnime();
}

void BasePanel::ApplySafeArea(int safeSize) {
  const int s = ClampSafeSize(safeSize, "BasePanel '" + go().name + "'");
  GameObject* form = formTransForm.get();
  (IsPortrait ? hight : width) = s;
  ApplySafeAreaInset(form, IsPortrait, s);
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

void BasePanel::HidePanel(std::function<void()> callback) {
  PanelFadeOut();
  hideCellBack = std::move(callback);
}

// A hiding panel lets taps through at once: it moves and fades away while what lies below shows.
void BasePanel::TakePointer(bool on) {
  if (CanvasGroup* g = canvasGroup.get()) g->setBlocksRaycasts(on);
  if (CanvasGroup* g = panelCanvasGroup.get()) g->setBlocksRaycasts(on);
}

void BasePanel::PanelFadeIn() {
  go().SetActive(true);
  state = PanelState::Shown;
  TakePointer(true);
  if (CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
  if (CanvasGroup* g = panelCanvasGroup.get()) g->setAlpha(0);
  GameObject* form = formTransForm.get();
  if (form) {
    form->setLocalPosition({0, 0, 0});
    // Real time throughout: a panel opened over a paused game still pops in.
    Tweens::Scale(form, 1.5f, 0.2f).SetUpdate(true);
    Tweens::Scale(form, 0.8f, 0.15f).SetUpdate(true);
    Tweens::Scale(form, 1.0f, 0.1f).SetUpdate(true);
  }
  if (CanvasGroup* g = canvasGroup.get()) Tweens::Fade(g, 1, 0.3f).SetUpdate(true);
  if (CanvasGroup* g = panelCanvasGroup.get()) Tweens::Fade(g, 1, 0.3f).SetUpdate(true);
  if (form) {
    Tweens::NewSequence()
        .Append(Tweens::Scale(form, 1.5f, 0.1f))
        .Append(Tweens::Scale(form, 0.8f, 0.12f))
        .Append(Tweens::Scale(form, 1.0f, 0.1f))
        .SetTarget(form)
        .SetUpdate(true);
  }
}

void BasePanel::PanelFadeOut() {
  state = PanelState::Hiding;
  TakePointer(false);
  if (CanvasGroup* g = canvasGroup.get()) g->setAlpha(1);
  if (GameObject* form = formTransForm.get()) {
    form->setLocalPosition({0, 0, 0});
    Tweens::LocalMoveY(form, -1100, 0.5f).SetEase(Ease::OutQuint).SetUpdate(true);  // real time
    form->setLocalScale({1, 1, 1});
    Tweens::Scale(form, 0.0f, 0.3f).SetUpdate(true);  // real time
  }
  // Game time: under a time scale of 0 the panel stays, faded in, until the game runs again.
  Handle<BasePanel> me(this);
  auto finish = [me] {
    BasePanel* p = me.get();
    if (!p) return;
    p->go().SetActive(false);
    p->state = PanelState::Hidden;
    if (p->hideCellBack) {
      auto cb = p->hideCellBack;  // the callback may destroy the panel; keep a copy alive
      cb();
    }
  };
  Sequence s = Tweens::NewSequence();
  if (CanvasGroup* g = canvasGroup.get()) s.Append(Tweens::Fade(g, 0, 0.5f));
  if (CanvasGroup* g = panelCanvasGroup.get()) {
    if (canvasGroup) s.Join(Tweens::Fade(g, 0, 0.5f));
    else s.Append(Tweens::Fade(g, 0, 0.5f));
  } else {
    s.AppendInterval(0.5f);
  }
  s.SetTarget(this).OnComplete(finish);
}

void BasePanel::ButtonsAnime() {
  if (buttons.empty() || !OpenButtnAnime) return;
  for (auto& b : buttons)
    if (GameObject* g = b.get()) g->setLocalScale({0, 0, 0});
  for (auto& b : buttons) {
    GameObject* g = b.get();
    if (!g) continue;
    Handle<GameObject> h(g);
    Tweens::Scale(g, 1.0f, fadeTime).SetEase(Ease::OutBounce).OnComplete([h] {  // game time
      GameObject* btn = h.get();
      if (btn && !btn->GetComponent(kPressAnimation)) btn->AddComponent(kPressAnimation);
    });
  }
}

}  // namespace velmo

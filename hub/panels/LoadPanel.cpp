#include "hub/panels/LoadPanel.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "hub/LoadBar.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void LoadPanel::ShowPanel() {
  go().SetActive(true);
  state = PanelState::Shown;
  ResetLoadBar(slider.get(), bgImg.get(), fillImg.get(), loadText.get());
}

void LoadPanel::GoMain(std::function<void()> action) {
  if (runs > 0) {
    Log::Info("LoadPanel: a new loading run replaces the one under way");
    StopCoroutine("LoadBar");
    if (Slider* s = slider.get()) Tweens::Kill(s);
    if (Text* t = loadText.get()) Tweens::Kill(t);
  }
  const int run = ++runs;
  loadTicket = SceneManager::Get().TakeLoadTicket();
  AdShow::AdLoad();
  Handle<LoadPanel> me(this);
  ClientIdeSystem::Control(
      ClientIde::Img, kImageIndex, ImageCallback([me, run, action = std::move(action)](const SpriteRef& picture) {
        LoadPanel* p = me.get();
        if (!p || p->runs != run || picture.empty()) return;  // no picture: the screen stays black
        if (Image* bg = p->bgImg.get()) {
          bg->setSprite(picture);
          bg->setColor({1, 1, 1, 1});
        }
        p->barStarted = true;
        p->StartCoroutine(RunLoadBar(p->slider, p->bgImg, p->fillImg, p->loadText, p->loadSpeed,
                                     [me, run, action] {
                                       LoadPanel* q = me.get();
                                       if (!q || q->runs != run) return;
                                       if (action) SceneManager::Get().LoadAsOf(q->loadTicket, action);
                                       UIManager::Instance().HidePanel<LoadPanel>();
                                       AdShow::AdLoadEnd();
                                     }),
                          "LoadBar");
      }));
}

}  // namespace velmo

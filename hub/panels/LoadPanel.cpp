/*
 * Shows the loading screen and runs its bar, then performs the load and hides itself. GoMain
 * numbers each run and requests a background picture; the first picture to arrive starts the bar,
 * and the bar's end runs the action. Callbacks carry their run number, so those of a replaced run
 * do nothing.
 */
#include "hub/panels/LoadPanel.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/CustomImage.h"
#include "hub/LoadBar.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void LoadPanel::Describe(ClassBuilder<LoadPanel>& c) { DescribeLoadBar(RegisterBase(c)); }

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
  // The bar starts with the first picture, the default one included; a late host picture replaces it.
  RequestCustomImage(*this, kImageIndex, [me, run, action = std::move(action)](const SpriteRef& picture, bool first) {
    LoadPanel* p = me.get();
    // If GoMain is called again while run 1 waits for its picture, runs becomes 2; the picture for
    // run 1 then stops here and its action is never run.
    if (!p || p->runs != run) return;  // a newer run took the panel over
    if (Image* bg = p->bgImg.get(); bg && !picture.empty()) {
      bg->setSprite(picture);
      bg->setColor({1, 1, 1, 1});
    }
    // Later pictures only change the background; going on would start a second bar in the same
    // run.
    if (!first) return;
    p->barStarted = true;
    p->StartCoroutine(RunLoadBar(p->slider, p->bgImg, p->fillImg, p->loadText, p->loadSpeed,
                                 [me, run, action] {
                                   LoadPanel* q = me.get();
                                   if (!q || q->runs != run) return;
                                   // The run check above ensures that loadTicket is still the one
                                   // taken for this run.
                                   if (action) SceneManager::Get().LoadAsOf(q->loadTicket, action);
                                   UIManager::Instance().HidePanel<LoadPanel>();
                                   AdShow::AdLoadEnd();
                                 }),
                      "LoadBar");
  });
}

}  // namespace velmo

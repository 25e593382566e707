/*
 * Shows the start screen's loading bar and moves on to the next scene when it is full. Init takes
 * a load ticket, resets the bar and asks for the background; the first answer starts the bar
 * coroutine, which calls GoMain at its end. GoMain requests the scene as of that ticket, then
 * hides the panel.
 */
#include "hub/panels/StartPanel_New.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/CustomImage.h"
#include "hub/LoadBar.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void StartPanel_New::Describe(ClassBuilder<StartPanel_New>& c) { DescribeLoadBar(RegisterBase(c)).VELMO_OP(GoMain); }

void StartPanel_New::ShowPanel() {
  go().SetActive(true);
  state = PanelState::Shown;
  if (Slider* s = slider.get()) s->setValue(0);
}

void StartPanel_New::Init() {
  // Taken before the bar starts, so a load that someone else requests while it fills counts as
  // newer and wins over GoMain's.
  loadTicket = SceneManager::Get().TakeLoadTicket();
  AdShow::AdLoad();
  ResetLoadBar(slider.get(), bgImg.get(), fillImg.get(), loadText.get());
  Handle<StartPanel_New> me(this);
  // The bar starts with the first picture, the default one included; a late host picture replaces it.
  RequestCustomImage(*this, kImageIndex, [me](const SpriteRef& picture, bool first) {
    StartPanel_New* p = me.get();
    if (!p) return;
    Image* bg = p->bgImg.get();
    if (bg && !picture.empty()) bg->setSprite(picture);
    // Later pictures stop here; going on would start a second bar run and so a second GoMain.
    if (!first) {
      if (bg && !picture.empty()) bg->setColor({1, 1, 1, 1});  // the bar run already whitened it, or found none
      return;
    }
    p->barStarted = true;
    p->StartCoroutine(RunLoadBar(p->slider, p->bgImg, p->fillImg, p->loadText, p->loadSpeed,
                                 [me] {
                                   if (StartPanel_New* q = me.get()) q->GoMain();
                                 }),
                      "LoadBar");
  });
}

void StartPanel_New::GoMain() {
  SceneManager::Get().LoadAsOf(loadTicket, [] { SceneManager::Get().LoadScene(kNextScene); });
  UIManager::Instance().HidePanel<StartPanel_New>();
  AdShow::AdLoadEnd();
}

}  // namespace velmo

#include "hub/panels/LoadPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/CustomImage.h"
#include "hub/LoadBar.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void LoadPanel::ShowPanel() {
  go().SetActive(true);
  state = PanelState::Shown;
  ResetLoadBar(slider.get(), bgImg.get(), fillImg.get(), loadText.get());
}

void LoadPanel::GoMain(std::function<void()> action) {
  AdShow::AdLoad();
  Handle<LoadPanel> me(this);
  // The bar starts with the first picture, the default one included; a late host picture replaces it.
  RequestCustomImage(*this, kImageIndex, [me, action = std::move(action)](const SpriteRef& picture, bool first) {
    LoadPanel* p = me.get();
    if (!p) return;
    if (Image* bg = p->bgImg.get(); bg && !picture.empty()) {
      bg->setSprite(picture);
      bg->setColor({1, 1, 1, 1});
    }
    if (!first) return;
    p->barStarted = true;
    p->StartCoroutine(RunLoadBar(p->slider, p->bgImg, p->fillImg, p->loadText, p->loadSpeed,
                                 [action] {
                                   if (action) action();
                                   UIManager::Instance().HidePanel<LoadPanel>();
                                   AdShow::AdLoadEnd();
                                 }),
                      "LoadBar");
  });
}

}  // namespace velmo

/*
 * Runs the hub's main screen. Init stamps the first run, asks the channel which buttons and
 * entrances to show, and wires the clicks; ShowPanel asks for the background picture. Host answers
 * may come after the panel is gone, so their callbacks hold a handle and check it first. PlayOne
 * and PlayTwo request the scene that leads to their game and store the game's name under
 * "LevelSelectStr"; neither hides the panel itself.
 */
#include "hub/panels/MainPanel.h"

#include "engine/Describe.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/CustomImage.h"
#include "hub/BrawnManager.h"
#include "hub/panels/SettingPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void MainPanel::Describe(ClassBuilder<MainPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(playOneBtn)
      .VELMO_FIELD(playTwoBtn)
      .VELMO_FIELD(privacyBtn)
      .VELMO_FIELD(moveBtn)
      .VELMO_FIELD(settingBtn)
      .VELMO_FIELD(bg)
      .VELMO_FIELD(sceneEntrance)
      .VELMO_FIELD(firstValueName)
      .VELMO_OP(PlayOne)
      .VELMO_OP(PlayTwo);
}

void MainPanel::ShowPanel() {
  go().SetActive(true);
  state = PanelState::Shown;
  // Invisible until a picture arrives; the zero alpha also tells the callback below that nothing
  // has been shown yet.
  if (Image* b = bg.get()) b->setColor({0, 0, 0, 0});
  Handle<MainPanel> me(this);
  // A late host picture, after the default was shown, replaces it without fading in again.
  RequestCustomImage(*this, kImageIndex, [me](const SpriteRef& picture, bool first) {
    MainPanel* p = me.get();
    Image* b = p ? p->bg.get() : nullptr;
    // An empty picture changes nothing, so after an empty first answer the background stays at
    // alpha 0.
    if (!b || picture.empty()) return;
    b->setSprite(picture);
    // A late picture that arrives mid-fade, say at alpha 0.4, only swaps the sprite and the fade
    // runs on. If alpha is still 0, as after an empty first answer, the late picture gets the fade
    // itself.
    if (!first && b->color().a > 0) return;  // the default shows (or fades in) already
    b->setColor({1, 1, 1, 0});
    Tweens::Fade(b, 1, 1).SetEase(Ease::OutCirc);  // game time
  });
  AdShow::AdHome();
}

void MainPanel::HidePanel(std::function<void()> callback) {
  go().SetActive(false);
  // The callback must reach the base: the one UIManager passes destroys the panel and drops its
  // registry entry.
  BasePanel::HidePanel(std::move(callback));
}

void MainPanel::Init() {
  Store& store = Store::Get();
  // A marker of 0 counts as a first run. Once the stamina is filled and stamped with the current
  // time the marker becomes 1, so later starts skip the refill.
  if (store.GetInt(firstValueName) == 0) {
    BrawnManager& b = BrawnManager::Instance();
    b.Brawns(b.BrawnsMax);
    b.GetBrawnsTime(LocalClock::NowText());
    store.SetInt(firstValueName, 1);
    store.Save();
  }
  Handle<MainPanel> me(this);
  // Two requests: the host answers in order, the first drives the buttons, the second the entrances.
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([me](const ChannelObj& c) {
                             MainPanel* p = me.get();
                             if (!p) return;
                             if (Button* b = p->moveBtn.get()) b->go().SetActive(c.moreGames);
                             if (Button* b = p->privacyBtn.get()) b->go().SetActive(c.ysclBtn);
                           }));
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([me](const ChannelObj& c) {
                             MainPanel* p = me.get();
                             if (!p) return;
                             // Flags and entrances pair up by index as far as the shorter list
                             // goes. With 3 flags for 2 entrances the warning is logged and
                             // entrances 0 and 1 are set; with 1 flag for 2, entrance 1 keeps the
                             // state it had.
                             if (c.entranceArr.size() > p->sceneEntrance.size())
                               Log::Warn("MainPanel: " + std::to_string(c.entranceArr.size()) + " entrance flags for " +
                                         std::to_string(p->sceneEntrance.size()) +
                                         " entrances; the extra flags are ignored");
                             for (size_t i = 0; i < c.entranceArr.size() && i < p->sceneEntrance.size(); ++i)
                               if (GameObject* e = p->sceneEntrance[i].get()) e->SetActive(c.entranceArr[i]);
                           }));
  if (Button* b = playOneBtn.get())
    b->AddListener([me] {
      if (MainPanel* p = me.get()) p->PlayOne();
    });
  if (Button* b = playTwoBtn.get())
    b->AddListener([me] {
      if (MainPanel* p = me.get()) p->PlayTwo();
    });
  if (Button* b = privacyBtn.get()) b->AddListener([] { AdShow::AdYscl(); });
  if (Button* b = moveBtn.get()) b->AddListener([] { AdShow::AdMore(); });
  if (Button* b = settingBtn.get()) b->AddListener([] { UIManager::Instance().ShowPanel<SettingPanel>(); });
}

// The load happens at the end of the frame, so the key is stored before the next scene starts.
void MainPanel::PlayOne() {
  AdShow::AdStartToGame();
  SceneManager::Get().LoadScene("Splash");
  Store::Get().SetString("LevelSelectStr", "Bunforge");
}

// Relies on the same end-of-frame load as PlayOne; if loading became immediate, the key would have
// to be stored first.
void MainPanel::PlayTwo() {
  AdShow::AdStartToGame();
  SceneManager::Get().LoadScene("Loading");
  Store::Get().SetString("LevelSelectStr", "Tablewright");
}

}  // namespace velmo

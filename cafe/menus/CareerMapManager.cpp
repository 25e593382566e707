/*
 * Runs the career map: it opens on the page that fits the stored progress, hides the unlock icons
 * of open levels and turns released taps into level choices, unlocks, page turns or the way back.
 * Update starts tapManager while canTap is set, and tapManager hands the hit object to one handler
 * by tag or name. The store carries the data onward: the level's definition is written before
 * "Game-cafe" is loaded, and an unlock is written before the map reloads to show it.
 */
#include "cafe/menus/CareerMapManager.h"

#include <algorithm>

#include "cafe/menus/CafeScreens.h"
#include "cafe/menus/CareerLevelSetup.h"
#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void CareerMapManager::Describe(ClassBuilder<CareerMapManager>& c) {
  c.VELMO_STATIC(userLevelAdvance)
      .VELMO_FIELD(Adicons)
      .VELMO_MEMBER(currentHolderIndex)
      .VELMO_FIELD(totalButtonHolders)
      .VELMO_FIELD(masterHolder)
      .VELMO_FIELD(masterHolderX)
      .VELMO_FIELD(transitionAmount)
      .VELMO_MEMBER(canTap)
      .VELMO_FIELD(menuTap)
      .VELMO_FIELD(buttonAnimationSpeed)
      .VELMO_OP(Onclick);
}

namespace {
constexpr const char* kProgressKey = "userLevelAdvance";
constexpr const char* kMapScene = "LevelSelection-cafe";
}  // namespace

int CareerMapManager::StoredProgress(bool log) {
  Store& store = Store::Get();
  // A missing key and a negative value both give 0, so callers can use the result as a lower bound
  // of 0 without checking again.
  if (!store.HasKey(kProgressKey)) return 0;
  const int v = store.GetInt(kProgressKey);
  if (v < 0) {
    if (log) Log::Warn("CareerMapManager: stored \"userLevelAdvance\" is " + std::to_string(v) + "; read as 0");
    return 0;
  }
  return v;
}

void CareerMapManager::Start() {
  canTap = true;
  userLevelAdvance = StoredProgress(true);
  Screen::sleepTimeout = Screen::NeverSleep;
  // With eight levels a page, progress 8 to 15 means the next level is 9 to 16, on page 2, one
  // page width away. Progress 16 to 23 leads to page 3, two widths away. Lower values stay on page
  // 1 and need no slide.
  if (userLevelAdvance >= kLevelsPerPage && userLevelAdvance <= 2 * kLevelsPerPage - 1) {
    currentHolderIndex += 1;
    StartCoroutine(startHolderTransition(1, 10, transitionAmount));
  } else if (userLevelAdvance >= 2 * kLevelsPerPage && userLevelAdvance <= 3 * kLevelsPerPage - 1) {
    currentHolderIndex += 2;
    StartCoroutine(startHolderTransition(1, 10, 2 * transitionAmount));
  }
  Onclick();
}

// Undoes the NeverSleep set in Start, which would otherwise outlast this scene.
void CareerMapManager::OnDestroy() { Screen::sleepTimeout = Screen::SystemSetting; }

void CareerMapManager::Onclick() {
  // The signed 64-bit cast comes before the subtraction, so an empty icon list gives -1 and the
  // loop does not run. Progress 2 hides entries 0 to 2, the icons of levels 1 to 3; progress past
  // the list stops at its last entry.
  const int open = std::min<long long>(StoredProgress(), static_cast<long long>(Adicons.size()) - 1);
  for (int i = 0; i <= open; ++i)
    if (GameObject* icon = Adicons[i].get()) icon->SetActive(false);
}

void CareerMapManager::Update() {
  if (canTap) StartCoroutine(tapManager());
}

Task CareerMapManager::startHolderTransition(int dir, float speed, float amount) {
  // Both ends are fixed before the first frame. A positive dir moves the holder towards lower x:
  // from 0 by one page of 20 it goes to -20, which brings the next page into view.
  const float from = masterHolderX, to = masterHolderX - amount * static_cast<float>(dir);
  for (float t = 0; t < 1;) {
    t += Time::deltaTime() * speed;
    // The holder is looked up again on each pass because it may be gone after a suspended frame;
    // the slide still runs to its end, so canTap comes back.
    if (GameObject* h = masterHolder.get()) {
      const Vec3 p = h->localPosition();
      h->setLocalPosition({CafeSmoothstep(from, to, t), p.y, p.z});
    }
    co_await NextFrame{};
  }
  // The resting x changes once the slide is done, and the next slide starts from it.
  masterHolderX = to;
  canTap = true;
}

Task CareerMapManager::animateButton(GameObject* btn) { co_await PulseScale(btn, buttonAnimationSpeed); }

void CareerMapManager::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

Task CareerMapManager::tapManager() {
  RaycastHit hit;
  if (!ReleasedTapHit(hit)) co_return;
  GameObject& g = *hit.gameObject;
  Log::Info(g.name);
  // Tags are tested before names, so a level button or unlock icon is recognised whatever its
  // object is called. An arrow at the last or first page matches no branch and the tap is dropped.
  if (g.tag == "levelSelectionItem") {
    if (auto* level = g.GetComponent<CareerLevelSetup>()) ChooseLevel(*level, g);
    else Log::Warn("CareerMapManager: '" + g.Path() + "' is a level button without its level; ignored");
  } else if (g.tag == "AdIcons") {
    UnlockByVideo();
  } else if (g.name == "ArrowNext" && currentHolderIndex < totalButtonHolders) {
    TurnPage(g, 1);
  } else if (g.name == "ArrowPrev" && currentHolderIndex >= 2) {
    TurnPage(g, -1);
  } else if (g.name == "BackButton") {
    StartCoroutine(Back(&g));
  }
}

void CareerMapManager::StoreLevel(const CareerLevelSetup& level) {
  Store& store = Store::Get();
  store.SetString("gameMode", "CAREER");
  store.SetInt("careerLevelID", level.levelID);
  store.SetInt("careerPrize", level.levelPrize);
  store.SetInt("careerGoalBallance", level.careerGoalBallance);
  store.SetInt("careerAvailableTime", level.careerAvailableTime);
  // The count goes with the numbered product keys because keys from an earlier, longer level are
  // not erased: after a level with five products, one with three leaves careerProduct_3 and
  // careerProduct_4 in the store.
  store.SetInt("availableProducts", static_cast<int>(level.availableProducts.size()));
  for (size_t i = 0; i < level.availableProducts.size(); ++i)
    store.SetInt("careerProduct_" + std::to_string(i), level.availableProducts[i]);
  store.SetInt("canUseCandy", level.canUseCandy ? 1 : 0);
}

void CareerMapManager::ChooseLevel(CareerLevelSetup& level, GameObject& button) {
  canTap = false;  // for good: the scene is left
  playSfx(menuTap);
  StartCoroutine(animateButton(&button));
  StoreLevel(level);
  StartCoroutine(Enter());
}

Task CareerMapManager::Enter() {
  // Leaves time for the button's pulse: at the default speed of 9, growing and shrinking take
  // about 0.11 s each, 0.22 s together.
  co_await WaitForSeconds{0.25};
  ThroughLoadingScreen([] { SceneManager::Get().LoadScene("Game-cafe"); });
}

void CareerMapManager::UnlockByVideo() {
  // The callback captures nothing from this object, so an answer that arrives after the map is
  // destroyed can still store the reward.
  ClientIdeSystem::Control(ClientIde::Video, std::string("unlock"), true, BoolCallback([](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
                               return;
                             }
                             AdShow::AdAlert("解锁成功", " Unlocked for successfully");
                             // Progress is read again when the answer arrives, and it grows by one
                             // level whichever icon was tapped.
                             const int next = StoredProgress() + 1;
                             Store::Get().SetInt(kProgressKey, next);
                             Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!" + std::to_string(next));
                             // A late answer, after the player left the map, does not pull them back to it.
                             const Scene* now = SceneManager::Get().activeScene();
                             if (now && now->name() == kMapScene) SceneManager::Get().LoadScene(kMapScene);
                           }));
}

void CareerMapManager::TurnPage(GameObject& arrow, int dir) {
  playSfx(menuTap);
  StartCoroutine(animateButton(&arrow));
  // Taps stay off until startHolderTransition sets canTap again at its end. At speed 2.5 that is
  // about 0.4 s, and it keeps two slides from moving the holder at once.
  canTap = false;
  currentHolderIndex += dir;
  StartCoroutine(startHolderTransition(dir, 2.5f, transitionAmount));
  AdShow::AdLevelChoose();
}

Task CareerMapManager::Back(GameObject* button) {
  playSfx(menuTap);
  StartCoroutine(animateButton(button));
  co_await WaitForSeconds{1};
  ThroughLoadingScreen([] {
    SceneManager::Get().LoadScene("Menu-cafe");
    AdShow::AdHome();
  });
}

}  // namespace velmo

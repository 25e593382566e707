// The burger services around the menus: the championship cooldown clock and what the quit step keeps
// of it, the loading scene's routing, the splash scene and its survivors, the screen fitter.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "burger/BurgerClasses.h"
#include "burger/menus/DailyRewards.h"
#include "burger/menus/PowerFitter.h"
#include "burger/menus/SetSortingLayer.h"
#include "burger/menus/SplashScene.h"
#include "burger/menus/Timer.h"
#include "engine/LocalClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "engine/world/Renderer.h"
#include "host/ClientIdeMessage.h"
#include "tests/burger/BurgerTestSupport.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kNow = "2024-03-15 10:00:00";  // the harness's clock at boot

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBurgerState();
    harness_ = std::make_unique<test::Harness>();
  }
  void TearDown() override {
    harness_.reset();
    ResetBurgerState();
  }
  test::Harness& h() { return *harness_; }
  std::unique_ptr<test::Harness> harness_;

  // The championship entry as the menu lays it out: a closed button with its "ChefBlue" picture, the
  // overlay over it and the clock text; the Timer starts on the next frame.
  struct Entry {
    Timer* timer = nullptr;
    Button* button = nullptr;
    Image* blue = nullptr;
    GameObject* available = nullptr;
    Text* text = nullptr;
    bool Open() const {
      return !available->activeSelf() && button->interactable() && blue->color() == Color{1, 1, 1, 1};
    }
  };
  Entry MakeEntry() {
    auto root = std::make_unique<GameObject>("ChefEntry");
    root->rect();
    auto chef = std::make_unique<GameObject>("ChefDeselected");
    chef->rect();
    auto blue = std::make_unique<GameObject>("ChefBlue");
    blue->rect();
    auto available = std::make_unique<GameObject>("Available");
    auto text = std::make_unique<GameObject>("TimerText");
    text->rect();
    Entry e;
    e.blue = blue->AddComponent<Image>();
    e.blue->setColor({0.4f, 0.4f, 0.4f, 1});
    e.button = chef->AddComponent<Button>();
    e.button->setInteractable(false);
    e.text = text->AddComponent<Text>();
    chef->AddChild(std::move(blue));
    GameObject* chefRaw = root->AddChild(std::move(chef));
    e.available = root->AddChild(std::move(available));
    root->AddChild(std::move(text));
    GameObject* r = SceneManager::Get().persistentScene().AddRoot(std::move(root));
    e.timer = r->AddComponent<Timer>();
    e.timer->timerText = e.text;
    e.timer->Available = e.available;
    e.timer->ChefDeselected = chefRaw;
    h().Frames(1);
    return e;
  }
};

TEST(TimerClock, TextsOfTheCooldownClock) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{7199, "01:59:59"}, {7200, "02:00:00"}, {5400, "01:30:00"},  {3630, "01:00:30"},
                        {600, "00:10:00"},  {65, "00:01:05"},   {59.9f, "00:00:59"}, {0.5f, "00:00:00"},
                        {0, "00:00:00"},    {-30, "00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(Timer::ClockText(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(Services, TheClockBackgroundFadesInWithTheHostsPicture) {
  GameObject* host = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("ClientIdeMessage"));
  auto* receiver = host->AddComponent<ClientIdeMessage>();
  receiver->customizeImgArr = {{"hub_bg_main"}, {"hub_bg_start"}, {"hub_bg_load"}, {"hub_bg_timer"}};
  auto bgObject = std::make_unique<GameObject>("TimerBG");
  bgObject->rect();
  Image* bg = bgObject->AddComponent<Image>();
  GameObject* bgRoot = SceneManager::Get().persistentScene().AddRoot(std::move(bgObject));
  (void)bgRoot;
  auto root = std::make_unique<GameObject>("ClockOnly");
  GameObject* r = SceneManager::Get().persistentScene().AddRoot(std::move(root));
  Timer* t = r->AddComponent<Timer>();
  t->bg = bg;
  h().TakeSent();
  h().Frames(1);  // Start: the background goes transparent black and picture 4 is asked for
  bool asked = false;
  for (const SentCommand& c : h().TakeSent()) asked |= c.name == "CustomizeImg" && c.param == "4";
  EXPECT_TRUE(asked);
  h().Frames(2);  // the desktop host answers between frames with its default picture
  EXPECT_EQ(bg->sprite().name, "hub_bg_timer");
  EXPECT_LT(bg->color().a, 0.9f);
  h().Advance(1.1);
  EXPECT_FLOAT_EQ(bg->color().a, 1.0f);
  EXPECT_EQ(bg->color().r, 1.0f);
}

TEST_F(Services, AFreshPlayerFindsTheChampionshipOpen) {
  Entry e = MakeEntry();
  EXPECT_TRUE(e.Open());
  EXPECT_EQ(h().store().GetInt("ChefPlayed", -1), 0);
}

TEST_F(Services, AChampionshipJustPlayedCountsDownFromTwoHours) {
  h().store().SetFloat("ChefTimer", 7200);
  h().store().SetString("VremeQuit", kNow);
  Entry e = MakeEntry();
  EXPECT_FALSE(e.Open());
  EXPECT_EQ(e.text->text(), "02:00:00");
  // Adding time never goes past where the countdown began.
  e.timer->AddOrRemoveTime(600);
  EXPECT_FLOAT_EQ(Timer::counterTime, 7200);
  EXPECT_EQ(e.text->text(), "02:00:00");
  h().Advance(1.01);
  EXPECT_EQ(e.text->text(), "01:59:59");
  EXPECT_EQ(h().store().GetInt("ChefPlayed", -1), 0);
}

TEST_F(Services, HalfAnHourAwayLeavesAnHourAndAHalfCountingOncePerSecond) {
  h().store().SetFloat("ChefTimer", 7200);
  h().store().SetString("VremeQuit", "2024-03-15 09:30:00");
  Entry e = MakeEntry();
  EXPECT_FALSE(e.Open());
  EXPECT_EQ(e.text->text(), "01:30:00");
  EXPECT_EQ(e.timer->hours, 1);
  EXPECT_EQ(e.timer->minutes, 30);
  h().Advance(3.01);
  EXPECT_EQ(e.text->text(), "01:29:57");
}

TEST_F(Services, ACooldownThatRanOutWhileAwayOpensTheEntry) {
  h().store().SetFloat("ChefTimer", 100);
  h().store().SetString("VremeQuit", "2024-03-15 09:58:19");  // 101 s ago
  Entry e = MakeEntry();
  EXPECT_TRUE(e.Open());
  EXPECT_EQ(h().store().GetInt("ChefPlayed"), 1);
}

TEST_F(Services, TheLastSecondsCountDownAndOpenTheEntry) {
  h().store().SetFloat("ChefTimer", 3);
  h().store().SetString("VremeQuit", kNow);
  Entry e = MakeEntry();
  EXPECT_EQ(e.text->text(), "00:00:03");
  h().Advance(2.01);
  EXPECT_FALSE(e.Open());
  h().Advance(1.0);
  EXPECT_TRUE(e.Open());
  EXPECT_EQ(e.text->text(), "00:00:00");
}

TEST_F(Services, AnUnreadableQuitTimeCountsAsACooldownThatRanOut) {
  for (const char* stored : {"yesterday", "", "2024-13-45 99:99:99"}) {
    SCOPED_TRACE(std::string("VremeQuit \"") + stored + "\"");
    TearDown();
    SetUp();
    h().store().SetFloat("ChefTimer", 7200);
    h().store().SetString("VremeQuit", stored);
    Entry e = MakeEntry();
    EXPECT_TRUE(e.Open());
    EXPECT_EQ(h().store().GetInt("ChefPlayed"), 1);
    EXPECT_LE(Timer::counterTime, 0);
    EXPECT_TRUE(h().Logged("is not a date and time"));
    EXPECT_FLOAT_EQ(h().store().GetFloat("ChefTimer"), 7200) << "the stored cooldown is left as it was";
  }
}

// The quit step keeps a running cooldown only, as the wall clock has it then; it never locks the mode
// for a player without one.
TEST_F(Services, QuitStoresTheCooldownOnlyWhileOneRuns) {
  struct Case {
    const char* what;
    bool stored;
    const char* stamp;  // when "ChefTimer" = 7200 was valid
    float left;         // what the quit at 11:00:00 stores; 0: nothing written
  };
  const Case cases[] = {
      {"never played: nothing stored", false, "", 0},
      {"a cooldown running", true, "2024-03-15 10:00:00", 3600},
      {"a cooldown that ran out", true, "2024-03-15 09:00:00", 0},
      {"a cooldown run out long ago", true, "2024-03-14 08:00:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_TRUE(h().Load("Splash"));
    if (c.stored) {
      h().store().SetFloat("ChefTimer", 7200);
      h().store().SetString("VremeQuit", c.stamp);
    }
    Timer::counterTime = 5000;  // whatever the menu last drew: not what counts
    h().SetClock("2024-03-15 11:00:00");
    Runtime::Get().Quit();
    if (c.left == 0) {
      EXPECT_EQ(h().store().HasKey("ChefTimer"), c.stored);
      if (c.stored) {
        EXPECT_FLOAT_EQ(h().store().GetFloat("ChefTimer"), 7200);
        EXPECT_EQ(h().store().GetString("VremeQuit"), c.stamp);
      }
    } else {
      EXPECT_FLOAT_EQ(h().store().GetFloat("ChefTimer"), c.left);
      EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 11:00:00");
    }
  }
}

TEST_F(Services, DailyRewardsWritesTheTimeOnPauseAndQuitButNeverTheCooldown) {
  GameObject* g = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("DailyRewards"));
  auto* d = g->AddComponent<DailyRewards>();
  h().SetClock("2024-03-15 10:20:00");
  d->OnApplicationPause(true);
  EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 10:20:00");
  EXPECT_FALSE(h().store().HasKey("ChefTimer"));
  h().SetClock("2024-03-15 10:25:00");
  d->OnApplicationPause(false);  // coming back is not a pause
  EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 10:20:00");
  Runtime::Get().Quit();
  EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 10:25:00");
  EXPECT_FALSE(h().store().HasKey("ChefTimer"));
}

TEST_F(Services, TheLoadingSceneGoesWhereSceneToLoadSays) {
  struct Case {
    int sceneToLoad;
    const char* next;
  };
  const Case cases[] = {{2, "GamePlay"}, {0, "MainScene"}, {7, "LoadingGamePlayScene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("SceneToLoad " + std::to_string(c.sceneToLoad));
    TearDown();
    SetUp();
    h().store().SetInt("SceneToLoad", c.sceneToLoad);
    ASSERT_TRUE(h().Load("LoadingGamePlayScene"));
    h().Advance(0.9);
    EXPECT_EQ(h().ActiveScene(), "LoadingGamePlayScene") << "it waits 1 s first";
    h().Advance(0.3);
    EXPECT_EQ(h().ActiveScene(), c.next);
    if (c.sceneToLoad == 7) {
      EXPECT_TRUE(h().Logged("SceneToLoad 7 names no scene"));
    }
  }
}

// The splash animation starts the background load of the menu scene; the bar keeps its scene value
// while the load is at or below 0.49 (the runtime passes 0.49 only in the frame the load completes);
// the game's state and sound objects go on into the menu.
TEST_F(Services, TheSplashLoadsTheMenuWithItsBarAndKeepsStateAndSound) {
  ASSERT_TRUE(h().Load("Splash"));
  Image* bar = h().ComponentAt<Image>("Canvas/SplashHolder/ProgressBar/Fill");
  ASSERT_TRUE(bar);
  const float sceneValue = bar->fillAmount();
  EXPECT_FLOAT_EQ(sceneValue, 0.2f);
  h().TakeSent();
  bool started = false;
  // The menu scene is parsed on a worker thread in real time, while frames here take no time: each
  // frame waits a little so the load can finish (at most about 20 s).
  for (int frame = 0; frame < 20000 && h().ActiveScene() == "Splash"; ++frame) {
    if (frame > 60) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto p = h().Field("Canvas/SplashHolder", "SplashScene.progress");
    ASSERT_TRUE(p);
    if (!p->is_null()) {
      started = true;
      const float progress = p->get<float>();
      if (progress <= 0.49f) {
        EXPECT_FLOAT_EQ(bar->fillAmount(), sceneValue) << "at progress " << progress;
      }
    }
    h().Frames(1);
  }
  EXPECT_TRUE(started);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
  bool adLoadEnd = false;
  for (const SentCommand& s : h().TakeSent()) adLoadEnd |= s.name == "ADShowNative" && s.param == "144";
  EXPECT_TRUE(adLoadEnd);
  EXPECT_TRUE(SceneManager::Get().FindObjectOfType<GlobalVariables>());
  EXPECT_TRUE(SceneManager::Get().FindObjectOfType<SoundManager>());
  EXPECT_TRUE(FindInScenes("SoundManager/menuMusic"));

  // Back from the hub: the splash again keeps one of each.
  ASSERT_TRUE(h().Load("Splash"));
  h().Frames(2);
  EXPECT_EQ(SceneManager::Get().FindObjectsOfType<GlobalVariables>().size(), 1u);
  EXPECT_EQ(SceneManager::Get().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(Services, PowerFitterFitsAHundredSquareToTheWideScreen) {
  auto canvas = std::make_unique<GameObject>("Canvas");
  canvas->rect();
  canvas->AddComponent<Canvas>();
  auto box = std::make_unique<GameObject>("Box");
  box->rect().sizeDelta = {100, 100};
  GameObject* boxRaw = canvas->AddChild(std::move(box));
  GameObject* c = SceneManager::Get().persistentScene().AddRoot(std::move(canvas));
  auto* fitter = boxRaw->AddComponent<PowerFitter>();
  fitter->canvas = c;
  h().Frames(1);
  EXPECT_NEAR(boxRaw->localScale().x, 1.7778f, 1e-3);
  EXPECT_NEAR(boxRaw->localScale().y, 1.7778f, 1e-3);
  EXPECT_NEAR(boxRaw->localScale().z, 1.7778f, 1e-3);
  EXPECT_FLOAT_EQ(PowerFitter::ScaleFor(1920, 1080, 100, 100, 2, 10000), 16.0f / 9 / 2);
}

TEST_F(Services, SetSortingLayerMovesTheRendererAndTheEmitterWhenCreated) {
  auto g = std::make_unique<GameObject>("Steam");
  auto* sprite = g->AddComponent<SpriteRenderer>();
  auto* emitter = g->AddComponent<ParticleEmitter>();
  auto* layer = g->AddComponent<SetSortingLayer>();
  layer->sortingLayerName = "Foreground";
  layer->sortingOrder = 7;
  h().TakeLog();
  SceneManager::Get().persistentScene().AddRoot(std::move(g));  // created active: Awake runs now
  EXPECT_EQ(sprite->sortingLayerName(), "Foreground");
  EXPECT_EQ(sprite->sortingOrder(), 7);
  EXPECT_EQ(emitter->sortingLayerName(), "Foreground");
  EXPECT_EQ(emitter->sortingOrder(), 7);
  EXPECT_TRUE(h().Logged("<color=lime>Steam</color>Foreground"));
}

}  // namespace
}  // namespace velmo::burgertest

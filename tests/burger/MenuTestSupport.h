// Shared set-up of the menu tests: the game booted through the harness, the services the splash
// scene leaves behind (the progress record, the sound player) standing in the persistent scene, and
// the menu's class-wide state put back around each test.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "burger/BurgerClasses.h"
#include "burger/menus/Menu.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/SoundManager.h"
#include "burger/menus/Timer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelTimer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdHooks.h"
#include "tests/burger/BurgerTestSupport.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {

inline constexpr const char* kWorlds = "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/WorldsHolder";
inline constexpr const char* kModes = "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder";
inline constexpr const char* kLevels =
    "Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/ScrollView/Content/LevelsHolder";
inline constexpr const char* kContent =
    "Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/ScrollView/Content";

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    harness_ = std::make_unique<test::Harness>();
  }
  void TearDown() override {
    harness_.reset();
    ResetAll();
  }
  static void ResetAll() {
    ResetBurgerState();
    AdHooks::Clear();
  }
  test::Harness& h() { return *harness_; }

  // What the splash scene leaves in the persistent scene for the menu.
  void Services() {
    if (GlobalVariables::Instance()) return;
    GameObject* g = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("GlobalVariables"));
    g->AddComponent<GlobalVariables>();
    g->AddComponent<SoundManager>();
    h().Frames(1);
  }
  // The menu scene after its start.
  void LoadMenu() {
    Services();
    ASSERT_TRUE(h().Load("MainScene"));
    h().Frames(2);
    mm = h().ComponentAt<MenuManager>("Canvas");
    ASSERT_NE(mm, nullptr);
  }
  // The play scene of `mode` at level `level` of world code `world` up to its opening pop-up.
  void OpenLevel(int mode, int level = 3, int world = 1, bool tutorialPassed = true) {
    Services();
    GlobalVariables::GameplayMode = mode;
    GlobalVariables::numberOfWorldSelected = world;
    GlobalVariables::tutorialPassed = tutorialPassed;
    h().store().SetInt("currentLevel", level);
    ASSERT_TRUE(h().Load("GamePlay"));
    h().Advance(1.5);
    EXPECT_EQ(MenuManager::popupType, 0) << "nothing for the back key before play starts";
    timer = FindInScenes("LevelTimer")->GetComponent<LevelTimer>();
  }
  // The opening pop-up's play button (the goal pop-up's in the career, the message's otherwise).
  static std::string PlayButton(int mode) {
    return mode == 1 ? "Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/ButtonPlay"
                     : "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/ButtonOk";
  }
  // A running level of `mode`, started from its opening pop-up as a player would.
  void PlayLevel(int mode, int level = 3) {
    OpenLevel(mode, level);
    if (HasFatalFailure()) return;
    const std::string button = PlayButton(mode);
    const std::string popUp = button.substr(0, button.find("/AnimationHolder"));
    ASSERT_TRUE(Open(popUp));
    ASSERT_TRUE(h().Click(button));
    h().Advance(2);
    ASSERT_EQ(MenuManager::popupType, 1);
    EXPECT_FALSE(Active(popUp)) << "the opening pop-up closes on play";
  }
  // A released back key: down one frame, up the next.
  void Back() {
    h().KeyDown("Escape");
    h().Frames(1);
    h().KeyUp("Escape");
    h().Frames(1);
  }
  bool Active(const std::string& path) {
    GameObject* g = h().Find(path);
    return g && g->activeInHierarchy();
  }
  // Shown and with its "IsOpen" parameter set.
  bool Open(const std::string& path) {
    GameObject* g = h().Find(path);
    Menu* m = g ? g->GetComponent<Menu>() : nullptr;
    return g && m && g->activeInHierarchy() && m->IsOpen();
  }
  std::string State(const std::string& path) {
    Animator* a = h().ComponentAt<Animator>(path);
    return a ? a->currentState() : std::string("<none>");
  }
  std::string TextAt(const std::string& path) {
    Text* t = h().ComponentAt<Text>(path);
    return t ? t->text() : std::string("<none>");
  }
  bool Sent(const std::string& name, const std::string& param) {
    for (const SentCommand& c : sent_)
      if (c.name == name && c.param == param) return true;
    return false;
  }
  // Collects what the game sent to the host since the previous call.
  void TakeSent() {
    auto s = h().TakeSent();
    sent_.insert(sent_.end(), s.begin(), s.end());
  }
  void ClearSent() {
    h().TakeSent();
    sent_.clear();
  }
  GlobalVariables* gv() { return GlobalVariables::Instance(); }

  MenuManager* mm = nullptr;
  LevelTimer* timer = nullptr;  // the play scene's level clock, once OpenLevel ran
  std::vector<SentCommand> sent_;

 private:
  std::unique_ptr<test::Harness> harness_;
};

}  // namespace velmo::burgertest

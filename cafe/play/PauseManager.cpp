/*
 * Pauses and resumes the level and carries out taps on its buttons. Update turns keys and taps
 * into Toggle or TapNamed, and currentPage decides which way Toggle goes. The menu, restart and
 * next buttons hand their scene change to Leave, which gets game time running before it passes the
 * action to the loading panel. PauseGame changes the global time scale and volume; UnPauseGame and
 * Leave put them back.
 */
#include "cafe/play/PauseManager.h"

#include "cafe/play/MainGameController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "host/AdShow.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void PauseManager::Describe(ClassBuilder<PauseManager>& c) {
  c.VELMO_STATIC(isPaused)
      .VELMO_MEMBER(savedTimeScale)
      .VELMO_FIELD(pausePlane)
      .VELMO_MEMBER(currentPage)
      .VELMO_OP(PauseGame)
      .VELMO_OP(UnPauseGame)
      .VELMO_OP(TapNamed);
}

namespace {
constexpr const char* kPlayScene = "Game-cafe";
constexpr const char* kMenuScene = "Menu-cafe";
constexpr const char* kCareerMap = "LevelSelection-cafe";
}  // namespace

// isPaused is static and the time scale is global, so both can still hold the last level's values
// when the scene loads again. Without this reset a reload from a paused level would start frozen.
void PauseManager::Start() {
  isPaused = false;
  Time::setTimeScale(1);
  if (GameObject* p = pausePlane.get()) p->SetActive(false);
}

void PauseManager::Update() {
  touchManager();
  if (Input::GetKeyDown("P") || Input::GetKeyUp("Escape")) Toggle();
  if (Input::GetKeyDown("R")) SceneManager::Get().LoadScene(kPlayScene);
}

// Goes by currentPage, not isPaused. A value that is neither page falls back to PLAY without
// touching time or sound.
void PauseManager::Toggle() {
  if (currentPage == PLAY) PauseGame();
  else if (currentPage == PAUSE) UnPauseGame();
  else currentPage = PLAY;
}

void PauseManager::touchManager() {
  if (!Input::GetMouseButtonUp(0)) return;
  // A hub panel over the level (the loading screen on the way out, a coin offer) takes the tap: a
  // second tap on the way to the menu must not restart the level behind it.
  if (EventSystem::RaycastUi(Input::mousePosition()).target) return;
  const Camera* cam = Camera::main();
  RaycastHit hit;
  if (!cam || !Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit)) return;
  TapNamed(hit.gameObject->name);
}

void PauseManager::TapNamed(const std::string& name) {
  // The actions below can run later, from the loading panel, so they hold a handle and test it
  // instead of relying on this component still being there.
  Handle<PauseManager> me(this);
  if (name == "Btn-Resume") {
    Toggle();
  } else if (name == "PauseBtn") {
    if (!MainGameController::gameIsFinished) Toggle();
  } else if (name == "Btn-Menu") {
    Leave([me] {
      AdShow::AdHome();
      if (me) me->UnPauseGame();
      SceneManager::Get().LoadScene(kMenuScene);
    });
  } else if (name == "Btn-Restart") {
    Leave([me] {
      AdShow::AdInGame();
      if (me) me->UnPauseGame();
      SceneManager::Get().LoadScene(kPlayScene);
    });
  } else if (name == "End-Menu") {
    Leave([] {
      AdShow::AdHome();
      SceneManager::Get().LoadScene(kMenuScene);
    });
  } else if (name == "End-Restart") {
    Leave([] {
      AdShow::AdInGame();
      SceneManager::Get().LoadScene(kPlayScene);
    });
  } else if (name == "End-Next") {
    Leave([] {
      AdShow::AdInGame();
      SceneManager::Get().LoadScene(kCareerMap);
    });
  }
}

void PauseManager::Leave(std::function<void()> action) {
  // A paused level would freeze the loading bar (game time) and every game-time wait of the next
  // scene; the level is closed first so nothing is judged or paid meanwhile.
  if (Time::timeScale() == 0) {
    MainGameController::gameIsFinished = true;
    Time::setTimeScale(1);
    AudioListener::volume = 1;
  }
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  // With no loading panel to wait for, the action runs at once, so the button still works.
  if (LoadPanel* p = ui.GetPanel<LoadPanel>()) p->GoMain(std::move(action));
  else action();
}

void PauseManager::PauseGame() {
  Log::Info("Game in Paused...");
  AdShow::AdPause();
  isPaused = true;
  // Must be read before the scale drops to 0, because UnPauseGame restores this value. Two calls
  // in a row would save 0 and resume into a standing game; Toggle avoids that by pausing only from
  // PLAY.
  savedTimeScale = Time::timeScale();
  Time::setTimeScale(0);
  AudioListener::volume = 0;
  if (GameObject* p = pausePlane.get()) p->SetActive(true);
  currentPage = PAUSE;
}

void PauseManager::UnPauseGame() {
  Log::Info("Unpause");
  isPaused = false;
  Time::setTimeScale(savedTimeScale);
  AudioListener::volume = 1;
  if (GameObject* p = pausePlane.get()) p->SetActive(false);
  currentPage = PLAY;
}

}  // namespace velmo

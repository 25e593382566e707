/*
 * Enters the menu side's service behaviours in the class registry, one chain of calls per class.
 * Each chain pairs a text name with a pointer to the field, member or operation it stands for.
 * Rate and PowerFitter list the same names in their own Describe, so a renamed entry has to be
 * changed in both places.
 */
#include "burger/menus/ServiceClasses.h"

#include "burger/menus/DailyRewards.h"
#include "burger/menus/IntroLoading.h"
#include "burger/menus/LoadingScript.h"
#include "burger/menus/PowerFitter.h"
#include "burger/menus/Rate.h"
#include "burger/menus/SetSortingLayer.h"
#include "burger/menus/SplashScene.h"
#include "burger/menus/Timer.h"
#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmo {

void RegisterBurgerServiceClasses() {
  // `counterTime` is static, one value shared by all timers, so it goes in through staticField and
  // not as a member of one object.
  Registry::Get()
      .Add<Timer>()
      .field("bg", &Timer::bg)
      .field("timerText", &Timer::timerText)
      .field("Available", &Timer::Available)
      .field("ChefDeselected", &Timer::ChefDeselected)
      .member("counterTimeStart", &Timer::counterTimeStart)
      .member("minutes", &Timer::minutes)
      .member("seconds", &Timer::seconds)
      .member("hours", &Timer::hours)
      .member("previousDateTimeString", &Timer::previousDateTimeString)
      .member("currentDateTimeString", &Timer::currentDateTimeString)
      .staticField("counterTime", &Timer::counterTime)
      .op("SetTimerText", &Timer::SetTimerText)
      .op("AddOrRemoveTime", &Timer::AddOrRemoveTime)
      .op("StartTimer", &Timer::StartTimer);
  // Registered by class alone, with no fields or operations named; LoadingScript below is the
  // same.
  Registry::Get().Add<DailyRewards>();
  Registry::Get()
      .Add<SplashScene>()
      .field("progressBar", &SplashScene::progressBar)
      .member("sceneToLoad", &SplashScene::sceneToLoad)
      // The load in progress, as its progress 0..1; null before LoadScene.
      .getter("progress", [](const SplashScene& s) -> Json { return s.progress ? Json(s.progress->progress()) : Json(); })
      .op("LoadScene", &SplashScene::LoadScene);
  Registry::Get().Add<IntroLoading>().op("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
  Registry::Get().Add<LoadingScript>();
  Registry::Get()
      .Add<Rate>()
      .op("RateClicked", &Rate::RateClicked)
      .op("ShowRateMenu", &Rate::ShowRateMenu)
      .op("HideRateMenu", &Rate::HideRateMenu)
      .op("NoThanks", &Rate::NoThanks);
  // Names the two inputs of the scale; the private `warned_` flag is run state and is left out.
  Registry::Get()
      .Add<PowerFitter>()
      .field("canvas", &PowerFitter::canvas)
      .field("defScaleValue", &PowerFitter::defScaleValue);
  Registry::Get()
      .Add<SetSortingLayer>()
      .field("sortingLayerName", &SetSortingLayer::sortingLayerName)
      .field("sortingOrder", &SetSortingLayer::sortingOrder);
}

}  // namespace velmo

#include "burger/BurgerClasses.h"

#include "burger/menus/DailyRewards.h"
#include "burger/menus/IntroLoading.h"
#include "burger/menus/LoadingScript.h"
#include "burger/menus/Menu.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/PowerFitter.h"
#include "burger/menus/Rate.h"
#include "burger/menus/SetSortingLayer.h"
#include "burger/menus/SoundManager.h"
#include "burger/menus/SoundSettings.h"
#include "burger/menus/SplashScene.h"
#include "burger/menus/Timer.h"
#include "burger/play/AnimEvents.h"
#include "burger/play/CharacterChanger.h"
#include "burger/play/CharacterParser.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/PlayKeys.h"
#include "burger/play/TipsCollect.h"
#include "engine/Describe.h"

namespace velmo {

void RegisterBurgerClasses() {
  Registry::Get().AddModule("burger", [](Registry& r) {
    // The progress record, the data files and the customer's looks.
    r.Describe<GlobalVariables, LevelsParser, CharacterParser, CharacterChanger>();
    // Play: the level, the table, the clocks, the tips, the animation events, the keyboard.
    r.Describe<LevelGenerator, CustomerTimer, LevelTimer, TipsCollect, AnimEvents, PlayKeys>();
    // Menus and services: sound, screens, the championship cooldown, splash and loading, fitters.
    r.Describe<SoundManager, SoundSettings, Menu, MenuManager, Timer, DailyRewards, SplashScene, IntroLoading,
               LoadingScript, Rate, PowerFitter, SetSortingLayer>();
  });
}

}  // namespace velmo

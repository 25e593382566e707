// The shipped menu scene holds every object, component and animation state the menu code names, the
// 60 level buttons in the shape the level chooser draws, and the play scene carries the menu parts
// its pop-ups, back key and pause need.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "burger/play/AnimEvents.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "engine/Binding.h"
#include "engine/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "i18n/LanguageManager.h"
#include "tests/burger/MenuTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/Pixels.h"

namespace velmo::burgertest {
namespace {

// Walks the live menu and play scenes by object path and compares what stands there with the exact
// names, binding texts, animator states and animation events spelled out in the tests. The
// fixture's helpers turn a path into an answer about its button, animator or log lines, and the
// tests combine these with direct lookups through the harness. Scene checks load a scene first and
// then look, while the click-through and language tests also drive the menu and let time pass
// between steps. The last test stands outside the fixture, because it needs a harness started on
// an asset folder it builds itself.
class MenuContent : public MenuTest {
 protected:
  // Reads the log file back from disk and keeps a line only when it carries the warn or error mark
  // and also contains `about`. The match is a plain, case-sensitive substring, so a line that
  // names two subjects is returned for both.
  std::vector<std::string> Complaints(const std::string& about) const {
    std::vector<std::string> out;
    std::istringstream file(test::ReadFile(Paths::LogFile()));
    for (std::string line; std::getline(file, line);)
      if ((line.find(" [warn] ") != std::string::npos || line.find(" [error] ") != std::string::npos) &&
          line.find(about) != std::string::npos)
        out.push_back(line);
    return out;
  }
  // The list is empty both for a path without a button and for a button without click bindings, so
  // Binds answers false in either case.
  std::vector<std::string> Bindings(const std::string& path) {
    std::vector<std::string> out;
    if (Button* b = h().ComponentAt<Button>(path))
      for (const Binding& x : b->onClick) out.push_back(x.Text());
    return out;
  }
  // The whole text has to match, arguments included: "MenuManager.LoadLevel(7)" is not found by
  // asking for "MenuManager.LoadLevel".
  bool Binds(const std::string& path, const std::string& call) {
    const auto b = Bindings(path);
    return std::find(b.begin(), b.end(), call) != b.end();
  }
  // A missing animator gives a plain false, which the caller's EXPECT_TRUE reports. A missing
  // state adds its own failure with the path and the state name, then the comma operator hands
  // back false, so just the first missing state is named.
  bool HasStates(const std::string& path, std::initializer_list<const char*> states) {
    Animator* a = h().ComponentAt<Animator>(path);
    if (!a) return false;
    for (const char* s : states)
      if (!a->HasState(s)) return ADD_FAILURE() << path << " has no state " << s, false;
    return true;
  }
  // An animation event calling `call` in state `state` of the animator at `path`.
  bool HasEvent(const std::string& path, const std::string& state, const std::string& call) {
    Animator* a = h().ComponentAt<Animator>(path);
    if (!a) return false;
    // A state can be without a clip, so the clip is tested before its events are read. The search
    // goes on past a state that has the right name but not the event.
    for (const AnimState& s : a->states)
      if (s.name == state && s.clip)
        for (const AnimEvent& e : s.clip->events)
          if (e.Text() == call) return true;
    return false;
  }
};

TEST_F(MenuContent, EveryObjectTheMenuCodeNamesIsInTheMenuSceneWithWhatItIsUsedFor) {
  LoadMenu();
  const std::string C = "Canvas/";
  // W and L end in a slash, so names are appended to them directly. They hold the paths of the
  // world chooser and level chooser contents.
  const std::string W = C + "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/";
  const std::string L = C + "Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/";
  // Screens and pop-ups: a Menu whose animator opens and closes by "IsOpen".
  for (const char* m : {"Menus/MainMenu", "Menus/WorldChooserMenu", "Menus/LevelChooserMenu", "Menus/ShopHolder",
                        "PopUps/PopUpMessage", "PopUps/PopUpSettings", "PopUps/PopUpInterstitial",
                        "PopUps/PopUpCrossPromotionOfferWall", "PopUps/PopUpRate", "PopUps/LoadingMenu"}) {
    SCOPED_TRACE(m);
    // An ASSERT here ends the whole test at the first screen without a Menu, and SCOPED_TRACE
    // tells which one it was.
    ASSERT_NE(h().ComponentAt<Menu>(C + m), nullptr);
    Animator* a = h().ComponentAt<Animator>(C + m);
    ASSERT_NE(a, nullptr);
    // Both sides of the parameter need a state name: one without onFalse could open its screen but
    // would have nothing to play for closing.
    EXPECT_TRUE(std::any_of(a->bools.begin(), a->bools.end(), [](const AnimBool& b) {
      return b.name == "IsOpen" && !b.onTrue.empty() && !b.onFalse.empty();
    }));
  }
  // Texts the menu writes, by full path and by the names it finds them by.
  for (const std::string& t :
       {C + "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader",
        C + "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage",
        W + "HeaderHolder/CoinHolderlHolder/CoinlWorldChooserText",
        L + "HeaderHolder/CoinHolderlHolder/CoinlLevelsChooserText",
        C + "Menus/ShopHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinShopText", L + "LevelChooseText",
        W + "WorldsHolder/World1/StarsHolder/NumberHolder/TextStarsCurrent",
        W + "WorldsHolder/World2/StarsHolder/NumberHolder/TextStarsCurrent",
        W + "WorldsHolder/World3/StarsHolder/NumberHolder/TextStarsCurrent"})
    EXPECT_NE(h().ComponentAt<Text>(t), nullptr) << t;
  // These are looked up by bare name in the loaded scenes, not by path, so renaming one of the
  // objects fails here even if its place in the tree is unchanged.
  for (const char* name : {"CoinlWorldChooserText", "CoinlLevelsChooserText", "CoinShopText", "CoinHomeText",
                           "TextStarsCurrentWorldChooser", "TextStarsCurrentLevelChooser"}) {
    GameObject* g = FindInScenes(name);
    EXPECT_TRUE(g && g->GetComponent<Text>()) << name;
  }
  for (const std::string& p :
       {W + "HeaderHolder", L + "HeaderHolder", C + "Menus/ShopHolder/AnimationHolder/HeaderHolder",
        W + "ModeHolder/DeselectedHolder/ChefDeselected/ChefBlue/Available/ButtonSpeedUp"})
    EXPECT_NE(h().Find(p), nullptr) << p;
  // A field that refers to an object reads back as that object's path, so these four lines pin
  // which object each MenuManager field points at, not merely that it is set.
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.Levels"), L + "ScrollView/Content/LevelsHolder");
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.ratePopUp"), C + "PopUps/PopUpRate");
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.crossPromotionInterstitial"), C + "PopUps/PopUpInterstitial");
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.shopHeader"), C + "Menus/ShopHolder/AnimationHolder/HeaderHolder");

  // The mode selector: one child per mode code in each holder; the championship entry.
  const char* modes[] = {"Chef", "Levels", "TimeAttack"};
  // The child's index is the mode code, so the order of the children matters as much as their
  // names. For m = 2 the third child must be "TimeAttackDeselected" and its click must call
  // "MenuManager.SelectGameMode(2)".
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(h().Get(W + "ModeHolder/DeselectedHolder")->GetChild(static_cast<size_t>(m))->name,
              std::string(modes[m]) + "Deselected");
    EXPECT_EQ(h().Get(W + "ModeHolder/SelectedHolder")->GetChild(static_cast<size_t>(m))->name,
              std::string(modes[m]) + "Selected");
    EXPECT_TRUE(Binds(W + "ModeHolder/DeselectedHolder/" + modes[m] + "Deselected",
                      "MenuManager.SelectGameMode(" + std::to_string(m) + ")"));
  }
  EXPECT_NE(FindInScenes("ChefDeselected/ChefBlue")->GetComponent<Image>(), nullptr);

  // Animation states the code starts, and the events that move the menu on.
  EXPECT_TRUE(HasStates(W + "WorldsHolder", {"WorldsMove1", "WorldsMove2", "WorldsMove3", "WorldsMove1Reverse",
                                             "WorldsMove2Reverse", "WorldsMove3Reverse"}));
  // The states sit on WorldChooseHolder itself, one level above the AnimationHolder that W leads
  // into, so the path is written out from C.
  EXPECT_TRUE(HasStates(C + "Menus/WorldChooserMenu/WorldChooseHolder", {"Empty", "LevelChooseArriving"}));
  EXPECT_TRUE(HasStates(W + "WorldsHolder/World2/Locked", {"LockedWorldClick"}));
  EXPECT_TRUE(HasStates(W + "WorldsHolder/World3/Locked", {"LockedWorldClick"}));
  EXPECT_TRUE(HasStates("Canvas/Menus/MainMenu/AnimationHolder/CoinHomeHolder", {"HomeCoinsWatchVideo"}));
  EXPECT_TRUE(HasEvent(C + "Menus/MainMenu", "Departing", "AnimEvents.StartWorldChooser"));
  // The state to search is taken from the "IsOpen" parameter and not written here as a name. What
  // counts is that the event lies in whichever state opening plays.
  Animator* loading = h().ComponentAt<Animator>(C + "PopUps/LoadingMenu");
  ASSERT_NE(loading, nullptr);
  const auto open =
      std::find_if(loading->bools.begin(), loading->bools.end(), [](auto& b) { return b.name == "IsOpen"; });
  // Stops before `open` is dereferenced when the parameter is missing.
  ASSERT_NE(open, loading->bools.end());
  EXPECT_TRUE(HasEvent(C + "PopUps/LoadingMenu", open->onTrue, "AnimEvents.LoadGamePlayScene"));
  // Both events checked above name AnimEvents, and the component is looked for on the same object
  // as the animator that carries the event.
  EXPECT_NE(h().ComponentAt<AnimEvents>(C + "PopUps/LoadingMenu"), nullptr);
  EXPECT_NE(h().ComponentAt<AnimEvents>(C + "Menus/MainMenu"), nullptr);
}

// The position in the holder, the number in the name, the argument of the click and the printed
// number are four separate copies of the level number. Each button is checked for all of them, so
// a swapped or copied button shows up.
TEST_F(MenuContent, SixtyLevelButtonsInLevelOrderEachNamedForItsLevelWithAnOpenAndALockedFace) {
  LoadMenu();
  GameObject* holder = h().Get(kLevels);
  ASSERT_NE(holder, nullptr);
  // Fatal, because the loop below reads sixty children by index.
  ASSERT_EQ(holder->childCount(), 60u);
  EXPECT_EQ(holder->parent()->name, "Content");
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE("level " + n);
    GameObject* b = holder->GetChild(static_cast<size_t>(i));
    // The video unlock reads the number after the name's only lowercase "l".
    EXPECT_EQ(std::count(b->name.begin(), b->name.end(), 'l'), 1);
    // "Level12" has its lowercase "l" at index 4, so the text from index 5 on is "12". The capital
    // "L" does not count, but a second lowercase one would spoil the count above.
    EXPECT_EQ(b->name.substr(b->name.find('l') + 1), n);
    const std::string path = std::string(kLevels) + "/" + b->name;
    EXPECT_TRUE(Binds(path, "MenuManager.LoadLevel(" + n + ")"));
    // Children 1 and 2 are read by index below: the open face, and then the locked face whose
    // click offers the video.
    ASSERT_GE(b->childCount(), 3u);
    EXPECT_EQ(b->GetChild(1)->name, "Unlocked");
    EXPECT_TRUE(HasStates(path + "/Unlocked", {"New State", "LevelSelectSparkleIdle"}));
    EXPECT_EQ(h().Get(path + "/Unlocked/StarsHolder")->childCount(), 3u);
    EXPECT_EQ(TextAt(path + "/Unlocked/Number"), n);
    EXPECT_TRUE(Binds(path + "/" + b->GetChild(2)->name, "MenuManager.VideoSkip"));
  }
}

TEST_F(MenuContent, OpeningEveryScreenAndPopUpOfTheMenuFindsEverythingItLooksFor) {
  // The unlock flags are in the store before the scene loads, so the menu starts with worlds 2 and
  // 3 already open.
  h().store().SetInt("numberOfWorldUnlocked2", 1);
  h().store().SetInt("numberOfWorldUnlocked3", 1);
  LoadMenu();
  // The order is a route through the menu. Each screen opened from the main menu is closed by the
  // next click in its group, and ButtonPlay comes last because it leaves the main menu for the
  // world chooser.
  const char* clicks[] = {"Canvas/Menus/MainMenu/AnimationHolder/ButtonShop",
                          "Canvas/Menus/ShopHolder/AnimationHolder/Body/ButtonClose",
                          "Canvas/Menus/MainMenu/AnimationHolder/ButtonSettings",
                          "Canvas/PopUps/PopUpSettings/Switches/ButtonSound",
                          "Canvas/PopUps/PopUpSettings/Switches/ButtonMusic",
                          "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/ContentHolder/ButtonClose",
                          "Canvas/Menus/MainMenu/AnimationHolder/ButtonRate",
                          "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonClose",
                          "Canvas/Menus/MainMenu/AnimationHolder/ButtonMoreGames",
                          "Canvas/PopUps/PopUpCrossPromotionOfferWall/AnimationHolder/Body/ContentHolder/ButtonClose",
                          "Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"};
  for (const char* c : clicks) {
    ASSERT_TRUE(h().Click(c)) << c;
    // Gives the screen's animation time to run before the next click.
    h().Advance(1.3);
  }
  const std::string W = "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/";
  for (const char* c : {"ButtonLeft", "ButtonLeft", "ButtonRight", "ButtonStart"}) {
    ASSERT_TRUE(h().Click(W + c)) << c;
    h().Advance(0.6);
  }
  ASSERT_TRUE(Open("Canvas/Menus/LevelChooserMenu"));
  // The list runs from -1745 to 1489, which is 3234, or 11 steps of 294: sixty levels in rows of
  // five make twelve rows. Thirteen clicks are therefore two more than needed, and the position
  // below shows that the extra ones do not move the list past its end.
  for (int i = 0; i < 13; ++i)
    ASSERT_TRUE(h().Click("Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/ButtonScrollDown"));
  EXPECT_FLOAT_EQ(h().Get(kContent)->anchoredPosition().y, 1489) << "the arrows stop at the last row";
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowPopUpMessageTitleText", "Title"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowPopUpMessageCustomMessageText", "Text"));
  EXPECT_TRUE(Open("Canvas/PopUps/PopUpMessage"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.RefreshCoins"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.RefreshShopCoins"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.TestVideoReward"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.AddCoinsTest"));
  // Two seconds let whatever the calls started run on, so that a late warning still reaches the
  // log before it is read. The coins are then taken from the store, not from a text on the screen.
  h().Advance(2);
  EXPECT_EQ(h().store().GetInt("coins"), 1100);
  std::vector<std::string> complaints;
  // The colon in "Menu:" keeps this word from matching lines about MenuManager, which the first
  // word already collects.
  for (const char* who : {"MenuManager", "Menu:", "AnimEvents"})
    for (const std::string& l : Complaints(who)) complaints.push_back(l);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(MenuContent, ThePopUpsWithFixedWordingSpeakThePlayersLanguageAndASetMessageStaysAsSet) {
  // The language is class-wide state and outlives the scene. A destructor puts it back even when
  // an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { LanguageManager::mLanguage = Language::English; }
  } restore;
  LoadMenu();
  // The language changes after the scene has loaded, so the translation has to be asked for by
  // hand on the next line.
  LanguageManager::mLanguage = Language::Chinese;
  LanguageManager::ChangLanguge();  // as on every scene load of the game
  const std::string M = "Canvas/Menus/MainMenu/AnimationHolder/";
  const std::string P = "Canvas/PopUps/";
  struct Case {
    const char* button;
    const char* popUp;
    const char* header;
    const char* message;
  };
  for (const Case& c : {Case{"ButtonRate", "PopUpRate", "给我们评分", "喜欢这个游戏吗？给它评分吧！"},
                        Case{"ButtonMoreGames", "PopUpCrossPromotionOfferWall", "更多游戏", "更多游戏即将推出！"}}) {
    SCOPED_TRACE(c.popUp);
      ASSERT_TRUE(h().Click(M + c.button));
    h().Advance(1.3);
    ASSERT_TRUE(Open(P + c.popUp));
    EXPECT_EQ(TextAt(P + c.popUp + "/AnimationHolder/Body/HeaderHolder/TextHeader"), c.header);
    EXPECT_EQ(TextAt(P + c.popUp + "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), c.message);
    // The pop-up is closed again before the next round, which clicks another button of the main
    // menu underneath.
    ASSERT_TRUE(h().Click(P + c.popUp + "/AnimationHolder/Body/ContentHolder/ButtonClose"));
    h().Advance(1.3);
  }
  // Read without opening this pop-up: the translation reaches texts that are not on show.
  EXPECT_EQ(TextAt(P + "PopUpInterstitial/AnimationHolder/Body/HeaderHolder/TextHeader"), "更多游戏");
  // The message pop-up's texts are written while the menu runs: no translation takes them back.
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowPopUpMessageCustomMessageText", "Text"));
  h().Advance(1.3);
  EXPECT_TRUE(Open(P + "PopUpMessage"));
  EXPECT_EQ(TextAt(P + "PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), "Text");
}

// Works on drawn pixels, so it is skipped where no font is available. The counters are shrunk to
// their inner area first, as the background may rightly show at the rounded corners.
TEST_F(MenuContent, TheAwningOfTheBackgroundRunsBehindTheCountersAtTheTopNotAcrossThem) {
  if (!test::DrawingReady()) GTEST_SKIP() << "no font to render with";
  LoadMenu();
  const std::string M = "Canvas/Menus/MainMenu/AnimationHolder/";
  const std::string W = "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/";
  GameObject* menuBg = h().Get(M + "BG");
  GameObject* worldBg = h().Get(W + "BG");
  // Inside the counter's rounded corners (of its 380 x 100 backing).
  auto inner = [&](const std::string& path) { return test::Inset(ScreenRect(*h().Get(path)), 30, 12); };
  h().Advance(1);  // the menu has faded in
  // This positive check gives the negative ones below their meaning: a background that drew
  // nothing at all would pass them too.
  EXPECT_TRUE(test::ShowsIn({menuBg}, ScreenRect(*menuBg))) << "the background draws";
  EXPECT_FALSE(test::ShowsIn({menuBg}, inner(M + "CoinHomeHolder")));
  ASSERT_TRUE(h().Click(M + "ButtonPlay"));
  h().Advance(1.3);
  // Both backgrounds are asked about together, so a counter fails if either of them shows through
  // it.
  for (const char* counter : {"HeaderHolder/StarsHolder", "HeaderHolder/CoinHolderlHolder"})
    EXPECT_FALSE(test::ShowsIn({menuBg, worldBg}, inner(W + counter))) << counter;
}

// Calls Services directly, since LoadMenu would load the menu scene. The play scene keeps its
// MenuManager on the canvas as well, but its pop-ups have their own set of names.
TEST_F(MenuContent, ThePlaySceneCarriesTheMenuOnItsCanvasAndAMenuOnEveryPopUp) {
  Services();
  ASSERT_TRUE(h().Load("GamePlay"));
  h().Frames(2);
  EXPECT_NE(h().ComponentAt<MenuManager>("Canvas"), nullptr);
  EXPECT_NE(h().ComponentAt<Menu>("Canvas/MainMenu"), nullptr);
  for (const char* p : {"PopUpGoal", "PopUpUnlocked", "PopUpMessage", "PopUpPause", "ShopHolder", "NotEnoughCoinsPanel",
                        "WinMenu", "LoseMenu", "TimeAttackEndMenu", "ChefChampionshipMenu", "LoadingHolder"})
    EXPECT_NE(h().ComponentAt<Menu>(std::string("Canvas/PopUps/") + p), nullptr) << p;
  EXPECT_TRUE(HasStates("Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder", {"LoadingGameplayDeparting"}));
  // The pop-up to close is passed as a path inside the binding text, so moving PopUpGoal changes
  // the text expected here.
  EXPECT_TRUE(Binds("Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/ButtonPlay",
                    "MenuManager.ClosePopUpMenu(Canvas/PopUps/PopUpGoal)"));
  EXPECT_TRUE(Binds("Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/ContentHolder/ButtonOk",
                    "MenuManager.CloseUnlockedPopUpAndStartGoalPopUp"));
  EXPECT_NE(FindInScenes("LevelTimer")->GetComponent<LevelTimer>(), nullptr);
  EXPECT_NE(FindInScenes("CoinsText")->GetComponent<Text>(), nullptr);
  EXPECT_NE(FindInScenes("LevelGenerator")->GetComponent<LevelGenerator>(), nullptr);
}

}  // namespace
}  // namespace velmo::burgertest

namespace velmo::burgertest {
namespace {

// Mirrors the real assets through symbolic links, leaving out one picture, so the missing file is
// tested without touching or copying the originals.
TEST(MissingPicture, TheMenuAndPlayScenesLoadWithoutOneOfTheirPicturesAndNameItOnce) {
  namespace fs = std::filesystem;
  // The game's own assets, one picture short: "burger_coin" is on both scenes.
  const test::TempDir assets("assets");
  const fs::path from = VELMO_SOURCE_ASSETS;
  // "art" is left out here and made as a real folder below. A link to the whole folder would bring
  // the missing picture back with it.
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().filename() != "art") fs::create_symlink(e.path(), assets / e.path().filename());
  fs::create_directory(assets / "art");
  // The stem is the file name without its last extension, so "burger_coin.png" is dropped while a
  // longer name such as "burger_coin_big.png" would stay.
  for (const auto& e : fs::directory_iterator(from / "art"))
    if (e.path().stem() != "burger_coin") fs::create_symlink(e.path(), assets / "art" / e.path().filename());

  test::HarnessOptions options;
  options.assets = assets.string();
  test::Harness h(options);
  EXPECT_TRUE(h.Load("MainScene"));
  EXPECT_TRUE(h.Load("GamePlay"));
  h.Frames(2);
  int lines = 0;
  // The comparison yields 0 or 1, so the sum is the number of log lines that report the picture.
  for (const std::string& l : h.LogSoFar()) lines += l.find("picture 'burger_coin' not found") != std::string::npos;
  // Both scenes use the picture, so 2 would mean the second load repeated the report and 0 that
  // the gap went unmentioned.
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace velmo::burgertest

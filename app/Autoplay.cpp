#include "app/Autoplay.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/Actions.h"
#include "app/DriverInspect.h"
#include "app/Recorder.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace velmo {
namespace {

constexpr int kLevelsPerWorld = GlobalVariables::kLevelsPerWorld;
// A pop-up whose button was tapped but which is still up this long after is closed by the bot: the
// scene's pop-up manager closes pop-ups in 1.2 s; without one nothing would.
constexpr double kPopUpCloseSeconds = 2.0;
constexpr double kLeaveSeconds = 0.8;  // the loading cover arrives in 0.6 s
constexpr double kLoadSeconds = 15;
// Power-ups are bought only with this many times the price in hand: the start ones more readily, so
// the time ones (used every level) do not keep the balance below them.
constexpr int kSpendShare = 2;
constexpr int kTimeSpendShare = 6;
constexpr int kTimePowerPrice =
    500;  // time freeze and add time    // the loading scenes bring the play scene back well within this

void Frame() { Runtime::Get().Frame(Time::FrameStep()); }

void FramesFor(double seconds) {
  const double until = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < until) Frame();
}

GameObject* Descendant(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (const auto& c : root->children()) {
    if (c->name == name) return c.get();
    if (GameObject* hit = Descendant(c.get(), name)) return hit;
  }
  return nullptr;
}

bool Active(GameObject* g) { return g && g->activeInHierarchy(); }

// What a player can tap: an interactable button that a tap at its centre reaches.
bool Tappable(GameObject& g) {
  Button* b = g.GetComponent<Button>();
  if (!b || !g.activeInHierarchy() || !b->IsInteractable()) return false;
  const auto at = ScreenCenter(g);
  return at && EventSystem::HitTest(*at) == &g;
}

int WorldIndex(int worldCode) { return worldCode == 1 ? 0 : worldCode == 2 ? 1 : 2; }
int WorldCodeOf(int index) { return index == 0 ? 1 : index == 1 ? 2 : 0; }
int WorldNumber(int worldCode) { return WorldIndex(worldCode) + 1; }

// Item number of a picture in `pictures` (1-based), 0 for the blank one, -1 when unknown.
int ItemOf(const SpriteRef& pic, const std::vector<SpriteRef>& pictures, const SpriteRef& blank) {
  if (pic.empty() || pic == blank) return 0;
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] == pic) return static_cast<int>(i) + 1;
  return -1;
}

SpriteRef SlotPicture(GameObject* holder, size_t i) {
  GameObject* slot = holder ? holder->GetChild(i) : nullptr;
  Image* img = slot ? slot->GetComponent<Image>() : nullptr;
  return img ? img->sprite() : SpriteRef{};
}

GameObject* TableButton(std::string_view holder, int item) {
  GameObject* h = FindInScenes(holder);
  GameObject* slot = h && item >= 1 ? h->GetChild(static_cast<size_t>(item - 1)) : nullptr;
  return slot ? slot->GetChild(0) : nullptr;
}

std::string TextOf(GameObject* g) {
  Text* t = g ? g->GetComponent<Text>() : nullptr;
  return t ? Log::StripMarks(t->text()) : std::string();
}

// "S/G" as the end pop-ups show it.
bool ParseScoreOfGoal(const std::string& text, int& score, int& goal) {
  std::istringstream in(text);
  char slash = 0;
  return static_cast<bool>(in >> score >> slash >> goal) && slash == '/';
}

int ExpectedStars(int score, int goal) {
  if (score < goal) return 0;
  if (score > goal + goal * 30 / 100) return 3;
  if (score > goal + goal * 10 / 100) return 2;
  return 1;
}

GlobalVariables* BurgerState() { return SceneManager::Get().FindObjectOfType<GlobalVariables>(); }

// The burger game's state object lives in its first scene; when the run starts elsewhere the bot
// puts it there as that scene would, so progress is loaded and stars are recorded.
void EnsureBurgerState() {
  if (BurgerState()) return;
  act::BurgerState();
  Frame();  // its Start loads the stored progress
}

}  // namespace

Autoplay::Skill Autoplay::Skill::From(double s) {
  s = std::clamp(s, 0.0, 1.0);
  return Skill{0.25 + 1.25 * (1 - s), 0.15 + 0.60 * (1 - s), 0.25 * (1 - s)};
}

Autoplay::Skill Autoplay::Skill::Newcomer() { return Skill{1.5, 0.5, 0.05}; }

Autoplay::Autoplay(Skill skill, uint32_t seed, std::ostream& out) : skill_(skill), rng_(seed), out_(out) {}

double Autoplay::Jitter(double seconds) {
  std::uniform_real_distribution<double> d(0.75, 1.25);
  return seconds * d(rng_);
}

bool Autoplay::Chance(double p) {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return d(rng_) < p;
}

void Autoplay::ResetLevelState() {
  boardSeen_.clear();
  plateSeen_ = 0;
  nextTapAt_ = 0;
  seen_.clear();
  answered_.clear();
  tried_.clear();
}

double Autoplay::SeenFor(GameObject& g) {
  // Dropped entries (gone objects) first, so a handle is never compared after its object went.
  std::erase_if(seen_, [](const Seen& s) { return !s.what; });
  for (const Seen& s : seen_)
    if (s.what.get() == &g) return Time::time() - s.since;
  seen_.push_back({Handle<GameObject>(&g), Time::time()});
  return 0;
}

bool Autoplay::TapButton(GameObject& button, LevelResult& r) {
  const auto tapped = inspect::Tap(button, [] { Frame(); });
  ++r.taps;
  if (!tapped || !tapped->hit) {
    Log::Warn("autoplay: a tap on \"" + button.Path() + "\" reached nothing");
    return false;
  }
  return true;
}

// Pop-ups the bot answers and the button it answers with, topmost first.
bool Autoplay::AnswerPopUps(LevelResult& r) {
  static const std::pair<const char*, const char*> kPopUps[] = {
      {"Canvas/PopUps/NotEnoughCoinsPanel", "ButtonNo"}, {"Canvas/PopUps/ShopHolder", "ButtonClose"},
      {"Canvas/PopUps/PopUpPause", "ButtonResume"},      {"Canvas/PopUps/PopUpMessage", "ButtonOk"},
      {"Canvas/PopUps/PopUpUnlocked", "ButtonOk"},       {"Canvas/PopUps/PopUpGoal", "ButtonPlay"},
      {"TipsTutorialHolder", "ButtonContinue"},
  };
  std::erase_if(answered_, [](const Seen& s) { return !s.what; });
  for (const auto& [path, buttonName] : kPopUps) {
    GameObject* popUp = FindInScenes(path);
    GameObject* button = Descendant(popUp, buttonName);
    if (!Active(button)) {
      // Closed: the next time it comes up it is read and answered afresh.
      if (button) {
        std::erase_if(answered_, [&](const Seen& s) { return s.what.get() == button; });
        std::erase_if(seen_, [&](const Seen& s) { return s.what.get() == button; });
      }
      continue;
    }
    auto done = std::find_if(answered_.begin(), answered_.end(), [&](const Seen& s) { return s.what.get() == button; });
    if (done != answered_.end()) {
      if (Time::time() - done->since < kPopUpCloseSeconds) return true;  // closing: wait for it
      Log::Warn(std::string("autoplay: \"") + path + "\" is still up " + std::to_string(kPopUpCloseSeconds) +
                " s after its " + buttonName + " was tapped (no pop-up manager closed it); the bot closes it");
      popUp->SetActive(false);
      answered_.erase(done);
      return true;
    }
    if (!Tappable(*button)) continue;
    if (SeenFor(*button) < skill_.reaction) return true;  // reading it
    if (std::string_view(buttonName) == "ButtonPlay" && BuyStartPowerUp(*popUp, r)) return true;
    if (TapButton(*button, r)) answered_.push_back({Handle<GameObject>(button), Time::time()});
    return true;
  }
  return false;
}

// One start power-up per call, each tried once a level: an open one the balance covers kSpendShare
// times over (the goal pop-up shows its price).
bool Autoplay::BuyStartPowerUp(GameObject& goalPopUp, LevelResult& r) {
  GameObject* powers = Descendant(&goalPopUp, "PowerslHolder");
  for (size_t i = 0; powers && i < powers->childCount(); ++i) {
    GameObject* power = powers->GetChild(i);
    GameObject* button = power ? power->GetChild(0) : nullptr;
    GameObject* bought = power ? power->GetChild(4) : nullptr;
    if (!button || !Tappable(*button) || Active(bought) || tried_.count(button->Path())) continue;
    const int price = std::atoi(TextOf(power->GetChild(1)).c_str());
    if (price <= 0 || Store::Get().GetInt("coins") < kSpendShare * price) continue;
    tried_.insert(button->Path());
    TapButton(*button, r);
    FramesFor(Jitter(skill_.tapInterval));
    return true;
  }
  return false;
}

// The time power-ups, once a level each, when the clock runs low and the balance covers them.
bool Autoplay::UseTimePowerUp(LevelResult& r) {
  const std::string clock = TextOf(FindInScenes("LevelTimer/TimerText"));
  int minutes = 0, seconds = 0;
  char colon = 0;
  std::istringstream in(clock);
  if (!(in >> minutes >> colon >> seconds) || colon != ':') return false;
  const int left = minutes * 60 + seconds;
  if (Store::Get().GetInt("coins") < kTimeSpendShare * kTimePowerPrice) return false;
  const std::pair<const char*, bool> uses[] = {{"AddTimeImage", left > 0 && left < 45},
                                               {"StopTimeImage", left > 5 && left < 25}};
  for (const auto& [name, now] : uses) {
    GameObject* button = FindInScenes(name);
    if (!now || !button || tried_.count(name) || !Tappable(*button)) continue;
    tried_.insert(name);
    TapButton(*button, r);
    nextTapAt_ = Time::time() + Jitter(skill_.tapInterval);
    return true;
  }
  return false;
}

bool Autoplay::CollectTips(LevelResult& r) {
  GameObject* tips = FindInScenes("RestorantHolder/Tips");
  if (!tips || Time::time() < nextTapAt_) return false;
  for (size_t i = 0; i < tips->childCount(); ++i) {
    GameObject* tip = tips->GetChild(i);
    if (!tip || !Tappable(*tip)) continue;
    if (std::any_of(answered_.begin(), answered_.end(), [&](const Seen& s) { return s.what.get() == tip; })) continue;
    if (SeenFor(*tip) < skill_.reaction) continue;
    if (TapButton(*tip, r)) answered_.push_back({Handle<GameObject>(tip), Time::time()});
    nextTapAt_ = Time::time() + Jitter(skill_.tapInterval);
    return true;
  }
  return false;
}

bool Autoplay::PlayOrder(LevelResult& r) {
  LevelGenerator* lg = LevelGenerator::InScene();
  GameObject* board = FindInScenes("MainMealOrder");
  GameObject* sideBoard = FindInScenes("SideFoodOrder");
  GameObject* plate = FindInScenes("DeliveryHolder");
  GameObject* sidePlate = FindInScenes("DeliverySideFoodHolder");
  if (!lg || !board || !sideBoard || !plate || !sidePlate) return false;

  // The order as the board shows it, and what is on the plate.
  std::vector<int> burger, sides, sidesOnPlate;
  std::string signature;
  for (size_t i = 0; i < board->childCount(); ++i) {
    const SpriteRef pic = SlotPicture(board, i);
    signature += pic.name + ",";
    const int n = ItemOf(pic, lg->IngredientsSprites, lg->empty);
    if (n < 0 && r.problem.empty()) r.problem = "the order board shows an unknown picture " + pic.name;
    if (n > 0) burger.push_back(n);
  }
  for (size_t i = 0; i < sideBoard->childCount(); ++i) {
    const SpriteRef pic = SlotPicture(sideBoard, i);
    signature += pic.name + ";";
    if (ItemOf(pic, lg->SideFoodSprites, lg->empty) > 0) sides.push_back(static_cast<int>(i) + 1);
    if (ItemOf(SlotPicture(sidePlate, i), lg->SideFoodSprites, lg->empty) > 0)
      sidesOnPlate.push_back(static_cast<int>(i) + 1);
  }
  int plated = 0;
  while (static_cast<size_t>(plated) < plate->childCount() &&
         ItemOf(SlotPicture(plate, static_cast<size_t>(plated)), lg->IngredientsSprites, lg->empty) > 0)
    ++plated;

  // Something new to read (another order, a plate put back after a miss): the player reacts first.
  if (signature != boardSeen_ || plated < plateSeen_) nextTapAt_ = Time::time() + Jitter(skill_.reaction);
  boardSeen_ = signature;
  plateSeen_ = plated;

  GameObject* right = nullptr;
  int rightIngredient = 0;
  if (static_cast<size_t>(plated) < burger.size()) {
    rightIngredient = burger[static_cast<size_t>(plated)];
    right = TableButton("IngredientsHolder", rightIngredient);
  } else {
    for (int s : sides)
      if (std::find(sidesOnPlate.begin(), sidesOnPlate.end(), s) == sidesOnPlate.end()) {
        right = TableButton("SideFoodsHolder", s);
        break;
      }
  }
  if (!right || Time::time() < nextTapAt_ || !Tappable(*right)) return false;

  GameObject* target = right;
  if (Chance(skill_.wrongRate)) {
    // Any other open ingredient is wrong here: the wrong layer, or a layer once the burger is done.
    std::vector<GameObject*> wrong;
    for (int n = 1; n <= LevelGenerator::kIngredientButtons; ++n)
      if (GameObject* b = TableButton("IngredientsHolder", n); b && n != rightIngredient && Tappable(*b))
        wrong.push_back(b);
    if (!wrong.empty()) {
      target = wrong[std::uniform_int_distribution<size_t>(0, wrong.size() - 1)(rng_)];
      ++r.wrongTaps;
    }
  }
  TapButton(*target, r);
  nextTapAt_ = Time::time() + Jitter(skill_.tapInterval);
  return true;
}

bool Autoplay::ReadEnd(LevelResult& r) {
  GameObject* win = FindInScenes("Canvas/PopUps/WinMenu");
  GameObject* lose = FindInScenes("Canvas/PopUps/LoseMenu");
  if (!Active(win) && !Active(lose)) return false;
  r.ended = true;
  r.won = Active(win);
  GameObject* menu = r.won ? win : lose;
  const std::string shown = TextOf(Descendant(menu, r.won ? "GoalFinalWinText" : "GoalFinalLoseText"));
  if (!ParseScoreOfGoal(shown, r.score, r.goal)) {
    r.score = LevelGenerator::score;
    const auto& levels = LevelsParser::ListOfLevels;
    r.goal = r.level >= 1 && static_cast<size_t>(r.level) <= levels.size()
                 ? levels[static_cast<size_t>(r.level - 1)].levelGoal
                 : 0;
    r.problem = "the end pop-up shows \"" + shown + "\" instead of score/goal";
  } else if (r.score != LevelGenerator::score) {
    r.problem = "the end pop-up shows " + std::to_string(r.score) + " points, the level scored " +
                std::to_string(LevelGenerator::score);
  }
  if (r.won) {
    r.stars = Active(Descendant(menu, "Star3Holder")) ? 3 : Active(Descendant(menu, "Star2Holder")) ? 2 : 1;
  }
  if (ExpectedStars(r.score, r.goal) != r.stars && r.problem.empty())
    r.problem = "score " + std::to_string(r.score) + " of goal " + std::to_string(r.goal) + " shows " +
                std::to_string(r.stars) + " stars";
  if (r.won && r.problem.empty()) {
    if (GlobalVariables* gv = BurgerState()) {
      const std::vector<std::string>* stars[] = {&gv->world1Stars, &gv->world2Stars, &gv->world3Stars};
      const auto& record = *stars[WorldIndex(r.worldCode)];
      const size_t at = static_cast<size_t>(r.level - 1);
      if (at >= record.size() || std::atoi(record[at].c_str()) < r.stars)
        r.problem = "the star record does not hold the level's " + std::to_string(r.stars) + " stars";
    }
  }
  r.coins = Store::Get().GetInt("coins");
  return true;
}

// Leaves by the pop-up's own button, which resets the level state as a player's tap would: next
// after a win (while the pop-up offers it), else retry. Then waits for where the game goes: a
// reloaded play scene (through the loading scenes when they are wired), or nothing after the cover.
void Autoplay::LeaveLevel(const LevelResult& r) {
  FramesFor(Jitter(skill_.reaction));
  GameObject* menu = FindInScenes(r.won ? "Canvas/PopUps/WinMenu" : "Canvas/PopUps/LoseMenu");
  GameObject* next = r.won ? Descendant(menu, "ButtonNext") : nullptr;
  GameObject* leave = next && Tappable(*next) ? next : Descendant(menu, "ButtonRestart");
  std::vector<std::string> loaded;
  const int token = SceneManager::Get().AddSceneLoaded([&loaded](Scene& s) { loaded.push_back(s.name()); });
  LevelResult ignored;
  if (!leave || !Tappable(*leave) || !TapButton(*leave, ignored))
    Log::Warn("autoplay: the end pop-up has no button to leave by; the level state may carry over");
  const double start = Time::unscaledTime();
  for (;;) {
    const double waited = Time::unscaledTime() - start;
    if (!loaded.empty() && loaded.back() == "GamePlay") break;
    if ((loaded.empty() && waited >= kLeaveSeconds) || waited >= kLoadSeconds) break;
    Frame();
  }
  SceneManager::Get().RemoveSceneLoaded(token);
  playLoaded_ = !loaded.empty() && loaded.back() == "GamePlay";
}

Autoplay::LevelResult Autoplay::PlayLevel(int worldCode, int level, const std::string& shot) {
  LevelResult r;
  r.worldCode = worldCode;
  r.level = level;
  ResetLevelState();
  // The game's own next/retry may already have brought this level back; else enter it.
  const bool there = playLoaded_ && GlobalVariables::GameplayMode == 1 &&
                     GlobalVariables::numberOfWorldSelected == worldCode &&
                     Store::Get().GetInt("currentLevel") == level;
  playLoaded_ = false;
  if (!there && !StartLevel(worldCode, level)) {
    r.problem = "the play scene did not load";
    return r;
  }
  const double budgetEnd = Time::unscaledTime() + kLevelBudgetSeconds;
  while (Time::unscaledTime() < budgetEnd) {
    if (ReadEnd(r)) break;
    // A pop-up up (answered or being read) holds everything else; a tap runs its own frames.
    const uint64_t before = Time::frameCount();
    if (!AnswerPopUps(r) && !CollectTips(r) && !(Time::time() >= nextTapAt_ && UseTimePowerUp(r))) PlayOrder(r);
    if (Time::frameCount() == before) Frame();
  }
  if (!r.ended) {
    std::string cover = "nothing";
    if (GameObject* table = TableButton("IngredientsHolder", 1))
      if (auto at = ScreenCenter(*table))
        if (GameObject* hit = EventSystem::HitTest(*at)) cover = "\"" + hit->Path() + "\"";
    r.score = LevelGenerator::score;
    r.coins = Store::Get().GetInt("coins");
    r.problem = "no end pop-up after " + std::to_string(static_cast<int>(kLevelBudgetSeconds)) + " s (gameActive " +
                (LevelGenerator::gameActive ? "on" : "off") + ", a tap on ingredient 1 reaches " + cover + ")";
    // Leave as the pause pop-up's retry would, so the next level starts from a clean level state.
    Log::Warn("autoplay: level " + std::to_string(level) + " is stuck; leaving it as a retry would");
    if (LevelGenerator* lg = LevelGenerator::InScene()) lg->StartLoadingSceneFromGameplay("restart");
    FramesFor(kLeaveSeconds);
    return r;
  }
  if (!shot.empty()) {
    FramesFor(2.0);  // the pop-up's arrival and its stars
    std::string error;
    if (!Screenshot(shot, error)) Log::Error("autoplay: no screenshot: " + error);
  }
  LeaveLevel(r);
  return r;
}

bool Autoplay::StartLevel(int worldCode, int level) {
  EnsureBurgerState();
  act::BurgerCareer(worldCode);
  act::SetInt("currentLevel", level);
  act::SetInt("SceneToLoad", 1);
  act::Save();
  if (!act::LoadScene("GamePlay")) {
    Log::Error("autoplay: the scene \"GamePlay\" is not known");
    return false;
  }
  Frame();
  Scene* s = SceneManager::Get().activeScene();
  if (!s || s->name() != "GamePlay") {
    Log::Error("autoplay: \"GamePlay\" did not load (see the log above)");
    return false;
  }
  return true;
}

std::pair<int, int> Autoplay::NextUnplayedLevel() {
  EnsureBurgerState();
  if (GlobalVariables* gv = BurgerState()) {
    const std::vector<std::string>* worlds[] = {&gv->world1Stars, &gv->world2Stars, &gv->world3Stars};
    for (int w = 0; w < 3; ++w)
      for (size_t i = 0; i < worlds[w]->size(); ++i)
        if ((*worlds[w])[i] == "0") return {WorldCodeOf(w), static_cast<int>(i) + 1};
  }
  return {1, 1};
}

std::pair<int, int> Autoplay::LevelAfter(int worldCode, int level) {
  if (level < kLevelsPerWorld) return {worldCode, level + 1};
  return {WorldCodeOf((WorldIndex(worldCode) + 1) % 3), 1};
}

std::string Autoplay::Line(const LevelResult& r) {
  std::string line = "world " + std::to_string(WorldNumber(r.worldCode)) + " level " + std::to_string(r.level) + ": ";
  if (!r.ended) return line + "stuck: " + r.problem;
  line += "score " + std::to_string(r.score) + " goal " + std::to_string(r.goal) + " stars " + std::to_string(r.stars) +
          " coins " + std::to_string(r.coins) + (r.won ? " won" : " lost");
  if (!r.problem.empty()) line += " (" + r.problem + ")";
  return line;
}

int Autoplay::Run(int levels) {
  int code = 0;
  auto [world, level] = NextUnplayedLevel();
  for (int i = 0; i < levels; ++i) {
    const bool last = i + 1 == levels;
    const LevelResult r = PlayLevel(world, level, last ? endScreenshot : std::string());
    out_ << Line(r) << std::endl;
    Recorder::Checkpoint(Line(r));  // a replay of the run is checked against what was printed
    if (!r.ended) code = 1;
    std::tie(world, level) = LevelAfter(world, level);
  }
  return code;
}

int RunAutoplay(int levels, double skill, const std::string& pace, std::optional<uint32_t> seed, std::ostream& out,
                const std::string& endScreenshot) {
  // The game's own log goes to its file only: stdout carries the level lines and the console stays
  // readable. Problems the bot sees are in its lines.
  const bool newcomer = pace == "newcomer";
  std::cerr << "autoplay: " << levels << " levels at "
            << (newcomer ? std::string("a newcomer's pace") : "skill " + std::to_string(skill)) << ", seed "
            << Random::CurrentSeed() << "; the game's log is in " << Paths::LogFile().string() << std::endl;
  Log::SetConsole(false);
  Autoplay bot(newcomer ? Autoplay::Skill::Newcomer() : Autoplay::Skill::From(skill),
               seed.value_or(Random::CurrentSeed()), out);
  bot.endScreenshot = endScreenshot;
  const int code = bot.Run(levels);
  Runtime::Get().Quit();
  return code;
}

}  // namespace velmo

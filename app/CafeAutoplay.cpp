#include "app/CafeAutoplay.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <vector>

#include "app/Actions.h"
#include "app/DriverInspect.h"
#include "app/Recorder.h"
#include "cafe/menus/CareerLevelSetup.h"
#include "cafe/menus/CareerMapManager.h"
#include "cafe/play/CandyController.h"
#include "cafe/play/CoffeeMakerController.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/PlateController.h"
#include "cafe/play/ProductMover.h"
#include "cafe/play/SideRequestMover.h"
#include "cafe/play/SideRequestsController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "host/DesktopHost.h"

namespace velmo {
namespace {

using Level = MainGameController;

void Frame() { Runtime::Get().Frame(Time::FrameStep()); }

class CafeBot {
 public:
  CafeBot(double skill, uint32_t seed) : skill_(std::clamp(skill, 0.0, 1.0)), rng_(seed) {}

  void Tick(CafeLevelResult& r) {
    CountLeavers(r);
    // A rewarded video covers the game: the player watches it.
    if (Time::time() < nextAt_ || DesktopHost::Get().videoShowing()) return Frame();
    if (!Act(r)) return Frame();
    nextAt_ = Time::time() + Jitter(0.2 + 1.2 * (1 - skill_));
  }

 private:
  double skill_;
  std::mt19937 rng_;
  double nextAt_ = 0;
  double nextVideoAt_ = 0;
  std::map<std::string, int> sourceOfPicture_;  // ingredient picture -> ingredient number
  std::map<std::string, int> drinkOfPicture_;   // finished drink picture -> side-request number
  std::map<std::string, bool> leavers_;         // customers seen leaving

  double Jitter(double s) { return s * std::uniform_real_distribution<double>(0.75, 1.25)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  static Vec2 ScreenOf(Vec3 world) {
    const Camera* cam = Camera::main();
    const Vec3 s = cam ? cam->WorldToScreenPoint(world) : Vec3{};
    return {s.x, s.y};
  }
  // Press at `from`, move to `to` over the skill's frames, release: the player's pointer path.
  void Drag(Vec3 from, Vec3 to) {
    const Vec2 a = ScreenOf(from), b = ScreenOf(to);
    Input::PointerDown(a.x, a.y);
    Frame();
    const int frames = 6 + static_cast<int>(24 * (1 - skill_));
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / frames;
      Input::PointerMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      Frame();
    }
    Input::PointerUp();
    Frame();
  }

  // Ingredient number shown by an icon, read from its picture as the sources show theirs.
  int IdOfPicture(const std::string& pic) {
    if (sourceOfPicture_.empty())
      for (IngredientsController* s : SceneManager::Get().FindObjectsOfType<IngredientsController>())
        for (const auto& ch : s->go().children())
          if (Renderer* r = ch->GetComponent<Renderer>()) sourceOfPicture_[r->sprite().name] = s->factoryID;
    auto it = sourceOfPicture_.find(pic);
    return it == sourceOfPicture_.end() ? 0 : it->second;
  }
  std::vector<int> RecipeOf(CustomerController& c) {
    std::vector<int> out;
    for (auto& h : c.helperIngredients)
      if (GameObject* icon = h.get())
        if (Renderer* r = icon->GetComponent<Renderer>()) out.push_back(IdOfPicture(r->sprite().name));
    return out;
  }
  static IngredientsController* SourceFor(int id) {
    for (IngredientsController* s : SceneManager::Get().FindObjectsOfType<IngredientsController>())
      if (s->factoryID == id) return s;
    return nullptr;
  }
  static GameObject* ItemOnGrill(GameObject& grill) {
    for (const auto& ch : grill.children())
      if (ch->GetComponent<ProductMover>()) return ch.get();
    return nullptr;
  }
  // Side-request number of the drink a bubble shows (its finished look, as the sources' drinks end up).
  int DrinkOfPicture(const std::string& pic) {
    if (drinkOfPicture_.empty())
      for (SideRequestsController* s : SceneManager::Get().FindObjectsOfType<SideRequestsController>()) {
        const int id = s->sideReqID;
        if (id < 1 || id > static_cast<int>(s->sideRequestsArray.size()) || !s->sideRequestsArray[id - 1].proto)
          continue;
        const GameObject& proto = *s->sideRequestsArray[id - 1].proto;
        const auto* m = proto.GetComponent<SideRequestMover>();
        const Renderer* r = proto.GetComponent<Renderer>();
        const std::string look = m && m->beforeAfterMat.size() > 1 ? m->beforeAfterMat[1].texture.name
                                 : r                               ? r->sprite().name
                                                                   : "";
        drinkOfPicture_[look] = id;
      }
    auto it = drinkOfPicture_.find(pic);
    return it == drinkOfPicture_.end() ? 0 : it->second;
  }
  // The drink a customer still waits for (its bubble picture is on), or 0.
  int DrinkWanted(CustomerController& c) {
    GameObject* pic = c.sideReq.get();
    Renderer* r = pic ? pic->GetComponent<Renderer>() : nullptr;
    return r && r->enabled() ? DrinkOfPicture(r->sprite().name) : 0;
  }
  static SideRequestsController* DrinkSource(int id) {
    for (SideRequestsController* s : SceneManager::Get().FindObjectsOfType<SideRequestsController>())
      if (s->sideReqID == id) return s;
    return nullptr;
  }
  static SideRequestMover* CupIn(GameObject& maker) {
    for (const auto& ch : maker.children())
      if (auto* m = ch->GetComponent<SideRequestMover>(); m && !ch->pendingDestroy()) return m;
    return nullptr;
  }
  // Customers that have left since the last look: paid (mood 2), sent away (3) or out of patience.
  void CountLeavers(CafeLevelResult& r) {
    for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
      if (auto* c = g->GetComponent<CustomerController>(); c && c->isLeaving && !leavers_[c->customerName]) {
        leavers_[c->customerName] = true;
        if (c->moodIndex == 2) ++r.paid;
        else if (c->moodIndex != 3) ++r.walkedOut;
      }
  }
  // The customer a carried thing goes to: now and then, at low skill, the next one in the list.
  CustomerController* Aim(const std::vector<CustomerController*>& among, CustomerController* right) {
    if (among.size() < 2 || !Chance(0.3 * (1 - skill_))) return right;
    return among[(std::find(among.begin(), among.end(), right) - among.begin() + 1) % among.size()];
  }
  void Press(Vec3 at) {
    const Vec2 a = ScreenOf(at);
    Input::PointerDown(a.x, a.y);
    Frame();
    Input::PointerUp();
    Frame();
  }

  // Drinks: hand a finished coffee over, start one in the empty maker, or give a ready drink; with
  // `onlyUrgent`, only to customers who wait for nothing else.
  bool DrinkMove(CafeLevelResult& r, const std::vector<CustomerController*>& seated, bool onlyUrgent) {
    std::vector<CustomerController*> thirsty;
    for (CustomerController* c : seated)
      if (DrinkWanted(*c) && (!onlyUrgent || c->mainOrderIsFulfilled)) thirsty.push_back(c);
    GameObject* makerGo = SceneManager::Get().FindWithTag("coffeeMaker");
    auto* maker = makerGo ? makerGo->GetComponent<CoffeeMakerController>() : nullptr;
    SideRequestMover* cup = makerGo ? CupIn(*makerGo) : nullptr;
    if (cup && cup->isProcessed)
      for (CustomerController* c : thirsty)
        if (DrinkWanted(*c) == cup->sideReqID) {
          CustomerController* to = Aim(thirsty, c);
          Drag(cup->go().position(), to->go().position());
          ++(DrinkWanted(*to) == cup->sideReqID || to == c ? r.drinks : r.sentAway);
          return true;
        }
    for (CustomerController* c : thirsty) {
      SideRequestsController* src = DrinkSource(DrinkWanted(*c));
      if (!src || !src->canCreate) continue;
      if (src->needsProcess) {
        if (!maker || !maker->isEmpty || cup) continue;
        Drag(src->go().position(), makerGo->position());
        return true;
      }
      CustomerController* to = Aim(thirsty, c);
      const bool right = to == c || DrinkWanted(*to) == src->sideReqID;
      Drag(src->go().position(), to->go().position());
      ++(right ? r.drinks : r.sentAway);
      return true;
    }
    return false;
  }
  // A candy for a customer about to leave; when the jar is empty and there is nothing else to do, a
  // video for more.
  bool Candy(CafeLevelResult& r, const std::vector<CustomerController*>& seated, bool idle) {
    GameObject* jar = SceneManager::Get().FindWithTag("candy");
    if (!jar) return false;  // none in this level
    if (CandyController::availableCandy <= 0) {
      GameObject* more = SceneManager::Get().FindWithTag("buyMoreCandy");
      if (!idle || !more || Time::time() < nextVideoAt_) return false;
      nextVideoAt_ = Time::time() + 10;  // an unanswered or failed video is not asked for again at once
      Press(more->position());
      ++r.videos;
      return true;
    }
    for (CustomerController* c : seated)
      if (c->currentCustomerPatience < 3) {
        Drag(jar->position(), c->go().position());
        ++r.candies;
        return true;
      }
    return false;
  }

  static bool Prefix(const std::vector<int>& have, const std::vector<int>& want) {
    return have.size() <= want.size() && std::equal(have.begin(), have.end(), want.begin());
  }

  // One move, if there is one to make now.
  bool Act(CafeLevelResult& r) {
    GameObject* plate = SceneManager::Get().FindWithTag("serverPlate");
    GameObject* grill = SceneManager::Get().FindWithTag("grill");
    GameObject* bin = SceneManager::Get().FindWithTag("trashbin");
    if (!plate || !grill || !bin) return false;
    auto* gc = grill->GetComponent<GrillController>();
    // Burned on the grill: into the bin (unless the plate is full, when it cannot be picked up).
    if (gc && gc->isOverburned && !Level::deliveryQueueIsFull)
      if (GameObject* item = ItemOnGrill(*grill)) {
        Drag(item->position(), bin->position());
        ++r.trashed;
        return true;
      }
    // Seated customers still waiting for something, the least patient first.
    std::vector<CustomerController*> seated, waiting;
    for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
      if (auto* c = g->GetComponent<CustomerController>(); c && c->isOnSeat && !c->isLeaving)
        if (!c->mainOrderIsFulfilled || DrinkWanted(*c)) seated.push_back(c);
    std::sort(seated.begin(), seated.end(),
              [](auto* a, auto* b) { return a->currentCustomerPatience < b->currentCustomerPatience; });
    for (CustomerController* c : seated)
      if (!c->mainOrderIsFulfilled) waiting.push_back(c);
    if (Candy(r, seated, false)) return true;
    // Drinks for customers who wait for nothing else come before plates; the others' after.
    if (DrinkMove(r, seated, true)) return true;
    if (PlateMove(r, plate, grill, bin, gc, waiting)) return true;
    if (DrinkMove(r, seated, false)) return true;
    return Candy(r, seated, true);
  }

  bool PlateMove(CafeLevelResult& r, GameObject* plate, GameObject* grill, GameObject* bin, GrillController* gc,
                 const std::vector<CustomerController*>& waiting) {
    const std::vector<int>& have = Level::deliveryQueueItemsContent;
    CustomerController* target = nullptr;
    std::vector<int> want;
    for (CustomerController* c : waiting)
      if (std::vector<int> w = RecipeOf(*c); Prefix(have, w)) {
        target = c, want = std::move(w);
        break;
      }
    if (!PlateController::canDeliverOrder) return false;
    if (!target) {
      if (!have.empty()) {  // nobody wants this pile any more
        Drag(plate->position(), bin->position());
        ++r.trashed;
        return true;
      }
      return false;
    }
    if (have.size() == want.size()) {
      CustomerController* to = Aim(waiting, target);
      Drag(plate->position(), to->go().position());
      ++(to == target ? r.served : r.sentAway);
      return true;
    }
    const int next = want[have.size()];
    IngredientsController* src = SourceFor(next);
    if (!src) return false;
    if (src->needsProcess) {
      GameObject* item = ItemOnGrill(*grill);
      if (gc && gc->isWarm && item) {
        Drag(item->position(), plate->position());
        return true;
      }
      if (gc && gc->isEmpty && !item && src->canCreate) {
        Drag(src->go().position(), grill->position());
        return true;
      }
      return false;  // cooking
    }
    if (!src->canCreate || Level::deliveryQueueIsFull) return false;
    Drag(src->go().position(), plate->position());
    return true;
  }
};

}  // namespace

namespace {

// Plays the loaded "Game-cafe" until a career level ends (or `budget` seconds of play), as the bot.
// `trace`, when given, gets the money at each whole second of the level.
void PlayLoaded(CafeLevelResult& r, bool career, double budget, double skill, uint32_t seed,
                std::vector<int>* trace = nullptr) {
  CafeBot bot(skill, seed);
  const double start = Time::timeSinceLevelLoad();
  while (Time::timeSinceLevelLoad() - start < budget) {
    if (career && Level::gameIsFinished) break;
    bot.Tick(r);
    if (trace)
      while (static_cast<double>(trace->size()) < Time::timeSinceLevelLoad()) trace->push_back(Level::totalMoneyMade);
  }
  r.money = Level::totalMoneyMade;
  r.goal = Level::requiredBalance;
  r.ended = !career || Level::gameIsFinished;
  r.won = career ? Level::gameIsFinished && Level::totalMoneyMade >= Level::requiredBalance
                 : Level::totalMoneyMade >= Level::requiredBalance;
  r.timeLeft = career ? std::max(0, Level::gameTime) : static_cast<int>(Time::timeSinceLevelLoad() - start);
}

bool InScene(const std::string& name) {
  const Scene* s = SceneManager::Get().activeScene();
  return s && s->name() == name;
}

// Frames until `name` is the active scene, at most `seconds` of unscaled time.
bool WaitForScene(const std::string& name, double seconds = 15) {
  for (double t = 0; t < seconds; t += Time::FrameStep()) {
    if (InScene(name)) return true;
    Frame();
  }
  return InScene(name);
}

// A player's tap on the object at `path` of the active scene: press, a frame, release, a frame.
bool TapPath(const std::string& path) {
  GameObject* g = SceneManager::Get().Find(path);
  const auto at = g ? inspect::ScreenPoint(*g) : std::nullopt;
  if (!at) {
    Log::Warn("cafe autoplay: nothing to tap at '" + path + "'");
    return false;
  }
  // A button under a panel (the loading screen fading out) waits until the panel is gone, as a player
  // would: until nothing of the UI, or only the button itself, is under the point.
  auto covered = [&] {
    GameObject* top = EventSystem::RaycastUi(*at).target;
    for (GameObject* o = top; o; o = o->parent())
      if (o == g) return false;
    return top != nullptr;
  };
  for (int i = 0; i < 300 && covered(); ++i) Frame();
  Input::PointerDown(at->x, at->y);
  Frame();
  Input::PointerUp();
  Frame();
  return true;
}

bool OnScreen(GameObject& g) {
  const auto at = inspect::ScreenPoint(g);
  return at && at->x > 0 && at->x < 1920 && at->y > 0 && at->y < 1080;
}

CareerLevelSetup* LevelOnMap(int level) {
  for (CareerLevelSetup* c : SceneManager::Get().FindObjectsOfType<CareerLevelSetup>())
    if (c->levelID == level) return c;
  return nullptr;
}

int LastLevelOnMap() {
  int last = 0;
  for (CareerLevelSetup* c : SceneManager::Get().FindObjectsOfType<CareerLevelSetup>()) last = std::max(last, c->levelID);
  return last;
}

// On the career map: turns to the page of `level` and taps its button. False if it cannot.
bool ChooseOnMap(int level) {
  CareerLevelSetup* c = LevelOnMap(level);
  if (!c) return false;
  GameObject& button = c->go();
  for (int turns = 0; turns < 6 && !OnScreen(button); ++turns) {
    const auto at = inspect::ScreenPoint(button);
    if (!at || !TapPath(at->x > 1920 ? "ArrowNext" : "ArrowPrev")) return false;
    for (int i = 0; i < 40; ++i) Frame();  // the 0.4 s slide
  }
  return OnScreen(button) && TapPath(button.Path());
}

}  // namespace

CafeLevelResult PlayCafeLevel(bool career, int level, int goal, int seconds, double skill, uint32_t seed) {
  CafeLevelResult r;
  r.career = career;
  r.level = level;
  if (career) {
    act::SetString("gameMode", "CAREER");
    act::SetInt("careerLevelID", level);
    act::SetInt("careerGoalBallance", goal);
    act::SetInt("careerAvailableTime", seconds);
    act::SetInt("careerPrize", 100);
    act::SetInt("canUseCandy", 1);
    act::SetInt("availableProducts", 6);
    for (int i = 0; i < 6; ++i) act::SetInt("careerProduct_" + std::to_string(i), i + 1);
  } else {
    act::SetString("gameMode", "FREEPLAY");
  }
  act::TimeScale(1);
  act::LoadScene("Game-cafe");
  Frame();
  if (!InScene("Game-cafe")) {
    Log::Error("cafe autoplay: Game-cafe did not load");
    return r;
  }
  PlayLoaded(r, career, career ? seconds + 10.0 : seconds, skill, seed);
  return r;
}

std::string CafeLine(const CafeLevelResult& r) {
  std::string s = r.career ? "career level " + std::to_string(r.level) + ": " : "freeplay: ";
  s += "money " + std::to_string(r.money) + " goal " + std::to_string(r.goal);
  s += r.career ? " time left " + std::to_string(r.timeLeft) : " time " + std::to_string(r.timeLeft);
  if (r.career && r.won) s += " stars " + std::to_string(r.stars);
  s += r.career ? (r.ended ? (r.won ? " won" : " lost") : " stuck") : (r.won ? " goal reached" : " ran");
  s += " (paid " + std::to_string(r.paid) + ", served " + std::to_string(r.served) + ", drinks " +
       std::to_string(r.drinks) + ", sent away " + std::to_string(r.sentAway) + ", trashed " +
       std::to_string(r.trashed) + ", walked out " + std::to_string(r.walkedOut) + ", candies " +
       std::to_string(r.candies) + ", videos " + std::to_string(r.videos) + ")";
  if (!r.problem.empty()) s += " (" + r.problem + ")";
  return s;
}

CafeLevelResult PlayCareerThroughMap(double skill, uint32_t seed) {
  CafeLevelResult r;
  // To the map: from the menu by its career button, or already there.
  if (!InScene("LevelSelection-cafe")) {
    if (!InScene("Menu-cafe")) {
      act::LoadScene("Menu-cafe");
      WaitForScene("Menu-cafe");
    }
    TapPath("Canvas/Buttons/Career");
    if (!WaitForScene("LevelSelection-cafe")) return r.problem = "the career map did not open", r;
  }
  for (int i = 0; i < 15; ++i) Frame();  // the map's opening slide
  const int last = LastLevelOnMap();
  r.level = std::min(CareerMapManager::StoredProgress() + 1, std::max(last, 1));
  const CareerLevelSetup* def = LevelOnMap(r.level);
  if (!def) return r.problem = "no level " + std::to_string(r.level) + " on the map", r;
  const int limit = def->careerAvailableTime;
  if (!ChooseOnMap(r.level)) return r.problem = "level " + std::to_string(r.level) + " could not be tapped", r;
  if (!WaitForScene("Game-cafe")) return r.problem = "the level did not load", r;
  PlayLoaded(r, true, limit + 10.0, skill, seed);
  if (r.won) r.stars = CareerLevelSetup::StarsFor(limit - Store::Get().GetFloat("Level-" + std::to_string(r.level), limit));
  // Out by the end panel: on to the map after a win, back through the menu after a loss.
  for (int i = 0; i < 30; ++i) Frame();
  if (r.ended) {
    TapPath(r.won ? "EndPanel/End-Next" : "EndPanel/End-Menu");
    if (!WaitForScene(r.won ? "LevelSelection-cafe" : "Menu-cafe"))
      r.problem = "the end panel did not lead " + std::string(r.won ? "to the map" : "to the menu");
  }
  // The map shows the stars the bot earned.
  if (r.won && InScene("LevelSelection-cafe")) {
    for (int i = 0; i < 5; ++i) Frame();
    if (const CareerLevelSetup* shown = LevelOnMap(r.level))
      if (CareerLevelSetup::StarsFor(shown->timeDifference) != r.stars) r.problem = "the map shows other stars";
  }
  return r;
}

int RunCafeAutoplay(int levels, double skill, std::optional<uint32_t> seed, std::ostream& out) {
  std::cerr << "autoplay cafe: " << levels << " career levels at skill " << skill << ", seed " << Random::CurrentSeed()
            << "; the game's log is in " << Paths::LogFile().string() << std::endl;
  Log::SetConsole(false);
  const uint32_t s = seed.value_or(Random::CurrentSeed());
  int code = 0;
  for (int i = 0; i < levels; ++i) {
    const CafeLevelResult r = PlayCareerThroughMap(skill, s + static_cast<uint32_t>(i));
    out << CafeLine(r) << std::endl;
    Recorder::Checkpoint(CafeLine(r));  // a replay of the run is checked against what was printed
    if (!r.ended || !r.problem.empty()) code = 1;
  }
  Runtime::Get().Quit();
  return code;
}

int RunCafeTrace(int level, int runs, double skill, std::optional<uint32_t> seed, std::ostream& out) {
  Log::SetConsole(false);
  const uint32_t s = seed.value_or(Random::CurrentSeed());
  act::LoadScene("LevelSelection-cafe");
  Frame();
  const CareerLevelSetup* def = InScene("LevelSelection-cafe") ? LevelOnMap(level) : nullptr;
  if (!def) {
    std::cerr << "autoplay cafe: no career level " << level << " on the map" << std::endl;
    Runtime::Get().Quit();
    return 1;
  }
  const int limit = def->careerAvailableTime;
  act::StoreChangesOf([def] { CareerMapManager::StoreLevel(*def); });
  act::SetInt("careerGoalBallance", 1 << 30);  // lifted: the curve runs to the time limit
  for (int i = 0; i < runs; ++i) {
    act::LoadScene("Game-cafe");
    Frame();
    CafeLevelResult r;
    std::vector<int> curve;
    PlayLoaded(r, true, limit + 1.0, skill, s + static_cast<uint32_t>(i), &curve);
    out << "trace " << level << ":";
    for (int m : curve) out << ' ' << m;
    out << std::endl;
  }
  Runtime::Get().Quit();
  return 0;
}

}  // namespace velmo

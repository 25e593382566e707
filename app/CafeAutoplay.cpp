#include "app/CafeAutoplay.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <vector>

#include "app/Actions.h"
#include "app/Recorder.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/PlateController.h"
#include "cafe/play/ProductMover.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"

namespace velmo {
namespace {

using Level = MainGameController;

void Frame() { Runtime::Get().Frame(Time::FrameStep()); }

class CafeBot {
 public:
  CafeBot(double skill, uint32_t seed) : skill_(std::clamp(skill, 0.0, 1.0)), rng_(seed) {}

  void Tick(CafeLevelResult& r) {
    if (Time::time() < nextAt_) return Frame();
    if (!Act(r)) return Frame();
    nextAt_ = Time::time() + Jitter(0.2 + 1.2 * (1 - skill_));
  }

 private:
  double skill_;
  std::mt19937 rng_;
  double nextAt_ = 0;
  std::map<std::string, int> sourceOfPicture_;  // ingredient picture -> ingredient number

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
    // Waiting customers, the least patient first.
    std::vector<CustomerController*> waiting;
    for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
      if (auto* c = g->GetComponent<CustomerController>();
          c && c->isOnSeat && !c->isLeaving && !c->mainOrderIsFulfilled)
        waiting.push_back(c);
    std::sort(waiting.begin(), waiting.end(),
              [](auto* a, auto* b) { return a->currentCustomerPatience < b->currentCustomerPatience; });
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
      CustomerController* to = target;
      if (waiting.size() > 1 && Chance(0.3 * (1 - skill_)))
        to = waiting[(std::find(waiting.begin(), waiting.end(), target) - waiting.begin() + 1) % waiting.size()];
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
    act::SetInt("canUseCandy", 0);
    act::SetInt("availableProducts", 6);
    for (int i = 0; i < 6; ++i) act::SetInt("careerProduct_" + std::to_string(i), i + 1);
  } else {
    act::SetString("gameMode", "FREEPLAY");
  }
  act::TimeScale(1);
  act::LoadScene("Game-cafe");
  Frame();
  if (SceneManager::Get().activeScene() == nullptr || SceneManager::Get().activeScene()->name() != "Game-cafe") {
    Log::Error("cafe autoplay: Game-cafe did not load");
    return r;
  }
  CafeBot bot(skill, seed);
  const double start = Time::timeSinceLevelLoad();
  const double budget = career ? seconds + 10.0 : seconds;
  while (Time::timeSinceLevelLoad() - start < budget) {
    if (career && Level::gameIsFinished) break;
    bot.Tick(r);
  }
  r.money = Level::totalMoneyMade;
  r.goal = Level::requiredBalance;
  r.ended = !career || Level::gameIsFinished;
  r.won = career ? Level::gameIsFinished && Level::totalMoneyMade >= Level::requiredBalance
                 : Level::totalMoneyMade >= Level::requiredBalance;
  r.timeLeft = career ? std::max(0, Level::gameTime) : static_cast<int>(Time::timeSinceLevelLoad() - start);
  return r;
}

std::string CafeLine(const CafeLevelResult& r) {
  std::string s = r.career ? "career level " + std::to_string(r.level) + ": " : "freeplay: ";
  s += "money " + std::to_string(r.money) + " goal " + std::to_string(r.goal);
  s += r.career ? " time left " + std::to_string(r.timeLeft) : " time " + std::to_string(r.timeLeft);
  s += r.career ? (r.ended ? (r.won ? " won" : " lost") : " stuck") : (r.won ? " goal reached" : " ran");
  s += " (served " + std::to_string(r.served) + ", sent away " + std::to_string(r.sentAway) + ", trashed " +
       std::to_string(r.trashed) + ")";
  return s;
}

int RunCafeAutoplay(int levels, double skill, std::optional<uint32_t> seed, std::ostream& out) {
  std::cerr << "autoplay cafe: " << levels << " levels at skill " << skill << ", seed " << Random::CurrentSeed()
            << "; the game's log is in " << Paths::LogFile().string() << std::endl;
  Log::SetConsole(false);
  const uint32_t s = seed.value_or(Random::CurrentSeed());
  int code = 0;
  for (int i = 0; i < levels; ++i) {
    const bool career = levels == 1 || i < levels - 1;
    const CafeLevelResult r = PlayCafeLevel(career, i + 1, 1500, 300, skill, s + static_cast<uint32_t>(i));
    out << CafeLine(r) << std::endl;
    Recorder::Checkpoint(CafeLine(r));  // a replay of the run is checked against what was printed
    if (!r.ended) code = 1;
  }
  Runtime::Get().Quit();
  return code;
}

}  // namespace velmo

// The cafe's play scene through the harness: a level loaded as the menu or the career map leaves it,
// customers made to order, and the drags a player makes between the counter's pieces.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cafe/play/CustomerController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/PlateController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/world/TextMesh.h"
#include "tests/support/Harness.h"

namespace velmo::test {

using Json = nlohmann::json;

// The text of the 3D text at `path` ("" when there is none).
inline std::string TextAt(Harness& h, const std::string& path) {
  auto* t = h.ComponentAt<TextMesh>(path);
  return t ? t->text() : "";
}

class CafeTest : public ::testing::Test {
 protected:
  using Level = MainGameController;

  // Loads "Game-cafe" after `before` has written the store (the mode, the career keys, the shop).
  void Start(const std::function<void(Store&)>& before = {}, bool customersCome = false) {
    if (before) before(h_.store());
    ASSERT_TRUE(h_.Load("Game-cafe"));
    h_.Frames(1);  // the scene's first frame: everything has started
    gc_ = h_.ComponentAt<MainGameController>("GameController");
    ASSERT_NE(gc_, nullptr);
    if (!customersCome) gc_->StopCoroutine("firstStart");  // the test brings its own customers
  }
  static void Career(Store& s, int goal, int seconds, int level = 3) {
    s.SetString("gameMode", "CAREER");
    s.SetInt("careerGoalBallance", goal);
    s.SetInt("careerAvailableTime", seconds);
    s.SetInt("careerLevelID", level);
    s.SetInt("careerPrize", 50);
    s.SetInt("availableProducts", 1);
    s.SetInt("careerProduct_0", 1);
  }

  // A customer of look `look` ordering product index `needs` (1.. : index 0 would be drawn), sent to
  // seat `seat` as the controller sends one; `sides` become its side-request catalogue.
  CustomerController* MakeCustomer(int look, int needs, int seat, const std::vector<std::string>& sides = {}) {
    const GameObject* proto = Resources::LoadTemplate("Cafe/Customers/Customer" + std::to_string(look));
    if (!proto) return ADD_FAILURE() << "no customer template", nullptr;
    // Made under an inactive holder, so the fields are set before its set-up runs on activation.
    auto holderOwned = std::make_unique<GameObject>("Holder");
    holderOwned->SetActive(false);
    GameObject* holder = SceneManager::Get().activeScene()->AddRoot(std::move(holderOwned));
    GameObject* c = Runtime::Instantiate(*proto, holder);
    auto* cc = c->GetComponent<CustomerController>();
    cc->customerNeeds = needs;
    cc->availableSideReqs.clear();
    for (const std::string& s : sides) cc->availableSideReqs.push_back({s, Resources::LoadTemplate(s)});
    c->setPosition({-11, 0.8f, 0.2f});
    c->SetParent(nullptr, true);
    c->setLocalEulerAngles({0, 180, 0});
    Runtime::Destroy(holder);
    gc_->availableSeatForCustomers[seat] = false;
    cc->mySeat = seat;
    cc->destination = gc_->seatPositions[seat];
    return cc;
  }
  // Frames until the customer sits (at most 10 s).
  void Seat(CustomerController* c) {
    for (int i = 0; i < 500 && !c->isOnSeat; ++i) h_.Frames(1);
    ASSERT_TRUE(c->isOnSeat);
  }

  Vec3 At(const std::string& path) const {
    GameObject* g = h_.Get(path);
    return g ? g->position() : Vec3{};
  }
  static const char* SourceOf(int id) {
    static const char* names[] = {"",           "Source-Toast", "Source-Cheese", "Source-Lettuce", "Source-Tomato",
                                  "Source-Ham", "Source-Egg"};
    return names[id];
  }
  // A ready ingredient from its source onto the plate; the source's 1 s rest is waited out first.
  void Lay(int id) {
    h_.Advance(1.05);
    ASSERT_TRUE(h_.Drag(At(SourceOf(id)), At("Plate")));
  }
  // A raw egg onto the grill (it starts cooking).
  void EggOnGrill() {
    h_.Advance(1.05);
    ASSERT_TRUE(h_.Drag(At("Source-Egg"), At("Grill")));
  }
  // The item lying on the grill (cooking, cooked or burned), or null.
  GameObject* OnGrill() const {
    GameObject* g = h_.Get("Grill");
    for (const auto& ch : g->children())
      if (ch->name.rfind("Egg", 0) == 0 && !ch->pendingDestroy()) return ch.get();
    return nullptr;
  }
  // Lays the recipe in order, cooking eggs on the way.
  void LayRecipe(const std::vector<int>& ids) {
    for (int id : ids) {
      if (id != 6) {
        Lay(id);
        continue;
      }
      EggOnGrill();
      h_.Advance(3.1);
      GameObject* egg = OnGrill();
      ASSERT_NE(egg, nullptr);
      ASSERT_TRUE(h_.Drag(egg->position(), At("Plate")));
    }
  }
  // Drags the plate onto the customer and lets it spring back.
  void Serve(CustomerController* c) {
    ASSERT_TRUE(h_.Drag(At("Plate"), c->go().position()));
    h_.Frames(1);
  }

  Harness h_;
  MainGameController* gc_ = nullptr;
};

}  // namespace velmo::test

// An ingredient source on the counter: a press on it hands out one item (a ready one that goes to the
// plate, or a raw one for the grill), then it rests for delayTime seconds of game time.
// - Class-wide itemIsInHand: the player carries an item. Every source clears it in each frame the
//   pointer is released; while it is set nothing is handed out and nothing can be picked up again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"

namespace velmo {

class IngredientsController : public Behaviour {
  VELMO_CLASS(IngredientsController)
 public:
  static inline bool itemIsInHand = false;

  std::vector<TemplateRef> ingredientsArray;  // ingredient number k is entry k - 1
  int factoryID = 1;
  bool needsProcess = false;
  float delayTime = 1;
  bool canCreate = true;
  AudioClipRef itemPick;
  int handedOut = 0;  // items made in this run

  void Start() override;
  void Update() override;

  void managePlayerDrag();
  void createIngredient();
  void createRawIngredient();
  Task reactivate();
  void playSfx(const AudioClipRef& clip);

 private:
  GameObject* MakeItem(bool raw);
};

}  // namespace velmo

// The candy jar: in levels that allow candies, a press on it hands out a candy to carry onto a waiting
// customer, whose patience it refills. A level starts with 5; once they are used up a buy-more button
// asks for a rewarded video, and every watched one adds 5.
// - Class-wide canDeliverCandy (a candy is carried; customers measure their distance to it) and
//   availableCandy (left in this level, never stored). Handing out uses none: only a candy that
//   reaches a customer counts.
// - In a level without candies the jar hides itself, with its count and its button, when the scene
//   starts.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"

namespace velmo {

class CandyController : public Behaviour {
  VELMO_CLASS(CandyController)
 public:
  static inline bool canDeliverCandy = false;
  static inline int availableCandy = 5;
  static constexpr int kCandiesPerLevel = 5;
  static constexpr int kCandiesPerVideo = 5;

  TemplateRef candyGO;
  Handle<GameObject> ingameCandyIcon, availableCandyText, buyMoreCandyBtn;
  float delayTime = 0.25f;  // seconds of game time between two candies
  bool canCreate = true;
  bool canBuyCandy = false;  // no candy left: the buy-more button shows
  AudioClipRef itemPick, checkout;
  int videosAsked = 0;  // in this run

  void Start() override;
  void Update() override;      // presses on the jar and on the button
  void LateUpdate() override;  // the count, the icon and the button

  void managePlayerDrag();
  void updateAvailableCandies();
  void createCandy();
  void askCandyVideo();  // what a press on the buy-more button does
  Task reactivate();
  void playSfx(const AudioClipRef& clip);
};

}  // namespace velmo

/*
 * Start launches one coroutine that owns the whole life of the text, from setting its words to
 * destroying its object.
 */
#include "cafe/play/TextMeshController.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void TextMeshController::Describe(ClassBuilder<TextMeshController>& c) {
  c.VELMO_FIELD(myText).VELMO_MEMBER(startingSize).VELMO_MEMBER(grownFrames);
}

void TextMeshController::Start() {
  startingSize = go().localScale();
  StartCoroutine(scaleUp(), "scaleUp");
}

Task TextMeshController::scaleUp() {
  if (auto* t = go().GetComponent<TextMesh>()) t->setText(myText);
  // Per frame, whatever the time scale: a paused game still sees it grow.
  while (go().localScale().x < 2) {
    // The goal is a width of 2, whatever startingSize was: from x = 1 it takes 23 steps (1 + 23 *
    // 0.045 = 2.035) and rises about 0.575. A text already that wide skips the growth.
    const Vec3 s = go().localScale();
    go().setLocalScale({s.x + 0.045f, s.y + 0.045f, s.z});
    const Vec3 p = go().position();
    go().setPosition({p.x, p.y + 0.025f, p.z});
    ++grownFrames;
    co_await NextFrame{};
  }
  // Two seconds of game time afloat.
  for (float t = 2; t > 0;) {
    t -= Time::deltaTime();
    const Vec3 p = go().position();
    go().setPosition({p.x, p.y + 0.01f, p.z});
    if (t <= 0) break;
    co_await NextFrame{};
  }
  Runtime::Destroy(gameObject());
}

}  // namespace velmo

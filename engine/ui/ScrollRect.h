// A scroll view: dragging anywhere inside it or turning the wheel over it moves its content within its
// viewport; a fling goes on and slows down by itself.
// - content: the moved object (its anchored position); viewport: the visible area, this object when
//   unset. The viewport should carry a RectMask, so what scrolls out of it is neither drawn nor
//   touchable. Both are read in the content's parent's units, so a scaled panel scrolls alike.
// - Range: the content's rectangle covers the viewport; content smaller than the viewport rests at its
//   top (and left). Positions set from outside (a chooser's arrows) are kept as set; the view's own
//   moves (drag, wheel, fling) stay inside the range.
// - Flings and the wheel run on real time, so a list scrolls while the game is paused.
// - fitTextHeight: the content's height follows the text on it (a page of text to read).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"

namespace velmo {

class ScrollRect : public Behaviour, public ScrollHandler {
  VELMO_CLASS(ScrollRect)
 public:
  Handle<GameObject> content;
  Handle<GameObject> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of a fling's speed left after one second
  float scrollSensitivity = 80;     // content units per wheel notch
  bool fitTextHeight = false;

  Vec2 velocity{};  // content units per second of real time
  bool dragging = false;

  // 1: the content's top at the viewport's top; 0: its bottom at the viewport's bottom (0 when the
  // content fits). Horizontal: 0 left edge, 1 right edge.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float t);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float t);
  void StopMovement() { velocity = {}; }
  // Moves the content by `delta` (content units, y up) and keeps it in range.
  void ScrollBy(Vec2 delta);
  // With fitTextHeight, sizes the content to its text now rather than at the end of the frame (so a
  // position set right after a new text counts with its height).
  void FitContent();

  // ScrollHandler
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDragMove(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(Vec2 wheel, const PointerEvent& e) override;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Span {
    float min = 0, max = 0;
  };
  struct Extents {
    Span cx, cy, vx, vy;  // content and viewport, in the content's parent's units
  };
  bool Measure(Extents& out) const;
  // How far the content must move on one axis to be in range.
  static float Correction(Span c, Span v, bool alignMax);
  Vec2 ToContentUnits(Vec2 screenDelta) const;
  // The normalized position on one axis (y when `onY`), and setting it; as the public pairs say.
  float NormalizedPosition(bool onY) const;
  void SetNormalizedPosition(bool onY, float t);
  void MoveTo(Vec2 anchored);  // the only writer of the content's position: stays in range

  Vec2 dragStartContent_{};
  Vec2 dragStartPointer_{};
  Vec2 dragPrevious_{};  // the content's position a frame ago (the speed of a drag)
  Vec2 lastPosition_{};
  bool tracking_ = false;  // lastPosition_ holds the position the view itself left
  std::string fittedText_;
  uint64_t fittedRevision_ = ~0ull;
  float fittedWidth_ = -1;
};

}  // namespace velmo

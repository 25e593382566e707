/*
 * Moves a content object within a viewport by drag, wheel, fling or a normalized position, all of
 * which end in MoveTo. MoveTo places the content, measures both rectangles and pushes the content
 * back into range. It also records where it left the content, and Update compares that with the
 * current position to notice a move made elsewhere. During a drag Update only gathers speed; after
 * the release it spends that speed as a fling. LateUpdate fits the content's height to its text
 * when that is switched on.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace velmo {

namespace {

// A fling slower than this (content units per second) has stopped.
constexpr float kRestSpeed = 5;

// Bounds of `go`'s rectangle in the local space that `toSpace` maps UI space into.
void BoundsIn(const GameObject& go, const Affine2& toSpace, float& x0, float& x1, float& y0, float& y1) {
  // All four corners are mapped because a rotated rectangle can have its extremes at any of them.
  const Rect r = go.LocalRect();
  const Affine2 m = toSpace * UiMatrix(go);
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y})};
  x0 = x1 = c[0].x;
  y0 = y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
}

}  // namespace

// Returns false, with `out` untouched, when the content, its parent or the viewport is missing or
// has no rectangle. Callers then skip the range correction or report 0.
bool ScrollRect::Measure(Extents& out) const {
  GameObject* c = content.get();
  GameObject* v = viewport.get() ? viewport.get() : gameObject();
  GameObject* p = c ? c->parent() : nullptr;
  if (!c || !v || !p || !c->hasRect() || !v->hasRect() || !p->hasRect()) return false;
  const Affine2 m = UiMatrix(*p);
  // The determinant is the area scale of the matrix; near zero there is no usable inverse to
  // measure with.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // scaled to nothing (a popping panel)
  const Affine2 toParent = m.Inverse();
  BoundsIn(*c, toParent, out.cx.min, out.cx.max, out.cy.min, out.cy.max);
  BoundsIn(*v, toParent, out.vx.min, out.vx.max, out.vy.min, out.vy.max);
  return true;
}

// Returns a signed shift. With the viewport at 0..100, content at -150..90 gives +10 and content
// at 20..240 gives -20. Past the first line the content is longer than the viewport, so it cannot
// leave a gap at both ends.
float ScrollRect::Correction(Span c, Span v, bool alignMax) {
  if (c.max - c.min <= v.max - v.min) return alignMax ? v.max - c.max : v.min - c.min;
  if (c.max < v.max) return v.max - c.max;  // a gap at the top (right): the content goes back up
  if (c.min > v.min) return v.min - c.min;
  return 0;
}

Vec2 ScrollRect::ToContentUnits(Vec2 screenDelta) const {
  GameObject* c = content.get();
  GameObject* p = c ? c->parent() : nullptr;
  if (!p || !p->hasRect()) return {};
  const Affine2 inv = UiMatrix(*p).Inverse();
  const Vec2 ui{screenDelta.x, -screenDelta.y};  // the screen's y runs down, the UI's up
  // Only the linear part of the inverse is used, since a movement has no origin to translate. In a
  // parent drawn at twice the size, 40 pixels become 20 units.
  return {inv.a * ui.x + inv.c * ui.y, inv.b * ui.x + inv.d * ui.y};
}

void ScrollRect::MoveTo(Vec2 target) {
  GameObject* c = content.get();
  if (!c) return;
  Vec2 pos = c->anchoredPosition();
  if (horizontal) pos.x = target.x;
  if (vertical) pos.y = target.y;
  // The position is set before measuring because the correction is worked out from where the
  // content now stands. If Measure fails, the position stays as asked.
  c->setAnchoredPosition(pos);
  Extents e;
  if (Measure(e)) {
    if (horizontal) pos.x += Correction(e.cx, e.vx, false);
    if (vertical) pos.y += Correction(e.cy, e.vy, true);
    c->setAnchoredPosition(pos);
  }
  lastPosition_ = pos;
  tracking_ = true;
}

void ScrollRect::ScrollBy(Vec2 delta) {
  if (GameObject* c = content.get()) MoveTo(c->anchoredPosition() + delta);
}

float ScrollRect::NormalizedPosition(bool onY) const {
  Extents e;
  if (!Measure(e)) return 0;
  const Span c = onY ? e.cy : e.cx, v = onY ? e.vy : e.vx;
  // The part of the content that does not fit. Content at -50..250 in a viewport at 0..100 has
  // room 200 and stands at 50 / 200 = 0.25.
  const float room = (c.max - c.min) - (v.max - v.min);
  return room > 0 ? Clamp01((v.min - c.min) / room) : 0;
}

void ScrollRect::SetNormalizedPosition(bool onY, float t) {
  Extents e;
  GameObject* target = content.get();
  if (!target || !Measure(e) || !std::isfinite(t)) return;
  const Span c = onY ? e.cy : e.cx, v = onY ? e.vy : e.vx;
  const float room = std::max(0.0f, (c.max - c.min) - (v.max - v.min));
  // Puts the content's lower edge t * room below the viewport's. With room 200, a viewport from 0
  // and content from -200, t = 0.25 shifts by 150, to -50. Content that fits has no room, and
  // MoveTo then aligns it.
  const float shift = v.min - Clamp01(t) * room - c.min;
  (onY ? velocity.y : velocity.x) = 0;
  MoveTo(target->anchoredPosition() + (onY ? Vec2{0, shift} : Vec2{shift, 0}));
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(true); }
void ScrollRect::setVerticalNormalizedPosition(float t) { SetNormalizedPosition(true, t); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(false); }
void ScrollRect::setHorizontalNormalizedPosition(float t) { SetNormalizedPosition(false, t); }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  GameObject* c = content.get();
  if (!c) return;
  dragging = true;
  velocity = {};
  dragStartContent_ = c->anchoredPosition();
  dragStartPointer_ = e.pressPosition;  // from where the press began: the content does not jump
  OnDragMove(e);
}

void ScrollRect::OnDragMove(const PointerEvent& e) {
  if (!dragging) return;
  // Worked out from the start of the drag rather than added up per event, so rounding does not
  // build up. After pulling past an end, the pointer must come back the same way before the
  // content follows.
  MoveTo(dragStartContent_ + ToContentUnits(e.position - dragStartPointer_));
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging = false;
  if (!inertia) velocity = {};
}

void ScrollRect::OnScroll(Vec2 wheel, const PointerEvent&) {
  velocity = {};
  // Away from the player shows what lies above (or to the left): the content moves down (right).
  Vec2 d{};
  if (vertical) d.y = -wheel.y * scrollSensitivity;
  // A view that scrolls only sideways also takes the ordinary wheel: one notch away from the
  // player moves the content right by scrollSensitivity.
  if (horizontal) d.x = (vertical ? -wheel.x : wheel.y - wheel.x) * scrollSensitivity;
  ScrollBy(d);
}

void ScrollRect::Awake() { EventSystem::Install(); }

void ScrollRect::Update() {
  GameObject* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  const Vec2 pos = c->anchoredPosition();
  if (tracking_ && !(pos == lastPosition_)) {
    // Moved by someone else (a chooser's arrows): that move wins over a fling.
    tracking_ = false;
    velocity = {};
  }
  // The division by dt below needs a positive step.
  if (dt <= 0) return;
  if (dragging) {
    // The finger's speed, smoothed over the last few frames, is what a release flings with.
    const Vec2 v = (pos - dragPrevious_) * (1 / dt);
    // At 60 frames per second the newest speed weighs 0.2. A finger held still keeps 80% of the
    // old speed per frame, so a pause before the release weakens the fling.
    velocity = velocity + (v - velocity) * std::min(1.0f, dt * 12);
    dragPrevious_ = pos;
    return;
  }
  dragPrevious_ = pos;
  if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
  const Vec2 want = pos + velocity * dt;
  MoveTo(want);
  const Vec2 got = c->anchoredPosition();
  // MoveTo changed the wanted position, so this axis stops while the other may go on.
  if (std::fabs(got.x - want.x) > 1e-3f) velocity.x = 0;  // ran into the end of the range
  if (std::fabs(got.y - want.y) > 1e-3f) velocity.y = 0;
  // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is 135 after
  // one second, however many frames that took.
  velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  if (std::hypot(velocity.x, velocity.y) < kRestSpeed) velocity = {};
  dragPrevious_ = got;
}

void ScrollRect::LateUpdate() { FitContent(); }

void ScrollRect::FitContent() {
  if (!fitTextHeight) return;
  GameObject* c = content.get();
  Text* t = c ? c->GetComponent<Text>() : nullptr;
  GameObject* p = c ? c->parent() : nullptr;
  if (!t || !p || !c->hasRect()) return;
  const float width = c->LocalRect().w;
  // Measuring text is skipped while its layout revision, width and string are those of the last
  // fit. The starting width of -1 lets the first call through.
  if (t->layoutRevision() == fittedRevision_ && width == fittedWidth_ && t->text() == fittedText_) return;
  fittedRevision_ = t->layoutRevision();
  fittedWidth_ = width;
  fittedText_ = t->text();
  const RectTransform& r = c->rect();
  // The height the anchors already give; sizeDelta adds to it. In a parent 400 high with anchors 0
  // and 1, a text of 900 needs a sizeDelta of 500.
  const float stretch = p->RectSize().y * (r.anchorMax.y - r.anchorMin.y);
  const float height = std::ceil(t->PreferredHeight(width));
  c->setSizeDelta({r.sizeDelta.x, height - stretch});
  // A page that changed keeps its top where it was; a shorter one must not leave a gap.
  ScrollBy({});
}

// The normalized position is a getter because it is not stored: it follows from the rectangles at
// the moment of asking.
void ScrollRect::Describe(ClassBuilder<ScrollRect>& c) {
  c.VELMO_FIELD(content)
      .VELMO_FIELD(viewport)
      .VELMO_FIELD(horizontal)
      .VELMO_FIELD(vertical)
      .VELMO_FIELD(inertia)
      .VELMO_FIELD(decelerationRate)
      .VELMO_FIELD(scrollSensitivity)
      .VELMO_FIELD(fitTextHeight)
      .VELMO_MEMBER(dragging)
      .getter("velocity",
              [](const ScrollRect& s) {
                return Json::array({s.velocity.x, s.velocity.y});
              })
      .getter("verticalNormalizedPosition", [](const ScrollRect& s) { return s.verticalNormalizedPosition(); })
      .op("SetVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition)
      .VELMO_OP(StopMovement);
}

}  // namespace velmo

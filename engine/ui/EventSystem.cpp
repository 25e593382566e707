#include "engine/ui/EventSystem.h"

#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "engine/world/WorldPointerHandler.h"

namespace velmo {
namespace {

struct RouterState {
  Handle<GameObject> hovered;
  Handle<GameObject> pressed;
  Handle<GameObject> selected;
  Handle<GameObject> worldHovered;
  Handle<GameObject> worldPressed;
  Handle<GameObject> scroller;  // the scroll area the current press may turn into a drag of
  bool dragging = false;        // the press became a drag of `scroller`
  Vec2 pressAt{};               // where the current press went down
  bool routed = false;          // a pointer was routed since the last reset
};

RouterState& St() {
  static RouterState s;
  return s;
}

// Whether the pointer may stop on this node's graphics, given whether it may on the parent's.
bool NodeBlocks(const GameObject& g, bool parentBlocks) {
  bool blocks = parentBlocks;
  for (auto& c : g.components()) {
    if (c->role() != ComponentRole::CanvasGroup || !c->enabled() || c->pendingDestroy()) continue;
    const auto* cg = static_cast<const CanvasGroup*>(c.get());
    if (cg->ignoreParentGroups()) blocks = true;
    blocks = blocks && cg->blocksRaycasts();
  }
  return blocks;
}

bool HasHitGraphic(const GameObject& g, Vec2 screen) {
  for (auto& c : g.components()) {
    const ComponentRole role = c->role();
    if (role != ComponentRole::Image && role != ComponentRole::Text) continue;
    const auto* gr = static_cast<const Graphic*>(c.get());
    if (gr->raycastTarget() && gr->enabled() && !gr->pendingDestroy() && RectContainsScreenPoint(g, screen))
      return true;
  }
  return false;
}

// Topmost hit below `g`, in reverse draw order: later children are drawn over earlier ones and over
// their parent.
GameObject* Topmost(GameObject& g, Vec2 screen, bool parentBlocks, bool isRoot) {
  if (!g.activeInHierarchy() || g.pendingDestroy()) return nullptr;
  if (!isRoot)
    if (auto* cv = g.GetComponent<Canvas>(); cv && !cv->enabled())
      return nullptr;  // a switched-off canvas hides its tree
  // What a mask clips away cannot be touched either (a list's rows scrolled out of view).
  if (RectMask::On(g) && !RectContainsScreenPoint(g, screen)) return nullptr;
  const bool blocks = NodeBlocks(g, parentBlocks);
  for (size_t i = g.childCount(); i-- > 0;)
    if (GameObject* hit = Topmost(*g.GetChild(i), screen, blocks, false)) return hit;
  if (blocks && HasHitGraphic(g, screen)) return &g;
  return nullptr;
}

GameObject* HandlerFor(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->parent())
    for (auto& c : g->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled() && !c->pendingDestroy()) return g;
  return nullptr;
}

template <class H>
bool Has(const GameObject& g, bool (*accept)(const H&) = nullptr) {
  for (auto& c : g.components())
    if (auto* h = dynamic_cast<const H*>(c.get()); h && c->isActiveAndEnabled() && !c->pendingDestroy())
      if (!accept || accept(*h)) return true;
  return false;
}

// The scroll area a press on `hit` may drag: the nearest at or above it, unless the press's own
// handler (`handler`, at or above `hit`) follows drags itself.
GameObject* ScrollerFor(GameObject* hit, GameObject* handler) {
  if (handler && Has<PointerHandler>(
                     *handler, +[](const PointerHandler& p) { return p.WantsDrag(); }))
    return nullptr;
  for (GameObject* g = hit; g; g = g->parent())
    if (Has<ScrollHandler>(*g)) return g;
  return nullptr;
}

GameObject* WorldHit(Vec2 screen) {
  const Camera* cam = Camera::main();
  if (!cam) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return nullptr;
  return hit.gameObject;
}

// Calls fn on every live, enabled handler component of `g`; the list is taken first, so handlers
// that add or destroy components do not disturb the pass.
template <class H>
void Send(GameObject* g, const std::function<void(H&)>& fn) {
  if (!g) return;
  std::vector<Handle<Component>> targets;
  for (auto& c : g->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& h : targets) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled() || c->pendingDestroy()) continue;
    fn(*dynamic_cast<H*>(c));
  }
}

void SendUi(const Handle<GameObject>& h, void (PointerHandler::*m)(const PointerEvent&), const PointerEvent& e) {
  Send<PointerHandler>(h.get(), [m, &e](PointerHandler& p) { (p.*m)(e); });
}

void SendScroll(const Handle<GameObject>& h, void (ScrollHandler::*m)(const PointerEvent&), const PointerEvent& e) {
  Send<ScrollHandler>(h.get(), [m, &e](ScrollHandler& s) { (s.*m)(e); });
}

void SendWorld(const Handle<GameObject>& h, void (WorldPointerHandler::*m)()) {
  Send<WorldPointerHandler>(h.get(), [m](WorldPointerHandler& p) { (p.*m)(); });
}

class Router : public System {
 public:
  void PreUpdate() override;
  void Reset() override { St() = RouterState{}; }
};

void Router::PreUpdate() {
  const Input::Pointer p = Input::pointer();
  if (!p.present) return;
  RouterState& s = St();
  // A pointer that rests with no button change reaches what it reached last frame: no new hit test
  // (a hit test walks the whole UI). A held press still drags what it pressed in the world.
  if (s.routed && !p.moved && !p.down && !p.up && p.wheel.x == 0 && p.wheel.y == 0) {
    if (p.held) SendWorld(s.worldPressed, &WorldPointerHandler::OnMouseDrag);
    return;
  }
  s.routed = true;
  const EventSystem::UiHit ui = EventSystem::RaycastUi(p.position);
  GameObject* world = ui.target ? nullptr : WorldHit(p.position);
  // A lifted finger hovers over nothing; a mouse keeps hovering where it is.
  const bool onScreen = p.source == PointerSource::Mouse || p.held || p.down || p.up;
  PointerEvent e{p.position, s.pressed.get(), s.pressAt};

  // The wheel turns the scroll area under the pointer.
  if (p.wheel.x != 0 || p.wheel.y != 0)
    if (GameObject* area = ScrollerFor(ui.target, nullptr)) {
      const Handle<GameObject> h(area);
      Send<ScrollHandler>(h.get(), [&](ScrollHandler& sh) { sh.OnScroll(p.wheel, e); });
    }

  // enter / exit
  GameObject* hover = onScreen ? ui.handler : nullptr;
  if (hover != s.hovered.get()) {
    const Handle<GameObject> old = s.hovered;
    s.hovered = hover;
    SendUi(old, &PointerHandler::OnPointerExit, e);
    SendUi(s.hovered, &PointerHandler::OnPointerEnter, e);
  }
  GameObject* worldHover = onScreen ? world : nullptr;
  if (worldHover != s.worldHovered.get()) {
    const Handle<GameObject> old = s.worldHovered;
    s.worldHovered = worldHover;
    SendWorld(old, &WorldPointerHandler::OnMouseExit);
    SendWorld(s.worldHovered, &WorldPointerHandler::OnMouseEnter);
  }

  // down / drag
  if (p.down) {
    s.pressed = ui.handler;
    s.pressAt = e.pressPosition = p.position;
    s.scroller = ScrollerFor(ui.target, ui.handler);
    s.dragging = false;
    e.pressed = s.pressed.get();
    SendUi(s.pressed, &PointerHandler::OnPointerDown, e);
    s.worldPressed = world;
    SendWorld(s.worldPressed, &WorldPointerHandler::OnMouseDown);
  } else if (p.held) {
    const Vec2 d = p.position - s.pressAt;
    if (!s.dragging && s.scroller && p.moved && d.x * d.x + d.y * d.y >= kDragThreshold * kDragThreshold) {
      // The press becomes a scroll: what was pressed lets go now and gets no click.
      s.dragging = true;
      const Handle<GameObject> pressed = s.pressed;
      s.pressed.reset();
      e.pressed = nullptr;
      SendUi(pressed, &PointerHandler::OnPointerUp, e);
      SendScroll(s.scroller, &ScrollHandler::OnBeginDrag, e);
    } else if (s.dragging) {
      if (p.moved) SendScroll(s.scroller, &ScrollHandler::OnDragMove, e);
    } else if (p.moved) {
      SendUi(s.pressed, &PointerHandler::OnDrag, e);
    }
    SendWorld(s.worldPressed, &WorldPointerHandler::OnMouseDrag);
  }

  // up / click: up goes where the down went; click only when released over the same object
  if (p.up) {
    if (s.dragging) SendScroll(s.scroller, &ScrollHandler::OnEndDrag, e);
    s.dragging = false;
    s.scroller.reset();
    const Handle<GameObject> pressed = s.pressed;
    s.pressed.reset();
    SendUi(pressed, &PointerHandler::OnPointerUp, e);
    if (pressed && pressed.get() == ui.handler) SendUi(pressed, &PointerHandler::OnPointerClick, e);
    const Handle<GameObject> wp = s.worldPressed;
    s.worldPressed.reset();
    SendWorld(wp, &WorldPointerHandler::OnMouseUp);
    if (wp && wp.get() == world) SendWorld(wp, &WorldPointerHandler::OnMouseUpAsButton);
    if (p.source == PointerSource::Touch) {
      const Handle<GameObject> oldUi = s.hovered, oldWorld = s.worldHovered;
      s.hovered.reset();
      s.worldHovered.reset();
      SendUi(oldUi, &PointerHandler::OnPointerExit, e);
      SendWorld(oldWorld, &WorldPointerHandler::OnMouseExit);
    }
  }
}

}  // namespace

void EventSystem::Install() {
  static Router router;
  Runtime::Get().AddSystem(&router);
  Input::Install();
}

EventSystem::UiHit EventSystem::RaycastUi(Vec2 screen) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;) {
    if (GameObject* hit = Topmost(canvases[i]->go(), screen, GroupsBlockRaycasts(canvases[i]->go()), true))
      return {hit, HandlerFor(hit)};
  }
  return {};
}

GameObject* EventSystem::HitTest(Vec2 screen) {
  const UiHit ui = RaycastUi(screen);
  if (ui.handler) return ui.handler;
  if (ui.target) return ui.target;
  return WorldHit(screen);
}

GameObject* EventSystem::currentSelected() { return St().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* go) { St().selected = go; }
GameObject* EventSystem::hovered() { return St().hovered.get(); }
GameObject* EventSystem::pressed() { return St().pressed.get(); }

}  // namespace velmo

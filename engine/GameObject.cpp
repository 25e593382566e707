/*
 * Keeps a tree of objects that own their children and components, and works out world position,
 * rotation and scale on demand by walking up the parents, with nothing cached. AddChild and
 * SetParent both set the owner, the parent and the scene first and call UpdateActiveInHierarchy
 * last, so the runtime's hooks meet a tree already in order. For an object with a rectangle, local
 * x and y come from its anchors and the parent's size, and localPos_ supplies only z. CloneTree
 * builds a detached copy, which stays inactive until it is placed.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace velmo {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Steps and delayed calls end while their components are still whole (a frame may point at one).
  for (auto& c : components_)
    if (c->scheduled_ > 0) {
      Scheduler::Get().StopAll(c.get());
      Scheduler::Get().CancelInvokes(c.get());
    }
  // Children go first, while this object's components still exist. Left to the compiler, members
  // die in reverse order of declaration, which would take the components before the children.
  children_.clear();
  components_.clear();
}

// A scene root does have a parent_, the scene's hidden root. Hiding it here ends the walks for
// paths and world values at the scene root.
GameObject* GameObject::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  ++changeStamp_;
  // Without a parent_ the parent counts as inactive, so switching an object that was never placed
  // only changes its own flag and fires no hook.
  const bool parentActive = parent_ && parent_->activeInHierarchy_;
  UpdateActiveInHierarchy(parentActive);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  GameObject* raw = child.get();
  if (raw->parent_) {
    Log::Error("AddChild: '" + raw->name + "' already has a parent");
    (void)child.release();  // still owned by its parent
    return raw;
  }
  if (raw == this || IsChildOf(raw)) {
    // Taking an ancestor as a child would make the tree own itself.
    Log::Error("AddChild: '" + raw->name + "' cannot go under itself or its own child; dropped");
    return nullptr;
  }
  children_.push_back(std::move(child));
  raw->parent_ = this;
  // The scene is set through the whole subtree before activation, so code run by the hooks can
  // already ask for scene().
  raw->SetScene(scene_);
  MarkChanged();
  raw->UpdateActiveInHierarchy(activeInHierarchy_);
  return raw;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Hooks run only on a real change. A switched-off object under a parent that turns active stops
  // here, and so does its subtree.
  if (now == activeInHierarchy_) return;
  // Flags of the whole subtree first, so hooks see a consistent hierarchy; then the hooks.
  struct Walk {
    // A child that is itself switched off is skipped with everything below it: its flag was
    // already false and stays false in either direction.
    static void Set(GameObject& g, bool on) {
      g.activeInHierarchy_ = on;
      for (auto& c : g.children_)
        if (c->activeSelf_) Set(*c, on);
    }
  };
  Walk::Set(*this, now);
  if (now) Runtime::Get().Activated(*this);
  else Runtime::Get().Deactivated(*this);
}

void GameObject::SetScene(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetScene(s);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  for (auto it = sib.begin(); it != sib.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken out before the erase; erasing a slot that still held the pointer would
      // delete this object in the middle of its own method.
      std::unique_ptr<GameObject> self = std::move(*it);
      sib.erase(it);
      parent_->MarkChanged();
      parent_ = nullptr;
      return self;
    }
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Error("SetParent: '" + name + "' cannot be moved under itself or its own child");
    return;
  }
  if (!newParent) {
    // No parent means the top level: the object's own scene, or the active one if it has none. For
    // an object that is already a scene root this gives its present parent_, and the call ends
    // below without a change.
    Scene* s = scene_;
    if (!s) s = SceneManager::Get().activeScene();
    if (!s) {
      Log::Error("SetParent: no scene to place '" + name + "' in");
      return;
    }
    newParent = s->hiddenRoot();
  }
  if (newParent == parent_) return;
  // World values are read before Detach, since they depend on the old chain of parents.
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();
  std::unique_ptr<GameObject> self = Detach();
  if (!self) {
    Log::Error("SetParent: '" + name + "' is not in a hierarchy; give it to AddChild instead");
    return;
  }
  newParent->children_.push_back(std::move(self));
  parent_ = newParent;
  newParent->MarkChanged();
  SetScene(newParent->scene_);
  if (worldPositionStays) {
    // The new parent_ must be in place by now, because setPosition converts through its matrix
    // and, with a rectangle, through its size. Own rotation and scale can follow later: they don't
    // move the object's origin.
    setPosition(worldPos);
    const Vec3 pe = parent() ? parent()->eulerAngles() : Vec3{};
    localEuler_ = {worldEuler.x - pe.x, worldEuler.y - pe.y, worldEuler.z - pe.z};
    const Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
    // Undoes the parent's scale per axis: world 2 under a parent of 4 gives 0.5. A parent axis of
    // 0 can't be undone and gives 0 instead of a division by zero.
    localScale_ = {ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0, ps.z ? worldScale.z / ps.z : 0};
  }
  ++changeStamp_;
  // Detach left activeInHierarchy_ alone, so a move between two active parents fires no hooks.
  UpdateActiveInHierarchy(parent_->activeInHierarchy_);
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = GetSiblingIndex();
  // The index is the final place, counted with the object already taken out: in A B C D, moving A
  // to 2 gives B C A D. Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == index) return;
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(self));
  parent_->MarkChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one step per slash and skips empty steps, so "A//B" equals "A/B" and an empty path gives
// this object. Among children of the same name the first one not being destroyed wins; there is no
// backtracking, so a second "A" isn't tried when the first has no "B".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == step && !c->pendingDestroy_) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindOrWarn(std::string_view path) const {
  GameObject* g = Find(path);
  if (!g) Log::Warn("no object '" + std::string(path) + "' below '" + Path() + "'");
  return g;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* g = parent(); g; g = g->parent()) p = g->name + "/" + p;
  return p;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  // Follows parent_ rather than parent(), so a scene's hidden root counts as an ancestor too. An
  // object is not its own child.
  for (const GameObject* g = parent_; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

// --- transform

Rect GameObject::ParentRect() const {
  const GameObject* p = parent();
  if (p && p->rect_) return p->LocalRect();
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

namespace {
// The anchors' share of the parent plus sizeDelta: anchors 0 to 1 in a width of 400 with a delta
// of -20 give 380. Where both anchors are equal, sizeDelta alone is the size.
Vec2 SizeIn(const RectTransform& r, const Rect& pr) {
  return {pr.w * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
          pr.h * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
}
// The point anchoredPosition is measured from: the pivot's place between the two anchors, in the
// parent's local space. All at 0.5 on the reference screen, that is (960, 540).
Vec2 AnchorReferenceIn(const RectTransform& r, const Rect& pr) {
  const float ax = Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x);
  const float ay = Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y);
  return {pr.x + pr.w * ax, pr.y + pr.h * ay};
}
Vec2 AnchorReference(const GameObject& g, const RectTransform& r) { return AnchorReferenceIn(r, g.ParentRect()); }
}  // namespace

Vec2 GameObject::RectSize() const { return rect_ ? SizeIn(*rect_, ParentRect()) : Vec2{}; }

Rect GameObject::LocalRect() const { return rect_ ? LocalRectIn(ParentRect()) : Rect{}; }

Rect GameObject::LocalRectIn(const Rect& parentRect) const {
  if (!rect_) return {};
  const Vec2 s = SizeIn(*rect_, parentRect);
  // The pivot is the origin: a width of 100 with pivot 0.5 runs from -50 to 50.
  return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

Vec3 GameObject::LocalPositionIn(const Rect& parentRect) const {
  if (!rect_) return localPos_;
  const Vec2 ref = AnchorReferenceIn(*rect_, parentRect);
  return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPos_.z};
}

Vec3 GameObject::localPosition() const { return rect_ ? LocalPositionIn(ParentRect()) : localPos_; }

void GameObject::setLocalPosition(Vec3 p) {
  ++changeStamp_;
  if (!rect_) {
    localPos_ = p;
    return;
  }
  // The inverse of LocalPositionIn: with the anchor reference at x 960, a local x of 1000 is
  // stored as an anchored x of 40.
  const Vec2 ref = AnchorReference(*this, *rect_);
  rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
  localPos_.z = p.z;
}

Affine2 GameObject::WorldMatrix() const {
  const Vec3 lp = localPosition();
  const Affine2 local = Affine2::TRS({lp.x, lp.y}, localEuler_.z, {localScale_.x, localScale_.y});
  const GameObject* p = parent();
  return p ? p->WorldMatrix() * local : local;
}

Vec3 GameObject::position() const {
  const Vec2 w = WorldMatrix().Apply({0, 0});
  float z = 0;
  // Depth is a plain sum, untouched by scale or rotation; setPosition relies on that when it
  // subtracts the parent's z.
  for (const GameObject* g = this; g; g = g->parent()) z += g->localPosition().z;
  return {w.x, w.y, z};
}

void GameObject::setPosition(Vec3 world) {
  const GameObject* p = parent();
  if (!p) return setLocalPosition(world);
  const Vec2 l = p->WorldMatrix().Inverse().Apply({world.x, world.y});
  setLocalPosition({l.x, l.y, world.z - p->position().z});
}

Vec3 GameObject::eulerAngles() const {
  Vec3 e{};
  for (const GameObject* g = this; g; g = g->parent()) e = e + g->localEuler_;
  return e;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s{1, 1, 1};
  // Multiplied axis by axis, without regard to rotations in between.
  for (const GameObject* g = this; g; g = g->parent()) s = s * g->localScale_;
  return s;
}

RectTransform& GameObject::rect() {
  if (!rect_) {
    // Keep where the object is: its current local x/y become the anchored position.
    rect_ = std::make_unique<RectTransform>();
    // Read from the field, not localPosition(), which would already derive x and y from the new
    // default rectangle. With centred anchors on the reference screen, (1000, 600) becomes an
    // anchored (40, 60).
    const Vec3 keep = localPos_;
    setLocalPosition(keep);
  }
  return *rect_;
}

Vec2 GameObject::offsetMin() const {
  if (!rect_) return {};
  return rect_->anchoredPosition - rect_->sizeDelta * rect_->pivot;
}

Vec2 GameObject::offsetMax() const {
  if (!rect_) return {};
  return rect_->anchoredPosition + rect_->sizeDelta * (Vec2{1, 1} - rect_->pivot);
}

void GameObject::setOffsetMin(Vec2 v) {
  // rect() comes first, as offsetMax gives zero while there is no rectangle. The opposite corner
  // then stays put: with min -50, max 50 and pivot 0.5, a new min of -30 gives size 80 and
  // anchored position 10, so max is still 50.
  RectTransform& r = rect();
  const Vec2 maxv = offsetMax();
  r.sizeDelta = maxv - v;
  r.anchoredPosition = v + r.sizeDelta * r.pivot;
  ++changeStamp_;
}

void GameObject::setOffsetMax(Vec2 v) {
  RectTransform& r = rect();
  const Vec2 minv = offsetMin();
  r.sizeDelta = v - minv;
  r.anchoredPosition = minv + r.sizeDelta * r.pivot;
  ++changeStamp_;
}

void GameObject::WorldCorners(Vec2 out[4]) const {
  const Rect r = rect_ ? LocalRect() : Rect{};
  const Affine2 m = WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

// --- components

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The reference is taken before the move empties c. The runtime hears of the component last,
  // once it has its owner and its place in the list.
  Component& ref = *c;
  c->owner_ = this;
  components_.push_back(std::move(c));
  Runtime::Get().ComponentAttached(ref);
}

Component* GameObject::AddComponent(std::string_view className) {
  const ClassInfo* info = Registry::Get().Find(className);
  if (!info || !info->create) {
    Log::Error("AddComponent: unknown class '" + std::string(className) + "' on '" + name + "'");
    return nullptr;
  }
  auto c = info->create();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* GameObject::GetComponent(std::string_view className) const {
  for (auto& c : components_)
    if (c->ClassName() == className && !c->pendingDestroy()) return c.get();
  return nullptr;
}

// Original -> copy, sorted once the copy is made: a look-up per reference, no node per object.
using CloneMap = std::vector<std::pair<Object*, Object*>>;
// What the second pass of CloneTree needs for each copied component. The pointers own nothing; the
// two trees do.
struct Made {
  const Component* src;
  Component* copy;
  const ClassInfo* info;
};
using MadeList = std::vector<Made>;

// Copies one node and its subtree; it sees the private transform so a UI copy keeps its rectangle
// exactly (going through setLocalPosition would re-anchor it against a parent it does not have yet).
class TreeCopier {
 public:
  static std::unique_ptr<GameObject> Node(const GameObject& src, CloneMap& map, MadeList& made) {
    auto g = std::make_unique<GameObject>(src.name);
    map.emplace_back(const_cast<GameObject*>(&src), g.get());
    g->tag = src.tag;
    g->layer = src.layer;
    g->localPos_ = src.localPos_;
    g->localEuler_ = src.localEuler_;
    g->localScale_ = src.localScale_;
    if (src.rect_) g->rect_ = std::make_unique<RectTransform>(*src.rect_);
    // Set directly, not through SetActive: the copy is in no scene, and activation is settled when
    // it gets a parent.
    g->activeSelf_ = src.activeSelf_;
    for (auto& c : src.components_) {
      const ClassInfo* info = Registry::Get().Find(c->ClassName());
      if (!info || !info->clone) {
        Log::Error("copy of '" + src.name + "': class " + std::string(c->ClassName()) + " cannot be copied; left out");
        continue;
      }
      auto nc = info->clone(*c);
      // Both lists take the raw pointer before AttachCopy moves the ownership away.
      map.emplace_back(c.get(), nc.get());
      made.push_back({c.get(), nc.get(), info});
      g->AttachCopy(std::move(nc));
    }
    for (auto& ch : src.children_) g->AddChild(Node(*ch, map, made));
    return g;
  }
};

std::unique_ptr<GameObject> GameObject::CloneTree() const {
  CloneMap map;
  MadeList made;
  auto copy = TreeCopier::Node(*this, map, made);
  std::sort(map.begin(), map.end());
  // Binary search over the sorted pairs. Null has no entry, so an empty reference stays empty.
  auto lookup = [&map](Object* o) -> Object* {
    auto it = std::lower_bound(map.begin(), map.end(), o, [](const auto& e, Object* k) { return e.first < k; });
    return it == map.end() || it->first != o ? o : it->second;  // references outside the copy stay as they are
  };
  // A second pass, because a field may name an object copied later than its own component; only
  // now does every copy exist. CopyFrom comes after the remaps, so it sees references already
  // pointing into the copy.
  for (const Made& m : made) {
    for (auto& remap : m.info->remaps) remap(*m.copy, lookup);
    m.copy->CopyFrom(*m.src);  // components that keep handles outside registered fields fix them up here
  }
  return copy;
}

}  // namespace velmo

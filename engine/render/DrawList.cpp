#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneManager.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"

namespace velmo {

bool DrawItem::operator==(const DrawItem& o) const {
  if (kind != o.kind || picture != o.picture || !(origin == o.origin) || !(ex == o.ex) || !(ey == o.ey) ||
      uv.x != o.uv.x || uv.y != o.uv.y || uv.w != o.uv.w || uv.h != o.uv.h || wrap != o.wrap || !(color == o.color) ||
      fill != o.fill || fillAmount != o.fillAmount || clipped != o.clipped)
    return false;
  if (clipped && (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h)) return false;
  if (text == o.text) return true;
  return text && o.text && *text == *o.text;
}

namespace {

// Pixel size of the picture `name` (the store's, else its file's); 0 x 0 when unknown.
Vec2 PictureSize(const std::string& name) {
  if (PictureStore::Owns(name)) {
    const StoredPicture* held = PictureStore::Find(name);
    return held ? Vec2{static_cast<float>(held->picture->width), static_cast<float>(held->picture->height)} : Vec2{};
  }
  const PictureInfo& info = LookupPicture(name);
  return {static_cast<float>(info.width), static_cast<float>(info.height)};
}

// World units per picture pixel when a renderer gives no size of its own.
constexpr float kPixelsPerUnit = 100;

Affine2 Trs(const GameObject& go) {
  const Vec3 p = go.localPosition();
  const Vec3 s = go.localScale();
  return Affine2::TRS({p.x, p.y}, go.localEulerAngles().z, {s.x, s.y});
}

// Maps an object's local points to screen pixels: through the UI matrix (y flipped), or through the
// world matrix and the main camera.
struct ScreenMap {
  Affine2 m;
  const Camera* cam = nullptr;  // null: UI space
  float z = 0;
  Vec2 operator()(Vec2 p) const {
    const Vec2 w = m.Apply(p);
    if (!cam) return UiToScreen(w);
    const Vec3 s = cam->WorldToScreenPoint({w.x, w.y, z});
    return {s.x, s.y};
  }
  // A quad over the local rectangle x0..x1, y0..y1 (y up) with the picture's top edge at y1. Giving
  // x1 < x0 mirrors it.
  void Quad(DrawItem& it, float x0, float y0, float x1, float y1) const {
    it.origin = (*this)({x0, y1});
    it.ex = (*this)({x1, y1}) - it.origin;
    it.ey = (*this)({x0, y0}) - it.origin;
  }
};

HAlign HOf(TextAnchor a) { return static_cast<HAlign>(AnchorColumn(a)); }
VAlign VOf(TextAnchor a) { return static_cast<VAlign>(AnchorRow(a)); }

std::vector<TextSpan> Spans(const std::string& text, bool rich, const TextLook& look, float sizeScale) {
  std::vector<TextSpan> out;
  if (text.empty()) return out;
  if (!rich) {
    out.push_back({text, look.color, static_cast<float>(look.size) * sizeScale, look.bold, look.italic});
    return out;
  }
  for (const TextRun& r : RichText::Parse(text, look))
    out.push_back({r.text, r.color, static_cast<float>(r.size) * sizeScale, r.bold, r.italic});
  return out;
}

// Builds into a list it keeps between frames: items are overwritten in place (their picture names
// keep their storage), so a frame like the last allocates nothing. Everything an item needs from its
// ancestors (matrix, rectangle, canvas-group alpha, clip) is carried down the walk, never looked up.
class Builder {
 public:
  void Build(DrawList& out) {
    list_ = &out;
    used_ = 0;
    worldUsed_ = 0;
    cam_ = Camera::main();
    out.clear = cam_ ? cam_->backgroundColor() : Color{0, 0, 0, 1};
    // The world first, sorted by layer and order (hierarchy order breaks ties), then the canvases
    // on top of it.
    if (cam_) {
      SceneManager::Get().ForEachLoadedScene([this](const Scene& s) {
        for (size_t i = 0; i < s.rootCount(); ++i) WalkWorld(*s.GetRoot(i), Affine2{}, 0);
      });
      order_.resize(worldUsed_);
      for (size_t i = 0; i < worldUsed_; ++i) order_[i] = i;
      std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const Keyed &ka = world_[a], &kb = world_[b];
        if (ka.layer != kb.layer) return ka.layer < kb.layer;
        if (ka.order != kb.order) return ka.order < kb.order;
        return a < b;
      });
      // Swapped, not moved, so both sides keep their storage for the next frame.
      for (size_t i : order_) std::swap(Next(), world_[i].item);
    }
    Canvas::RootCanvasesInDrawOrder(canvases_);
    for (Canvas* c : canvases_) {
      const GameObject& go = c->go();
      const GameObject* above = go.parent();
      // Groups above a root canvas (on the world object it hangs under) still count.
      WalkUi(go, Affine2{}, go.ParentRect(), false, nullptr, above ? GroupAlpha(*above) : 1.0f);
    }
    out.items.resize(used_);
  }

 private:
  struct Keyed {
    int layer = 0;
    int order = 0;
    DrawItem item;
  };

  // The next item of the list, reset to a default look; its picture name keeps its storage.
  DrawItem& Next() {
    std::vector<DrawItem>& items = list_->items;
    if (used_ == items.size()) items.emplace_back();
    DrawItem& it = items[used_++];
    Reset(it);
    return it;
  }
  DrawItem& NextWorld(int layer, int order) {
    if (worldUsed_ == world_.size()) world_.emplace_back();
    Keyed& k = world_[worldUsed_++];
    k.layer = layer;
    k.order = order;
    Reset(k.item);
    return k.item;
  }
  DrawItem& Emit(bool world, int layer, int order) { return world ? NextWorld(layer, order) : Next(); }
  static void Reset(DrawItem& it) {
    it.kind = DrawItem::Kind::Picture;
    it.picture.clear();
    it.text.reset();
    it.uv = {0, 0, 1, 1};
    it.wrap = false;
    it.color = {};
    it.fill = FillKind::Full;
    it.fillAmount = 1;
    it.clipped = false;
    it.clip = {};
  }

  void WalkWorld(const GameObject& go, const Affine2& parent, float parentZ) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
      if (c->role() == ComponentRole::Canvas && !c->pendingDestroy()) return;  // canvases draw with the UI
    const Affine2 m = parent * Trs(go);
    const float z = parentZ + go.localPosition().z;
    const ScreenMap map{m, cam_, z};
    for (const auto& c : go.components()) {
      if (!c->enabled() || c->pendingDestroy()) continue;
      switch (c->role()) {
        case ComponentRole::Renderer: AddRenderer(static_cast<const Renderer&>(*c), go); break;
        case ComponentRole::TextMesh: AddTextMesh(static_cast<const TextMesh&>(*c), map); break;
        case ComponentRole::Particles: {
          const auto& p = static_cast<const ParticleEmitter&>(*c);
          AddParticles(p, map, 1, SortingLayers::Index(p.sortingLayerName()), p.sortingOrder(), true);
          break;
        }
        default: break;
      }
    }
    for (const auto& ch : go.children()) WalkWorld(*ch, m, z);
  }

  // `parentRect`: the rectangle this object's anchors refer to; `clip`: the screen rectangle the masks
  // above leave visible (null: none); `alpha`: the product of the canvas groups above.
  void WalkUi(const GameObject& go, const Affine2& parent, const Rect& parentRect, bool parentHasRect, const Rect* clip,
              float alpha) {
    if (!go.activeInHierarchy()) return;
    // What the object's components say about it and everything below it.
    const Outline* outline = nullptr;
    bool outlineSeen = false, maskSeen = false, masked = false, drawsSomething = false;
    float groups = 1;
    bool ignoreAbove = false;
    for (const auto& c : go.components()) {
      if (c->pendingDestroy()) continue;
      switch (c->role()) {
        case ComponentRole::CanvasGroup:
          if (c->enabled()) {
            const auto& g = static_cast<const CanvasGroup&>(*c);
            groups *= g.alpha();
            ignoreAbove = ignoreAbove || g.ignoreParentGroups();
          }
          break;
        case ComponentRole::Outline:
          // The first one counts, switched on or not, as a look-up of the component would find it.
          if (!outlineSeen && c->enabled()) outline = static_cast<const Outline*>(c.get());
          outlineSeen = true;
          break;
        case ComponentRole::RectMask:
          if (!maskSeen) masked = c->enabled();
          maskSeen = true;
          break;
        case ComponentRole::Image:
        case ComponentRole::Text:
        case ComponentRole::Particles: drawsSomething = drawsSomething || c->enabled(); break;
        default: break;
      }
    }
    alpha = ignoreAbove ? groups : alpha * groups;
    const Vec3 p = go.LocalPositionIn(parentRect);
    const Vec3 s = go.localScale();
    const Affine2 local = Affine2::TRS({p.x, p.y}, go.localEulerAngles().z, {s.x, s.y});
    const Affine2 m = parentHasRect ? parent * local : local;
    const Rect r = go.LocalRectIn(parentRect);
    const ScreenMap map{m, nullptr, 0};
    const size_t first = used_;
    if (drawsSomething) {
      for (const auto& c : go.components()) {
        if (!c->enabled() || c->pendingDestroy()) continue;
        switch (c->role()) {
          case ComponentRole::Image: AddImage(static_cast<const Image&>(*c), r, map, alpha, outline); break;
          case ComponentRole::Text: AddText(static_cast<const Text&>(*c), r, map, alpha, outline); break;
          case ComponentRole::Particles:
            AddParticles(static_cast<const ParticleEmitter&>(*c), map, alpha, 0, 0, false);
            break;
          default: break;
        }
      }
    }
    if (clip) ClipFrom(first, *clip);
    Rect own;
    if (go.hasRect() && masked) {
      own = Intersect(ScreenBounds(m, r), clip);
      if (own.w <= 0 || own.h <= 0) return;  // nothing below it can show
      clip = &own;
    }
    const Rect& childRect = go.hasRect() ? r : Reference();
    for (const auto& ch : go.children()) WalkUi(*ch, m, childRect, go.hasRect(), clip, alpha);
  }

  static const Rect& Reference() {
    static const Rect screen{0, 0, kReferenceWidth, kReferenceHeight};
    return screen;
  }

  // Axis-aligned screen bounds (top-left x, y; h downwards) of a local rectangle through `m`.
  static Rect ScreenBounds(const Affine2& m, const Rect& r) {
    const Rect b = m.Bounds(r);
    return {b.x, kReferenceHeight - (b.y + b.h), b.w, b.h};
  }

  static Rect Intersect(Rect a, const Rect* b) {
    if (!b) return a;
    const float x0 = std::max(a.x, b->x), y0 = std::max(a.y, b->y);
    const float x1 = std::min(a.x + a.w, b->x + b->w), y1 = std::min(a.y + a.h, b->y + b->h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  // Marks the items from `first` on as clipped, and drops those that lie wholly outside the clip (the
  // rows of a long list out of view cost nothing to draw).
  void ClipFrom(size_t first, const Rect& clip) {
    std::vector<DrawItem>& items = list_->items;
    size_t keep = first;
    for (size_t i = first; i < used_; ++i) {
      DrawItem& it = items[i];
      const Vec2 p[4] = {it.origin, it.origin + it.ex, it.origin + it.ey, it.origin + it.ex + it.ey};
      float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
      for (const Vec2& v : p) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      }
      if (x1 <= clip.x || x0 >= clip.x + clip.w || y1 <= clip.y || y0 >= clip.y + clip.h) continue;
      it.clipped = true;
      it.clip = clip;
      if (keep != i) std::swap(items[keep], it);
      ++keep;
    }
    used_ = keep;
  }

  void AddImage(const Image& img, const Rect& r, const ScreenMap& map, float alpha, const Outline* outline) {
    if (r.w == 0 || r.h == 0) return;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    const std::string& pic = img.sprite().name;
    if (img.preserveAspect() && !pic.empty()) {
      // The whole picture at its own shape, centred in the rectangle.
      const Vec2 px = PictureSize(pic);
      if (px.x > 0 && px.y > 0) {
        const float pa = px.x / px.y;
        if (r.w / r.h > pa) {
          const float w = r.h * pa;
          x0 = r.x + (r.w - w) * 0.5f, x1 = x0 + w;
        } else {
          const float h = r.w / pa;
          y0 = r.y + (r.h - h) * 0.5f, y1 = y0 + h;
        }
      }
    }
    const Color color = img.DrawColor(alpha);
    FillKind fill = FillKind::Full;
    switch (img.fillMethod()) {
      case FillMethod::None: break;
      case FillMethod::Horizontal: fill = FillKind::Horizontal; break;
      case FillMethod::Radial360: fill = FillKind::Radial360; break;
    }
    const float amount = fill != FillKind::Full ? img.fillAmount() : 1.0f;
    const auto fillIn = [&](DrawItem& it, Color c) {
      it.picture = pic;
      it.color = c;
      it.fill = fill;
      it.fillAmount = amount;
    };
    if (outline) {
      // Four copies of the picture in the outline colour, under it.
      const Vec2 d = outline->effectDistance();
      Color oc = outline->effectColor();
      oc.a *= outline->useGraphicAlpha() ? color.a : alpha;
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          DrawItem& copy = Next();
          fillIn(copy, oc);
          map.Quad(copy, x0 + sx * d.x, y0 + sy * d.y, x1 + sx * d.x, y1 + sy * d.y);
        }
    }
    DrawItem& it = Next();
    fillIn(it, color);
    map.Quad(it, x0, y0, x1, y1);
  }

  void AddText(const Text& t, const Rect& r, const ScreenMap& map, float alpha, const Outline* outline) {
    if (t.text().empty()) return;
    // The runs carry the colours at full alpha and the item carries the alpha, so a fade reuses the
    // rendered text instead of rendering it again every frame.
    std::shared_ptr<const TextBlock> block =
        outline ? t.SharedBlock(r.w, r.h, true, outline->effectColor(), outline->effectDistance())
                : t.SharedBlock(r.w, r.h);
    if (block->runs.empty()) return;
    DrawItem& it = Next();
    it.kind = DrawItem::Kind::Text;
    it.text = std::move(block);
    it.color = {1, 1, 1, t.DrawColor(alpha).a};
    map.Quad(it, r.x, r.y, r.x + r.w, r.y + r.h);
  }

  // Renderers go through the object's 3D turn and scale and the orthographic camera: the flat shape
  // lands on screen as a parallelogram (the draw list's quad). Seen edge-on it has no area and is left
  // out; seen from behind it is mirrored, not culled.
  void AddRenderer(const Renderer& r, const GameObject& go) {
    const Material& mat = r.material();
    const bool sprite = dynamic_cast<const SpriteRenderer*>(&r) != nullptr;
    if (sprite && mat.texture.empty()) return;  // a sprite renderer without a picture shows nothing
    const auto* mesh = dynamic_cast<const MeshRenderer*>(&r);
    const bool plane = mesh && mesh->mesh() == MeshShape::Plane;
    Vec2 size = r.size();
    if (size.x == 0 || size.y == 0) {
      const Vec2 px = mat.texture.empty() ? Vec2{} : PictureSize(mat.texture.name);
      size = px.x > 0 ? Vec2{px.x / kPixelsPerUnit, px.y / kPixelsPerUnit} : Vec2{1, 1};
    }
    if (plane) size = size * 10.0f;
    const Vec3 pos = go.position(), scale = go.lossyScale();
    const Rotation3 rot(go.eulerAngles());
    // Local point of the shape at picture coordinates (u right, v up, both -0.5..0.5) to screen. The
    // plane's picture runs along -x and -z, so the usual item turn (90, 180, 0) shows it upright.
    const auto toScreen = [&](float u, float v) {
      const Vec3 local = plane ? Vec3{-u * size.x, 0, -v * size.y} : Vec3{u * size.x, v * size.y, 0};
      const Vec3 s = cam_->WorldToScreenPoint(pos + rot.Apply(local * scale));
      return Vec2{s.x, s.y};
    };
    const float ul = r.flipX() ? 0.5f : -0.5f, vt = r.flipY() ? -0.5f : 0.5f;
    const Vec2 origin = toScreen(ul, vt);
    Vec2 ex = toScreen(-ul, vt) - origin;
    Vec2 ey = toScreen(ul, -vt) - origin;
    const float area = std::fabs(ex.x * ey.y - ex.y * ey.x);
    if (area < 0.01f) return;
    // Rounding of the turn leaves crumbs like 1e-6 px; a square-on quad keeps the fast straight copy.
    for (float* f : {&ex.x, &ex.y, &ey.x, &ey.y})
      if (std::fabs(*f) < 1e-3f) *f = 0;
    DrawItem& it = NextWorld(SortingLayers::Index(r.sortingLayerName()), r.sortingOrder());
    it.origin = origin;
    it.ex = ex;
    it.ey = ey;
    it.picture = mat.texture.name;
    it.color = mat.color;
    // Material offsets count from the picture's lower-left corner, upwards; the list's picture area
    // counts from the top, downwards.
    const Vec2 sc = mat.textureScale, off = mat.textureOffset;
    it.uv = {off.x, 1 - sc.y - off.y, sc.x, sc.y};
    constexpr float e = 1e-6f;
    it.wrap =
        !it.picture.empty() && (it.uv.x < -e || it.uv.y < -e || it.uv.x + it.uv.w > 1 + e || it.uv.y + it.uv.h > 1 + e);
  }

  void AddTextMesh(const TextMesh& t, const ScreenMap& map) {
    if (t.text().empty()) return;
    // Laid out at the pixel size one line has on screen now, so it is sharp; one layout pixel is
    // `unit` local units.
    const float lineH = t.lineHeight();
    const float ppu = kReferenceHeight / (2 * cam_->orthographicSize());
    const float sy = std::hypot(map.m.c, map.m.d);
    const int px = std::clamp(static_cast<int>(std::lround(lineH * sy * ppu)), 4, 256);
    const float unit = lineH / static_cast<float>(px);
    const int base = t.fontSize() > 0 ? t.fontSize() : 13;
    const Color c = t.color();
    auto block = std::make_shared<TextBlock>();
    block->runs = Spans(t.text(), t.richText(), TextLook{{c.r, c.g, c.b, 1}, base, false, false},
                        static_cast<float>(px) / static_cast<float>(base));
    if (block->runs.empty()) return;
    // A one-pixel box at the object's position: the anchor says which side of the text sits there.
    block->boxW = 1;
    block->boxH = 1;
    block->h = HOf(t.anchor());
    block->v = VOf(t.anchor());
    block->wrap = false;
    block->lineSpacing = t.lineSpacing();
    DrawItem& it = NextWorld(SortingLayers::Index("Default"), t.sortingOrder());
    it.kind = DrawItem::Kind::Text;
    it.text = std::move(block);
    it.color = {1, 1, 1, c.a};
    map.Quad(it, 0, -unit, unit, 0);
  }

  void AddParticles(const ParticleEmitter& p, const ScreenMap& map, float alpha, int layer, int order, bool world) {
    for (const Particle& pt : p.particles()) {
      if (pt.size <= 0 || pt.color.a <= 0) continue;
      DrawItem& it = Emit(world, layer, order);
      it.kind = DrawItem::Kind::Disc;
      it.color = pt.color;
      it.color.a *= alpha;
      const float h = pt.size * 0.5f;
      map.Quad(it, pt.position.x - h, pt.position.y - h, pt.position.x + h, pt.position.y + h);
    }
  }

  DrawList* list_ = nullptr;
  size_t used_ = 0;  // items of the list written this frame
  const Camera* cam_ = nullptr;
  std::vector<Keyed> world_;
  size_t worldUsed_ = 0;
  std::vector<size_t> order_;
  std::vector<Canvas*> canvases_;
};

}  // namespace

static std::function<void(DrawList&)>& Overlay() {
  static std::function<void(DrawList&)> overlay;
  return overlay;
}

DrawList BuildDrawList() {
  DrawList list;
  BuildDrawList(list);
  return list;
}

void BuildDrawList(DrawList& into) {
  // Kept for the next frame's storage. A build inside a build (an overlay that asks for a list) gets
  // a builder of its own.
  static Builder shared;
  static bool busy = false;
  if (busy) {
    Builder own;
    own.Build(into);
  } else {
    busy = true;
    shared.Build(into);
    busy = false;
  }
  if (Overlay()) Overlay()(into);
}

void SetDrawOverlay(std::function<void(DrawList&)> overlay) { Overlay() = std::move(overlay); }

}  // namespace velmo

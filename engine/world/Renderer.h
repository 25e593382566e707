// World renderers: SpriteRenderer (a picture) and MeshRenderer (a quad with a material), both drawn by
// the window runtime from this plain state.
// - A Material is a value: picture, colour (with alpha), texture offset and scale. Setting one copies
//   it, so tinting one renderer never tints another. A renderer may carry named materials to swap to.
// - Draw order: sorting layer (SortingLayers order), then sortingOrder, then hierarchy order.
// - Size: world units of the drawn quad before the object's scale; 0 means the picture's own size at
//   100 pixels per unit. A mesh renderer's Plane is 10 x 10 times its size in the local XZ plane
//   (facing +y); every shape is drawn through the object's full 3D turn and scale, from either side.
// - Setters bump the object's change stamp only when something changes.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Refs.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace velmo {

struct Material {
  std::string name;
  SpriteRef texture;
  Color color{1, 1, 1, 1};
  Vec2 textureOffset{};
  Vec2 textureScale{1, 1};
  friend bool operator==(const Material&, const Material&) = default;
};

// Scene form: "picName" (a material of that picture), or {"name", "texture", "color", "offset", "scale"}.
template <>
struct FieldTraits<Material> {
  static bool Read(const SceneValue& j, Material& v, ReadContext& ctx, std::string& err);
  static Json Write(const Material& v);
};

// Sorting layer names, bottom first. Unknown names sort as "Default" (with one log line each).
class SortingLayers {
 public:
  static void Set(std::vector<std::string> bottomFirst);
  static const std::vector<std::string>& All();
  static int Index(const std::string& name);
};

class Renderer : public Component, public Tintable, public Fadable {
 public:
  ComponentRole role() const override { return ComponentRole::Renderer; }
  const Material& material() const { return material_; }
  void setMaterial(const Material& m);
  // Switches to the named entry of `materials`; false (and a log line) when there is none.
  bool SetMaterialByName(const std::string& name);
  const std::vector<Material>& materials() const { return materials_; }

  Color color() const { return material_.color; }
  void setColor(Color c);
  const SpriteRef& sprite() const { return material_.texture; }
  void setSprite(SpriteRef s);
  Vec2 textureOffset() const { return material_.textureOffset; }
  void setTextureOffset(Vec2 o);

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string n);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o);
  bool flipX() const { return flipX_; }
  void setFlipX(bool on);
  bool flipY() const { return flipY_; }
  void setFlipY(bool on);
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

  Color tint() const override { return material_.color; }
  void setTint(Color c) override { setColor(c); }
  float alpha() const override { return material_.color.a; }
  void setAlpha(float a) override;

 protected:
  template <class T>
  static void RegisterCommon(ClassBuilder<T>& b);
  void Changed() {
    if (gameObject()) go().MarkChanged();
  }
  Material material_;
  std::vector<Material> materials_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  Vec2 size_{};
};

class SpriteRenderer : public Renderer {
  VELMO_CLASS(SpriteRenderer)
};

enum class MeshShape { Quad, Plane };  // Quad: 1 x 1 in local XY; Plane: 10 x 10 in local XZ

class MeshRenderer : public Renderer {
  VELMO_CLASS(MeshRenderer)
 public:
  MeshRenderer() { size_ = {1, 1}; }  // a unit quad
  MeshShape mesh() const { return mesh_; }
  void setMesh(MeshShape m);

 private:
  MeshShape mesh_ = MeshShape::Quad;
};

}  // namespace velmo

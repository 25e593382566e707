/*
 * Holds the drawing state of sprite and mesh renderers, reads and writes it as scene data, and
 * keeps the global list of sorting layers. The setters share one pattern: an equal value returns
 * early, and a real change is stored and then reported through Changed(). Texture, colour and
 * offset live in the current material_, so setSprite, setColor and setMaterial act on the same
 * data. The materials_ list is a separate stock that SetMaterialByName picks from.
 */
#include "engine/world/Renderer.h"

#include <cmath>
#include <set>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace velmo {

bool FieldTraits<Material>::Read(const SceneValue& j, Material& v, ReadContext& ctx, std::string& err) {
  // Reset first, so keys left out get their defaults instead of keeping earlier values. After a
  // failed read the old material is gone too.
  v = Material{};
  if (j.is_null()) return true;
  if (j.is_string()) {
    // The short form: a plain picture name sets the texture and also names the material.
    if (!FieldTraits<SpriteRef>::Read(j, v.texture, ctx, err)) return false;
    v.name = v.texture.name;
    return true;
  }
  if (!j.is_object()) return err = "expected a picture name or {name, texture, color, offset, scale}", false;
  // Unknown keys fail the read, so a misspelt key is reported and not silently dropped.
  for (const auto& [key, val] : j.members()) {
    bool ok = true;
    if (key == "name") ok = FieldTraits<std::string>::Read(val, v.name, ctx, err);
    else if (key == "texture") ok = FieldTraits<SpriteRef>::Read(val, v.texture, ctx, err);
    else if (key == "color") ok = FieldTraits<Color>::Read(val, v.color, ctx, err);
    else if (key == "offset") ok = FieldTraits<Vec2>::Read(val, v.textureOffset, ctx, err);
    else if (key == "scale") ok = FieldTraits<Vec2>::Read(val, v.textureScale, ctx, err);
    else return err = "unknown material key '" + std::string(key) + "'", false;
    // Puts the key in front of the nested message, so the error tells which part of the material
    // was wrong.
    if (!ok) return err = std::string(key) + ": " + err, false;
  }
  // An unnamed material takes its picture's name, which SetMaterialByName can then find it by.
  if (v.name.empty()) v.name = v.texture.name;
  return true;
}

Json FieldTraits<Material>::Write(const Material& v) {
  return Json{{"name", v.name},
              {"texture", FieldTraits<SpriteRef>::Write(v.texture)},
              {"color", FieldTraits<Color>::Write(v.color)},
              {"offset", FieldTraits<Vec2>::Write(v.textureOffset)},
              {"scale", FieldTraits<Vec2>::Write(v.textureScale)}};
}

namespace {
std::vector<std::string>& Layers() {
  // Holds Default from the start, so Index has a layer to fall back on before Set is called.
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

// Replaces the whole list, so an index obtained earlier may stand for a different layer
// afterwards.
void SortingLayers::Set(std::vector<std::string> bottomFirst) {
  bool hasDefault = false;
  for (auto& n : bottomFirst) hasDefault = hasDefault || n == "Default";
  // Default goes to the bottom only when the caller left it out: {"Back", "Front"} becomes
  // {"Default", "Back", "Front"}, but {"Back", "Default"} keeps its order.
  if (!hasDefault) bottomFirst.insert(bottomFirst.begin(), "Default");
  Layers() = std::move(bottomFirst);
}

const std::vector<std::string>& SortingLayers::All() { return Layers(); }

int SortingLayers::Index(const std::string& name) {
  // One pass looks for the name and notes where Default stands, since that need not be index 0.
  // With {"Back", "Default"} an unknown name gives 1.
  int def = 0;
  for (size_t i = 0; i < Layers().size(); ++i) {
    if (Layers()[i] == name) return static_cast<int>(i);
    if (Layers()[i] == "Default") def = static_cast<int>(i);
  }
  // Remembers names already reported, so repeated lookups of the same unknown layer log one
  // warning.
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::Warn("sorting layer '" + name + "' is not known; drawn as Default");
  return def;
}

void Renderer::setMaterial(const Material& m) {
  if (m == material_) return;
  material_ = m;
  Changed();
}

bool Renderer::SetMaterialByName(const std::string& name) {
  // The first match wins when names repeat. The entry is copied into material_, so later colour or
  // texture changes do not alter the list. Choosing the material already in use still returns
  // true.
  for (const Material& m : materials_)
    if (m.name == name) return setMaterial(m), true;
  Log::Warn("Renderer on '" + (gameObject() ? go().Path() : std::string("?")) + "' has no material '" + name + "'");
  return false;
}

void Renderer::setColor(Color c) {
  if (c == material_.color) return;
  material_.color = c;
  Changed();
}

void Renderer::setAlpha(float a) {
  // NaN differs from everything, itself included, so the equality test alone would let it in. The
  // value is not clamped to 0..1 here.
  if (!std::isfinite(a) || a == material_.color.a) return;
  material_.color.a = a;
  Changed();
}

void Renderer::setSprite(SpriteRef s) {
  if (s == material_.texture) return;
  material_.texture = std::move(s);
  Changed();
}

void Renderer::setTextureOffset(Vec2 o) {
  if (o == material_.textureOffset) return;
  material_.textureOffset = o;
  Changed();
}

void Renderer::setSortingLayerName(std::string n) {
  // The name is not checked against the layer list here; SortingLayers::Index deals with unknown
  // ones.
  if (n == sortingLayerName_) return;
  sortingLayerName_ = std::move(n);
  Changed();
}

void Renderer::setSortingOrder(int o) {
  if (o == sortingOrder_) return;
  sortingOrder_ = o;
  Changed();
}

void Renderer::setFlipX(bool on) {
  if (on == flipX_) return;
  flipX_ = on;
  Changed();
}

void Renderer::setFlipY(bool on) {
  if (on == flipY_) return;
  flipY_ = on;
  Changed();
}

void Renderer::setSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  Changed();
}

// Both Describe functions end with this call. The body sits in this source file, so a renderer
// type described elsewhere could not instantiate it from here.
template <class T>
void Renderer::RegisterCommon(ClassBuilder<T>& b) {
  // Member pointers of the base, seen as members of T (what ClassBuilder<T>::field takes).
  b.field("materials", static_cast<std::vector<Material> T::*>(&Renderer::materials_))
      .field("sortingLayerName", static_cast<std::string T::*>(&Renderer::sortingLayerName_))
      .field("sortingOrder", static_cast<int T::*>(&Renderer::sortingOrder_))
      .field("flipX", static_cast<bool T::*>(&Renderer::flipX_))
      .field("flipY", static_cast<bool T::*>(&Renderer::flipY_))
      .field("size", static_cast<Vec2 T::*>(&Renderer::size_))
      .op("SetMaterialByName", static_cast<bool (T::*)(const std::string&)>(&Renderer::SetMaterialByName));
}

// Exposes only the texture and colour of material_, as separate fields; its offset and scale are
// not fields of a sprite renderer.
void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& b) {
  b.custom(
       "sprite",
       [](SpriteRenderer& r, const SceneValue& j, ReadContext& ctx, std::string& err) {
         return FieldTraits<SpriteRef>::Read(j, r.material_.texture, ctx, err);
       },
       [](const SpriteRenderer& r) { return FieldTraits<SpriteRef>::Write(r.material_.texture); })
      .custom(
          "color",
          [](SpriteRenderer& r, const SceneValue& j, ReadContext& ctx, std::string& err) {
            return FieldTraits<Color>::Read(j, r.material_.color, ctx, err);
          },
          [](const SpriteRenderer& r) { return FieldTraits<Color>::Write(r.material_.color); });
  RegisterCommon(b);
}

void MeshRenderer::setMesh(MeshShape m) {
  if (m == mesh_) return;
  mesh_ = m;
  Changed();
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& b) {
  b.custom(
       "mesh",
       [](MeshRenderer& r, const SceneValue& j, ReadContext&, std::string& err) {
         // The match is exact, case included; any other value leaves the mesh as it was and fails
         // the read.
         if (j == "Quad") return r.setMesh(MeshShape::Quad), true;
         if (j == "Plane") return r.setMesh(MeshShape::Plane), true;
         return err = "expected \"Quad\" or \"Plane\"", false;
       },
       [](const MeshRenderer& r) { return Json(r.mesh_ == MeshShape::Plane ? "Plane" : "Quad"); })
      .custom(
          "material",
          [](MeshRenderer& r, const SceneValue& j, ReadContext& ctx, std::string& err) {
            // Replaces the material as a whole: an object holding just a colour also clears the
            // texture.
            return FieldTraits<Material>::Read(j, r.material_, ctx, err);
          },
          [](const MeshRenderer& r) { return FieldTraits<Material>::Write(r.material_); });
  RegisterCommon(b);
}

}  // namespace velmo

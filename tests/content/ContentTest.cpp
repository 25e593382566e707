// Everything under assets/ as the game will meet it, with every class of the game registered: each
// scene and template builds without a problem, each picture and sound they name is there to draw and
// play, each animator's curves and events find their objects and operations, each scene runs its first
// second without an error, and each data file parses. A renamed object or a lost file fails here, not
// in front of a player.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/render/BakedAssets.h"
#include "engine/render/Pictures.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"
#include "tools/soundsynth/Synth.h"

namespace velmo::test {
namespace {

namespace fs = std::filesystem;
using Roots = std::vector<std::unique_ptr<GameObject>>;

fs::path AssetsDir() { return Resources::Root(); }

// Files below `dir` ending in `ext`, as '/'-separated paths relative to `dir` without `ext`, sorted.
std::vector<std::string> Named(const fs::path& dir, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ext) continue;
    fs::path rel = fs::relative(it->path(), dir);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Scenes() { return Named(AssetsDir() / "scenes", ".scene"); }
std::vector<std::string> Templates() { return Named(AssetsDir() / "resources", ".prefab"); }

std::string Joined(const std::vector<LoadError>& errors) {
  std::string all;
  for (auto& e : errors) all += "\n  " + e.ToString();
  return all;
}

// A built scene or template, detached (nothing in it wakes), with the file it came from.
struct Built {
  std::string file;
  Roots roots;
};

// Builds every scene and every template; each one that fails is reported and left out.
std::vector<Built> BuildAll() {
  std::vector<Built> all;
  for (const std::string& name : Scenes()) {
    Built b{"scenes/" + name + ".scene", {}};
    std::vector<LoadError> errors;
    auto parsed = SceneLoader::Parse(name);
    EXPECT_TRUE(SceneLoader::Build(*parsed, b.roots, errors)) << b.file << Joined(errors);
    if (!b.roots.empty()) all.push_back(std::move(b));
  }
  for (const std::string& path : Templates()) {
    Built b{"resources/" + path + ".prefab", {}};
    std::vector<LoadError> errors;
    auto root = SceneLoader::BuildTemplate(path, errors);
    EXPECT_NE(root, nullptr) << b.file << Joined(errors);
    if (root) {
      b.roots.push_back(std::move(root));
      all.push_back(std::move(b));
    }
  }
  return all;
}

void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
  fn(g);
  for (auto& c : g.children()) Walk(*c, fn);
}

// Reads field values back through the registry and notes every picture and sound they name, whatever
// the class and however the field holds them (a list, a record, a language variant).
class NameCollector final : public ReadContext {
 public:
  std::set<std::string> pictures, sounds;
  void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
  const GameObject* LoadTemplate(const std::string& path, std::string& err) override {
    std::vector<LoadError> errors;
    const GameObject* proto = Resources::LoadTemplate(path, errors);
    if (!proto) err = Joined(errors);
    return proto;
  }
  bool PictureExists(const std::string& name) override { return pictures.insert(name), true; }
  bool SoundExists(const std::string& name, double* length) override {
    sounds.insert(name);
    if (length) *length = 1;
    return true;
  }
};

// --- the tests

TEST(Content, EverySceneAndTemplateBuildsWithoutAProblem) {
  Harness h;
  ASSERT_FALSE(Scenes().empty()) << "no scenes under " << AssetsDir();
  const auto built = BuildAll();
  EXPECT_EQ(built.size(), Scenes().size() + Templates().size());
}

TEST(Content, EveryPictureAndSoundTheyNameIsThereToDrawAndPlay) {
  Harness h;
  const auto built = BuildAll();
  NameCollector names;
  for (const Built& b : built)
    for (const auto& root : b.roots)
      Walk(*root, [&](GameObject& g) {
        for (const auto& c : g.components()) {
          const ClassInfo* info = Registry::Get().Find(c->ClassName());
          if (!info) continue;
          for (const FieldInfo& f : info->fields) {
            if (!f.settable || !f.read || !f.write) continue;
            std::string err;
            // The tree is ours and thrown away: reading its own values back into it changes nothing
            // anyone sees.
            f.read(*c, f.write(*c), names, err);
          }
        }
      });
  ASSERT_FALSE(names.pictures.empty()) << "the demo alone names a picture: the collection saw nothing";
  for (const std::string& name : names.pictures) {
    const PictureInfo& p = LookupPicture(name);
    EXPECT_TRUE(p.exists()) << "no picture '" << name << "'";
    EXPECT_TRUE(p.width > 0 && p.height > 0) << "picture '" << name << "' (" << p.file << ") has no size";
    // The window draws baked PNGs; a source the build did not bake would be drawn as a blank rectangle.
    if (p.exists() && !BakedAssetsDir().empty()) {
      EXPECT_EQ(fs::path(p.file).extension(), ".png") << "picture '" << name << "' was not baked: " << p.file;
    }
  }
  for (const std::string& name : names.sounds) {
    const auto seconds = Resources::SoundLength(name);
    EXPECT_TRUE(seconds && *seconds > 0) << "sound '" << name << "' has no length";
  }
}

TEST(Content, EveryAnimatorCurveAndEventFindsItsObjectAndOperation) {
  Harness h;
  const auto built = BuildAll();
  int animators = 0;
  for (const Built& b : built)
    for (const auto& root : b.roots)
      Walk(*root, [&](GameObject& g) {
        const auto* a = g.GetComponent<Animator>();
        if (!a) return;
        ++animators;
        for (const AnimState& s : a->states) {
          if (!s.clip) continue;
          const std::string where = b.file + ": " + g.Path() + ": state '" + s.name + "'";
          for (const AnimCurve& c : s.clip->curves)
            EXPECT_TRUE(c.path.empty() || g.Find(c.path)) << where << " animates '" << c.path << "', not below it";
          for (const AnimEvent& e : s.clip->events) {
            bool found = false;
            for (const auto& comp : g.components()) {
              if (!e.className.empty() && comp->ClassName() != e.className) continue;
              const ClassInfo* info = Registry::Get().Find(comp->ClassName());
              found = found || (info && info->FindOp(e.method));
            }
            EXPECT_TRUE(found) << where << " calls " << e.Text() << ", which nothing on the object takes";
          }
        }
      });
  EXPECT_GT(animators, 0) << "the demo's panel has an animator: the walk saw nothing";
}

TEST(Content, EverySceneRunsItsFirstSecondWithoutAnError) {
  for (const std::string& name : Scenes()) {
    SCOPED_TRACE("scene " + name);
    Harness h;
    if (!h.Load(name)) continue;
    h.Advance(1);
    const auto errors = h.LoggedErrors();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  }
}

TEST(Content, EveryDataFileParses) {
  Harness h;
  const fs::path resources = AssetsDir() / "resources";
  int files = 0;
  for (const std::string& path : Named(resources, ".xml")) {
    ++files;
    pugi::xml_document doc;
    const auto r = doc.load_file((resources / (path + ".xml")).c_str());
    EXPECT_TRUE(r) << "resources/" << path << ".xml: " << r.description() << " at byte " << r.offset;
  }
  for (const std::string& path : Named(resources, ".json")) {
    ++files;
    const auto j = nlohmann::json::parse(ReadFile(resources / (path + ".json")), nullptr, false, true);
    EXPECT_FALSE(j.is_discarded()) << "resources/" << path << ".json is not JSON";
  }
  for (const std::string& path : Named(resources, ".anim")) {
    ++files;
    std::string err;
    EXPECT_NE(Animator::LoadClip(path, err), nullptr) << "resources/" << path << ".anim: " << err;
  }
  const fs::path sounds = AssetsDir() / "sounds";
  for (const std::string& name : Named(sounds, ".sound")) {
    ++files;
    const auto j = nlohmann::json::parse(ReadFile(sounds / (name + ".sound")), nullptr, false, true);
    synth::Recipe recipe;
    std::string err = "not JSON";
    EXPECT_TRUE(!j.is_discarded() && synth::ParseRecipe(j, recipe, err)) << "sounds/" << name << ".sound: " << err;
  }
  RecordProperty("dataFiles", files);
}

}  // namespace
}  // namespace velmo::test

// Scene and template files as a scene author and the game see them: instances with overrides, repeated
// entries, references that land in the right copy, refusals that name file, object and field and
// leave the running scene alone, and scene loads at the end of the frame.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/ScratchAssets.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using Roots = std::vector<std::unique_ptr<GameObject>>;

// --- test-only classes the fixture files name

class LoaderLabel : public Component {
  VELMO_CLASS(LoaderLabel)
 public:
  std::string text = "unset";
  Color color{0, 0, 0, 1};
};

// The receiving end of the bindings: Ping counts its calls and SetLevel keeps its last argument,
// so a test can tell which copy was called and with what.
class LoaderTarget : public Behaviour {
  VELMO_CLASS(LoaderTarget)
 public:
  int pings = 0;
  int level = 0;
  void Ping() { ++pings; }
  void SetLevel(int n) { level = n; }
};

class LoaderButton : public Behaviour {
  VELMO_CLASS(LoaderButton)
 public:
  std::vector<Binding> onClick;
  Handle<GameObject> graphic;
  // Invokes the bindings in list order, as a press would, without needing any input.
  void Click() const {
    for (auto& b : onClick) b.Invoke();
  }
};

// Has a field of each reference kind that the fixture files set, and records when its hook runs.
class LoaderProbe : public Behaviour {
  VELMO_CLASS(LoaderProbe)
 public:
  // A default other than zero, so a field that the file leaves out can be told from one that was
  // cleared.
  int count = 7;
  std::string label = "unset";
  Handle<GameObject> other;
  SpriteRef picture;
  AudioClipRef clip;
  AudioClipRef beep;
  TemplateRef spawn;
  bool sawLateRootInAwake = false;
  // Shared by all probes and never reset between tests, so tests compare it with a value taken
  // beforehand rather than with a fixed number.
  static inline int awakes = 0;
  // Looks for an object in another root of LoaderOther. It is found only if that root was placed
  // before this hook ran.
  void Awake() override {
    ++awakes;
    sawLateRootInAwake = SceneManager::Get().Find("Late/Inner") != nullptr;
  }
};

// Fills the process-wide registry; the static flag turns a second call into a no-op, so no class
// is added twice.
void RegisterLoaderTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = Registry::Get();
  r.Add<LoaderLabel>().field("text", &LoaderLabel::text).field("color", &LoaderLabel::color);
  // pings is registered with member and not with field, which is what the ReadOnly refusal relies
  // on. level is not registered at all and is read from C++ only.
  r.Add<LoaderTarget>()
      .member("pings", &LoaderTarget::pings)
      .op("Ping", &LoaderTarget::Ping)
      .op("SetLevel", &LoaderTarget::SetLevel);
  r.Add<LoaderButton>().field("onClick", &LoaderButton::onClick).field("graphic", &LoaderButton::graphic);
  r.Add<LoaderProbe>()
      .field("count", &LoaderProbe::count)
      .field("label", &LoaderProbe::label)
      .field("other", &LoaderProbe::other)
      .field("picture", &LoaderProbe::picture)
      .field("clip", &LoaderProbe::clip)
      .field("beep", &LoaderProbe::beep)
      .field("spawn", &LoaderProbe::spawn);
}

// A 16-bit mono WAV header at 8000 Hz with `dataBytes` of silence: 16000 bytes a second.
std::string Wav(uint32_t dataBytes) {
  // Writes the lowest byte first, the order WAV uses for its numbers, and does so by shifting, so
  // the result does not depend on the machine's own byte order.
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string w = "RIFF" + le32(36 + dataBytes) + "WAVE";
  w += "LIST" + le32(4) + "INFO";  // a chunk the reader must step over
  // The fields must agree with each other: one channel of 16-bit samples is 2 bytes a sample, and
  // 8000 samples a second make 16000 bytes a second.
  w += "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
  w += "data" + le32(dataBytes) + std::string(dataBytes, '\0');
  return w;
}

// The scratch root is made once for the suite, so scene files written by one test are still there
// for the next. A new test should pick a scene name that no other uses.
class SceneLoaderTest : public test::RuntimeTest {
 protected:
  // The fixture scenes and templates, copied to a scratch root that also gets art/ and sounds/ and
  // takes the scene files each refusal writes.
  static void SetUpTestSuite() {
    RegisterLoaderTestClasses();
    assets_ = std::make_unique<test::ScratchAssets>("loader");
    fs::copy(fs::path(VELMO_FIXTURES) / "scenes", assets_->path() / "scenes", fs::copy_options::recursive);
    fs::copy(fs::path(VELMO_FIXTURES) / "resources", assets_->path() / "resources", fs::copy_options::recursive);
    assets_->Write("art/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    // The recipe starts with a comment line, so the reader has to accept comments ahead of the
    // JSON.
    assets_->Write("sounds/click.sound", "// a recipe\n{\"seconds\": 0.25, \"wave\": \"sine\"}");
    assets_->Write("sounds/beep.wav", Wav(8000));
  }
  // assets_ is static and would otherwise last until the process exits.
  static void TearDownTestSuite() { assets_.reset(); }
  void SetUp() override {
    RuntimeTest::SetUp();
    // The root is a static setting of Resources, so each test sets it again after the base setup
    // instead of counting on what an earlier one left.
    Resources::SetRoot(assets_->string());
  }

  static void WriteScene(const std::string& name, const std::string& text) { assets_->WriteScene(name, text); }
  // Runs the loader without SceneManager: the objects end up owned by roots and belong to no
  // scene. The parse result is used unconditionally, because syntax errors also arrive through
  // errors from Build, as the BrokenJson case shows.
  static bool BuildScene(const std::string& name, Roots& roots, std::vector<LoadError>& errors) {
    auto parsed = SceneLoader::Parse(name);
    return SceneLoader::Build(*parsed, roots, errors);
  }
  // One error a line, so a test can search for the one it expects among several.
  static std::string Joined(const std::vector<LoadError>& errors) {
    std::string all;
    for (auto& e : errors) all += e.ToString() + "\n";
    return all;
  }
  // Loads at once instead of at the end of the frame. ASSERT_NE cannot be used in a function that
  // returns a value, so this only records a failure, and callers check the pointer before using
  // it.
  static Scene* LoadMenu() {
    Scene* s = SceneManager::Get().LoadSceneNow("LoaderMenu");
    EXPECT_NE(s, nullptr);
    return s;
  }

  static inline std::unique_ptr<test::ScratchAssets> assets_;
};

TEST_F(SceneLoaderTest, InstancesTakeOverridesAtTheirRootAndInsideWithoutTouchingTheTemplate) {
  Scene* s = LoadMenu();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->buildIndex, 2);

  GameObject* play = s->FindPath("Canvas/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->tag, "MenuButton");
  EXPECT_EQ(play->anchoredPosition(), (Vec2{0, -200}));  // the entry's own rect key
  EXPECT_EQ(play->sizeDelta(), (Vec2{300, 90}));         // the root override
  auto* label = play->Find("Label")->GetComponent<LoaderLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Play");
  EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
  // "components" and "children" of the entry come on top of the template's.
  ASSERT_NE(play->GetComponent<LoaderButton>(), nullptr);
  ASSERT_NE(play->GetComponent<LoaderProbe>(), nullptr);
  EXPECT_EQ(play->GetComponent<LoaderProbe>()->label, "play");
  EXPECT_EQ(play->GetComponent<LoaderProbe>()->count, 7);  // unset: the class's own default
  // The template's child comes first and the entry's own child is appended after it.
  ASSERT_EQ(play->childCount(), 2u);
  EXPECT_EQ(play->GetChild(0)->name, "Label");
  EXPECT_EQ(play->GetChild(1)->name, "Badge");

  // A template inside a template: the panel's override of its button, then the scene's on top.
  GameObject* close = s->FindPath("Canvas/Main/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  // The label is inactive because its parent is: the flag is off on Close, and the hierarchy
  // carries it down.
  EXPECT_FALSE(close->Find("Label")->activeInHierarchy());
  EXPECT_EQ(close->Find("Label")->GetComponent<LoaderLabel>()->text, "Close");
  EXPECT_EQ(close->anchoredPosition(), (Vec2{800, 450}));
  GameObject* title = s->FindPath("Canvas/Main/Title");
  EXPECT_EQ(title->GetComponent<LoaderLabel>()->text, "Main menu");
  EXPECT_EQ(title->anchoredPosition(), (Vec2{0, 400}));

  // The prototype is looked at after the copies took their overrides. Had a copy shared its label,
  // rect or child list, the changed text, size or extra child would show here. It is also inactive
  // and never woken, so its components run no hooks.
  const GameObject* proto = Resources::LoadTemplate("Loader/Button");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->Find("Label")->GetComponent<LoaderLabel>()->text, "Button");
  EXPECT_EQ(proto->sizeDelta(), (Vec2{200, 80}));
  EXPECT_EQ(proto->childCount(), 1u);
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_FALSE(proto->GetComponent<LoaderTarget>()->isAwake());
}

TEST_F(SceneLoaderTest, ARepeatedEntryMakesSixtyLevelButtonsWithComputedNamesPositionsAndCalls) {
  Scene* s = LoadMenu();
  ASSERT_NE(s, nullptr);
  GameObject* levels = s->FindPath("Canvas/Levels");
  ASSERT_EQ(levels->childCount(), 60u);
  for (int i = 1; i <= 60; ++i) {
    // Children keep the order of the repeat; i counts from 1 and child positions from 0.
    GameObject* b = levels->GetChild(i - 1);
    EXPECT_EQ(b->name, "Level" + std::to_string(i));
    EXPECT_EQ(b->Find("Label")->GetComponent<LoaderLabel>()->text, std::to_string(i));  // "{i}" into a text field
  }
  // pos = ((i-1)%10*150-675, 300-(i-1)/10*120): ten to a row, rows 120 apart.
  EXPECT_EQ(levels->Find("Level1")->anchoredPosition(), (Vec2{-675, 300}));
  // For i = 10, 9 % 10 * 150 - 675 = 675 and 9 / 10 is 0, so y stays 300. For i = 11 the column is
  // back to 0 and y is 300 - 1 * 120 = 180. For i = 60 the column is 9 and the row 5, giving 675
  // and 300 - 600 = -300.
  EXPECT_EQ(levels->Find("Level10")->anchoredPosition(), (Vec2{675, 300}));
  EXPECT_EQ(levels->Find("Level11")->anchoredPosition(), (Vec2{-675, 180}));
  EXPECT_EQ(levels->Find("Level60")->anchoredPosition(), (Vec2{675, -300}));

  auto* manager = s->FindPath("Manager")->GetComponent<LoaderTarget>();
  // The argument was computed from the entry's own i, so button 42 must pass 42 and not the last
  // value of the repeat.
  levels->Find("Level42")->GetComponent<LoaderButton>()->Click();
  EXPECT_EQ(manager->level, 42);
  EXPECT_EQ(levels->Find("Level42")->GetComponent<LoaderButton>()->onClick[0].Text(), "LoaderTarget.SetLevel(42)");
  s->FindPath("Canvas/Play")->GetComponent<LoaderButton>()->Click();
  // Play calls the same operation with its own argument, so the 42 left by the click before is
  // replaced.
  EXPECT_EQ(manager->level, 3);
}

TEST_F(SceneLoaderTest, ReferencesWrittenInATemplatePointIntoEachCopy) {
  Scene* s = LoadMenu();
  ASSERT_NE(s, nullptr);
  GameObject* l1 = s->FindPath("Canvas/Levels/Level1");
  GameObject* l2 = s->FindPath("Canvas/Levels/Level2");
  // Two copies are compared, since a reference left pointing at the prototype or at the first copy
  // could not match both labels.
  EXPECT_EQ(l1->GetComponent<LoaderButton>()->graphic.get(), l1->Find("Label"));
  EXPECT_EQ(l2->GetComponent<LoaderButton>()->graphic.get(), l2->Find("Label"));
  GameObject* main = s->FindPath("Canvas/Main");
  EXPECT_EQ(main->GetComponent<LoaderButton>()->graphic.get(), main->Find("Close/Label"));  // into a nested instance

  // The template's own click targets its root (""): each copy pings itself, not the prototype.
  GameObject* close = main->Find("Close");
  close->GetComponent<LoaderButton>()->Click();
  EXPECT_EQ(close->GetComponent<LoaderTarget>()->pings, 1);
  // The same click is checked from the other sides: neither the prototype nor another instance of
  // the template may count it.
  EXPECT_EQ(Resources::LoadTemplate("Loader/Button")->GetComponent<LoaderTarget>()->pings, 0);
  EXPECT_EQ(s->FindPath("Canvas/Play")->GetComponent<LoaderTarget>()->pings, 0);
}

// One scene file that must be refused. The text is a std::string because the deeply nested case is
// put together at run time.
struct Refusal {
  const char* scene;
  std::string text;
  const char* error;  // one of the errors, as "file: object path: field: message"
};

// Each case is written as a scene file and built through BuildScene. The expected text need only
// be one of the errors reported, since one mistake can cause several: a missing template is
// reported both for the entry that wants it and for the template file itself.
TEST_F(SceneLoaderTest, EachProblemRefusesTheWholeFileAndNamesFileObjectAndField) {
  const Refusal cases[] = {
      {"BadComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/BadComponent.scene: A: components[0]: unknown component type 'Nope'"},
      {"BadField", R"({"objects": [{"name": "A", "components": [{"type": "LoaderLabel", "colr": [1, 1, 1]}]}]})",
       "scenes/BadField.scene: A: LoaderLabel.colr: LoaderLabel has no field 'colr'"},
      {"BadValue", R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": "many"}]}]})",
       "scenes/BadValue.scene: A: LoaderProbe.count: expected an integer"},
      {"ReadOnly", R"({"objects": [{"name": "A", "components": [{"type": "LoaderTarget", "pings": 3}]}]})",
       "scenes/ReadOnly.scene: A: LoaderTarget.pings: cannot be set from a file (read-only)"},
      {"BadOp",
       R"({"objects": [{"name": "Canvas", "components": [{"type": "LoaderTarget"}], "children": [
            {"name": "Panel", "children": [{"name": "Play", "components": [
              {"type": "LoaderButton", "onClick": [{"target": "Canvas", "call": "LoaderTarget.Plya"}]}]}]}]}]})",
       "scenes/BadOp.scene: Canvas/Panel/Play: LoaderButton.onClick[0]: LoaderTarget has no operation Plya"},
      {"BadArg",
       R"({"objects": [{"name": "M", "components": [{"type": "LoaderTarget"}]},
                       {"name": "A", "components": [{"type": "LoaderButton", "onClick": [
                         {"target": "M", "call": "LoaderTarget.SetLevel", "arg": "three"}]}]}]})",
       "scenes/BadArg.scene: A: LoaderButton.onClick[0]: LoaderTarget.SetLevel takes an integer, not \"three\""},
      {"ArgForNoArg",
       R"({"objects": [{"name": "M", "components": [{"type": "LoaderTarget"}, {"type": "LoaderButton", "onClick": [
            {"target": "M", "call": "LoaderTarget.Ping", "arg": 1}]}]}]})",
       "scenes/ArgForNoArg.scene: M: LoaderButton.onClick[0]: LoaderTarget.Ping takes no argument"},
      {"TargetWithoutClass",
       R"({"objects": [{"name": "M", "components": [{"type": "LoaderTarget"}]},
                       {"name": "A", "components": [{"type": "LoaderButton", "onClick": [
                         {"target": "M", "call": "LoaderTarget.Ping"}, {"target": "A", "call": "LoaderTarget.Ping"}]}]}]})",
       "scenes/TargetWithoutClass.scene: A: LoaderButton.onClick[1]: the target object has no LoaderTarget ('A')"},
      {"BadPath", R"({"objects": [{"name": "A", "components": [{"type": "LoaderButton", "graphic": "A/Nope"}]}]})",
       "scenes/BadPath.scene: A: LoaderButton.graphic: no object at this path ('A/Nope')"},
      {"MissingTemplate",
       R"({"objects": [{"name": "Menu", "children": [{"template": "Loader/Nope", "name": "Btn"}]}]})",
       "scenes/MissingTemplate.scene: Menu/Btn: template: template 'Loader/Nope' could not be loaded"},
      {"MissingTemplateFile", R"({"objects": [{"template": "Loader/Nope"}]})",
       "resources/Loader/Nope.prefab: no such template file"},
      {"Cycle", R"({"objects": [{"template": "Loader/CycleA", "name": "Loop"}]})",
       "resources/Loader/CycleA.prefab: template: template cycle: Loader/CycleA -> Loader/CycleB -> Loader/CycleA"},
      {"BrokenJson", "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}",
       "scenes/BrokenJson.scene: not valid JSON: parse error at line 3, column 18"},
      {"SplitNumber", "{\"objects\": [{\"name\": \"A\", /* two numbers without a comma */ \"position\": [1 2]}]}",
       "scenes/SplitNumber.scene: not valid JSON: parse error at line 1, column 77"},
      {"TooDeep", R"({"objects": [{"name": "A", "tag": )" + std::string(300, '[') + std::string(300, ']') + "}]}",
       "scenes/TooDeep.scene: lists and objects nested more than 256 deep"},
      {"HugeRepeat", R"({"objects": [{"repeat": {"var": "i", "count": 10001}, "name": "L{i}"}]})",
       "scenes/HugeRepeat.scene: L{i}: repeat: repeat count 10001 is over 10000"},
      {"UnknownVariable", R"({"objects": [{"repeat": {"var": "i", "count": 2}, "name": "L{j}"}]})",
       "scenes/UnknownVariable.scene: L{j}: name: unknown variable 'j' in {j}"},
      {"BadOverridePath",
       R"({"objects": [{"template": "Loader/Button", "name": "B", "overrides": {"Nope": {"active": false}}}]})",
       "scenes/BadOverridePath.scene: B: overrides[\"Nope\"]: no object at this path inside the instance"},
      {"BadOverrideValue",
       R"({"objects": [{"template": "Loader/Button", "name": "B", "overrides": {"Label": {"LoaderLabel.color": "red"}}}]})",
       "scenes/BadOverrideValue.scene: B/Label: LoaderLabel.color: expected #rrggbb or #rrggbbaa"},
      {"OverrideMissingComponent",
       R"({"objects": [{"template": "Loader/Button", "name": "B", "overrides": {"Label": {"LoaderProbe.count": 1}}}]})",
       "scenes/OverrideMissingComponent.scene: B/Label: LoaderProbe.count: this object has no LoaderProbe"},
      {"TypoKey", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
       "scenes/TypoKey.scene: A: unknown key 'postion'"},
      {"NoName", R"({"objects": [{"tag": "T"}]})", "scenes/NoName.scene: objects[0]: name: an object needs a \"name\""},
      {"MissingSound", R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "clip": "nope"}]}]})",
       "scenes/MissingSound.scene: A: LoaderProbe.clip: no sound named 'nope'"},
      // A mistake inside a repeat inside a repeat: listed a thousand times, not a hundred million.
      {"RepeatedMistake",
       R"({"objects": [{"repeat": {"var": "i", "count": 10000}, "name": "R{i}",
                        "children": [{"repeat": {"var": "j", "count": 10000}, "tag": "T"}]}]})",
       "scenes/RepeatedMistake.scene: more than 1000 problems; the rest are not listed"},
      // Reported once, then skipped quietly: the tries still stop at the limit.
      {"RepeatedMissingTemplate",
       R"({"objects": [{"repeat": {"var": "i", "count": 10000}, "name": "R{i}",
                        "children": [{"repeat": {"var": "j", "count": 10000}, "template": "Loader/Nope"}]}]})",
       "more than 100000 entries in one file (repeats multiply)"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.scene);
    WriteScene(c.scene, c.text);
    // Taken anew for each case, as the counter runs on across cases and tests.
    const int awakes = LoaderProbe::awakes;
    Roots roots;
    std::vector<LoadError> errors;
    EXPECT_FALSE(BuildScene(c.scene, roots, errors));
    // Holds even where other objects in the file are fine, such as M in BadArg: a refused file
    // hands out nothing at all.
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << "errors were:\n" << Joined(errors);
    EXPECT_EQ(LoaderProbe::awakes, awakes);  // nothing built runs a hook
  }
}

TEST_F(SceneLoaderTest, AMissingPictureDoesNotStopTheSceneAndIsReportedOnce) {
  // A and the three B objects want the missing picture, four uses in all, and C wants one that
  // exists. Together they make the five roots checked below.
  WriteScene("MissingPicture", R"({"objects": [
      {"name": "A", "components": [{"type": "LoaderProbe", "picture": "nope"}]},
      {"repeat": {"var": "i", "count": 3}, "name": "B{i}", "components": [{"type": "LoaderProbe", "picture": "nope"}]},
      {"name": "C", "components": [{"type": "LoaderProbe", "picture": "logo"}]}]})");
  // Taking the lines also empties the log, so what is read after the build comes from the build
  // alone.
  Log::TakeLines();
  Roots roots;
  std::vector<LoadError> errors;
  ASSERT_TRUE(BuildScene("MissingPicture", roots, errors)) << Joined(errors);
  ASSERT_EQ(roots.size(), 5u);
  EXPECT_EQ(roots[0]->GetComponent<LoaderProbe>()->picture.name, "nope") << "the name stays: a later root may have it";
  int reports = 0;
  for (const std::string& line : Log::TakeLines()) {
    // Other lines may be logged as well; only those about this picture are counted.
    if (line.find("picture 'nope' not found") == std::string::npos) continue;
    ++reports;
    EXPECT_NE(line.find("wanted by scenes/MissingPicture.scene: A: LoaderProbe.picture"), std::string::npos) << line;
  }
  EXPECT_EQ(reports, 1) << "one line for the picture, not one per use";
  // Asks for the same report again directly. The loop above has already emptied the log, so any
  // line found now would be a second report.
  Resources::ReportMissingPicture("nope", "");
  EXPECT_TRUE(Log::TakeLines().empty()) << "the painter adds none for a picture already reported";
}

TEST_F(SceneLoaderTest, ARefusedLoadLeavesTheCurrentSceneAsItWas) {
  Scene* menu = LoadMenu();
  ASSERT_NE(menu, nullptr);
  // A handle turns false when its object is destroyed, so the check after the frame can ask
  // whether the object survived without following a stale pointer.
  Handle<GameObject> manager(menu->FindPath("Manager"));
  int loads = 0;
  SceneManager::Get().AddSceneLoaded([&](Scene&) { ++loads; });
  // The good object comes before the bad one and carries a probe, so a loader that placed objects
  // as it read them would be caught by the awake count and by Find("Fine").
  WriteScene("LoaderBroken", R"({"objects": [
      {"name": "Fine", "components": [{"type": "LoaderProbe"}]},
      {"name": "Bad", "components": [{"type": "LoaderLabel", "colr": [1, 0, 0]}]}]})");
  const int awakes = LoaderProbe::awakes;
  Log::TakeLines();

  // The request itself succeeds, because the file's contents are refused only when the frame
  // carries out the load. After that the log is where the reason is found.
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderBroken"));
  Frame();

  EXPECT_EQ(SceneManager::Get().activeScene(), menu);
  EXPECT_EQ(SceneManager::Get().loadedScenes().size(), 1u);
  EXPECT_TRUE(manager);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(LoaderProbe::awakes, awakes);
  EXPECT_EQ(SceneManager::Get().Find("Fine"), nullptr);
  bool named = false;
  for (auto& line : Log::TakeLines())
    named = named || line.find("scenes/LoaderBroken.scene: Bad: LoaderLabel.colr: LoaderLabel has no field 'colr'") !=
                         std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(SceneLoaderTest, AFileIsBuiltDetachedAndItsRootsWakeOnlyOnceAllArePlaced) {
  const int awakes = LoaderProbe::awakes;
  Roots roots;
  std::vector<LoadError> errors;
  ASSERT_TRUE(BuildScene("LoaderOther", roots, errors)) << Joined(errors);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(LoaderProbe::awakes, awakes);  // built, fields set, references resolved: no hook yet
  // The first root refers to an object in the second, so references can be resolved only after
  // every root has been built.
  EXPECT_EQ(roots[0]->GetComponent<LoaderProbe>()->other.get(), roots[1]->Find("Inner"));
  EXPECT_EQ(roots[0]->GetComponent<LoaderProbe>()->count, 12);
  // These roots are owned by the vector and not by a scene, so clearing it destroys this copy
  // before the same file is loaded for real.
  roots.clear();

  Scene* s = SceneManager::Get().LoadSceneNow("LoaderOther");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->buildIndex, 3);
  auto* probe = s->FindPath("Watcher")->GetComponent<LoaderProbe>();
  // Exactly one more than at the start of the test: the detached build added none and the real
  // load woke its single probe once.
  EXPECT_EQ(LoaderProbe::awakes, awakes + 1);
  EXPECT_TRUE(probe->sawLateRootInAwake);  // the first root's Awake finds an object of the second
}

TEST_F(SceneLoaderTest, PicturesSoundsAndTemplatesAreFoundUnderTheAssetsRoot) {
  Scene* s = SceneManager::Get().LoadSceneNow("LoaderAssets");
  ASSERT_NE(s, nullptr);
  GameObject* probeObj = s->FindPath("Probe");
  auto* probe = probeObj->GetComponent<LoaderProbe>();
  EXPECT_EQ(probe->picture.name, "logo");
  EXPECT_DOUBLE_EQ(probe->clip.length, 0.25);  // the recipe's "seconds"
  EXPECT_DOUBLE_EQ(probe->beep.length, 0.5);   // 8000 bytes at 16000 bytes a second
  // The same pointer, not an equal copy: a template is loaded once and its prototype is shared by
  // the fields and callers that name it.
  EXPECT_EQ(probe->spawn.proto, Resources::LoadTemplate("Loader/Button"));

  // Instantiating makes a separate copy under the given parent and wakes it before returning, with
  // its references already pointing into the copy.
  GameObject* copy = Resources::Instantiate("Loader/Button", probeObj);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, probe->spawn.proto);
  EXPECT_EQ(copy->parent(), probeObj);
  EXPECT_TRUE(copy->GetComponent<LoaderTarget>()->isAwake());
  EXPECT_EQ(copy->GetComponent<LoaderButton>()->graphic.get(), copy->Find("Label"));
  // An unknown template gives null here, so callers have to check the result.
  EXPECT_EQ(Resources::Instantiate("Loader/Nope", probeObj), nullptr);

  auto text = Resources::LoadText("LoaderData/levels");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("<level goal=\"100\"/>"), std::string::npos);
  EXPECT_FALSE(Resources::LoadText("LoaderData/none").has_value());
  // Names from outside never leave the assets root.
  EXPECT_FALSE(Resources::LoadText("../scenes/LoaderMenu").has_value());
  EXPECT_FALSE(Resources::PictureExists("../art/logo"));
  // A name that leaves the root is refused by the call itself, unlike a file with bad contents,
  // which is accepted and fails at the end of the frame.
  EXPECT_FALSE(SceneManager::Get().LoadScene("../scenes/LoaderMenu"));
  EXPECT_FALSE(Resources::SoundLength("nope").has_value());
}

TEST_F(SceneLoaderTest, LoadSceneTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
  Scene* menu = LoadMenu();
  ASSERT_NE(menu, nullptr);
  GameObject* manager = menu->FindPath("Manager");
  // Moves the manager to the persistent scene, which a single-scene load does not clear. Play is
  // left behind for contrast, with a handle to show when it goes.
  SceneManager::Get().DontDestroyOnLoad(manager);
  Handle<GameObject> play(menu->FindPath("Canvas/Play"));
  std::vector<std::string> loaded;
  // Added after the menu was loaded, so the list holds only the loads asked for from here on.
  SceneManager::Get().AddSceneLoaded([&](Scene& sc) { loaded.push_back(sc.name()); });

  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderOther"));
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderMenu");  // not before the frame ends
  EXPECT_TRUE(play);
  Frame();
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderOther");
  EXPECT_FALSE(play);
  // The same object, not a new one with the same name: LoaderOther replaced the scene around it.
  EXPECT_EQ(SceneManager::Get().Find("Manager"), manager);
  EXPECT_EQ(manager->scene(), &SceneManager::Get().persistentScene());
  EXPECT_EQ(loaded, std::vector<std::string>{"LoaderOther"});

  // A frame with nothing pending. Had the finished request stayed queued, LoaderOther would be in
  // the list twice.
  Frame();
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderMenu"));
  Frame();
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoaderOther", "LoaderMenu"}));
  // Two objects are now called Manager, the survivor and the one the reloaded menu brought. The
  // inclusive lookup prefers the active scene's, and the survivor is still found through the
  // persistent scene.
  EXPECT_EQ(SceneManager::Get().FindPathInclusive("Manager"), SceneManager::Get().activeScene()->FindPath("Manager"));
  EXPECT_EQ(SceneManager::Get().persistentScene().FindPath("Manager"), manager);
}

TEST_F(SceneLoaderTest, OfTwoSingleSceneLoadsInOneFrameOnlyTheNewestIsBuilt) {
  ASSERT_NE(LoadMenu(), nullptr);
  std::vector<std::string> loaded;
  SceneManager::Get().AddSceneLoaded([&](Scene& sc) { loaded.push_back(sc.name()); });
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderOther"));
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderMenu"));
  Frame();
  // The replaced request is dropped before it is built, so it does not reach the loaded callback
  // either.
  EXPECT_EQ(loaded, std::vector<std::string>{"LoaderMenu"});
  // An additive load after it is still built, on top.
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderMenu"));
  // The second argument makes the load additive: it does not cancel the pending single load, but
  // is built after it and leaves the menu active. The first LoaderMenu in the list below is from
  // the earlier frame.
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderOther", true));
  Frame();
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoaderMenu", "LoaderMenu", "LoaderOther"}));
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderMenu");
}

TEST_F(SceneLoaderTest, ALoadAskedForLaterWinsOverABackgroundLoadStillParsingAndOverATicketTakenBefore) {
  ASSERT_NE(LoadMenu(), nullptr);
  std::vector<std::string> loaded;
  SceneManager::Get().AddSceneLoaded([&](Scene& sc) { loaded.push_back(sc.name()); });
  // Started first and still being parsed when the next request comes in, so the order of asking
  // decides and not the order of finishing.
  auto slow = SceneManager::Get().LoadSceneAsync("LoaderOther");
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderMenu"));
  EXPECT_TRUE(slow->isDone()) << "dropped at once";
  // Being overtaken is not an error: the operation ends as done but not failed, so code waiting on
  // isDone() is not left hanging.
  EXPECT_FALSE(slow->failed());
  // Gives the background parse time to finish. If its result were still used, LoaderOther would
  // turn up in the list during these frames.
  for (int frame = 0; frame < 50; ++frame) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(loaded, std::vector<std::string>{"LoaderMenu"});

  // A loading bar's load dates from the bar's start: a load asked for meanwhile wins over it.
  const uint64_t bar = SceneManager::Get().TakeLoadTicket();
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderOther"));
  Frame();
  // Requests made inside the callback count as asked for when the ticket was taken. LoaderOther
  // was asked for after that, so this one is older and is dropped, although it is made last.
  SceneManager::Get().LoadAsOf(bar, [] { SceneManager::Get().LoadScene("LoaderMenu"); });
  Frame();
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderOther");
  // With nothing asked for meanwhile it loads; a bar begun while a load is pending is overtaken by it.
  const uint64_t quiet = SceneManager::Get().TakeLoadTicket();
  // The same call with a ticket that no load has followed, so it goes through.
  SceneManager::Get().LoadAsOf(quiet, [] { SceneManager::Get().LoadScene("LoaderMenu"); });
  Frame();
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderMenu");
  ASSERT_TRUE(SceneManager::Get().LoadScene("LoaderOther"));
  // Taken after the request but before the frame that carries it out. A ticket taken while a load
  // is pending is still overtaken by that load, so being newer than the request is not enough.
  const uint64_t leaving = SceneManager::Get().TakeLoadTicket();
  Frame();
  SceneManager::Get().LoadAsOf(leaving, [] { SceneManager::Get().LoadScene("LoaderMenu"); });
  Frame();
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderOther");
  // Four loads were built: the first menu request, LoaderOther, the menu under the quiet ticket,
  // and LoaderOther again. The two overtaken menu requests left no entry.
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoaderMenu", "LoaderOther", "LoaderMenu", "LoaderOther"}));
}

TEST_F(SceneLoaderTest, ABackgroundLoadReportsProgressFromZeroToOne) {
  ASSERT_NE(LoadMenu(), nullptr);
  auto op = SceneManager::Get().LoadSceneAsync("LoaderOther");
  // Read before any frame has run, when the load cannot yet have been put in place, so it must be
  // below 1.
  float last = op->progress();
  EXPECT_GE(last, 0.0f);
  EXPECT_LT(last, 1.0f);
  EXPECT_FALSE(op->isDone());
  // The limit on frames makes a load that never finishes fail at the assertion below instead of
  // hanging the test; the short sleep leaves time for the background work.
  for (int frame = 0; frame < 2000 && !op->isDone(); ++frame) {
    Frame();
    // Compared with the previous frame's value, so progress may stand still but never fall back.
    EXPECT_GE(op->progress(), last);
    EXPECT_LE(op->progress(), 1.0f);
    last = op->progress();
    if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderOther");

  // The file is valid JSON with an unknown component, so it is refused for its contents and not
  // for its syntax.
  WriteScene("LoaderBrokenAsync", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  auto bad = SceneManager::Get().LoadSceneAsync("LoaderBrokenAsync");
  for (int frame = 0; frame < 2000 && !bad->isDone(); ++frame) {
    Frame();
    if (!bad->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(bad->isDone());
  // Unlike an overtaken load, a refused one is marked as failed, and the scene loaded before it
  // stays active.
  EXPECT_TRUE(bad->failed());
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "LoaderOther");
}

}  // namespace
}  // namespace velmo

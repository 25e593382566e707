// Bindings as buttons, sliders and animation events use them: each argument kind reaches the
// operation, a slider's value stands in for a missing argument, and a target that is gone fails
// with a log line instead of a crash.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Invokes bindings read from a scene fixture and checks what arrives at their target. The bindings
// sit in the list held by BindCaller and name operations of BindProbe, which records each call in
// plain members. Both classes have to be registered before the scene is loaded, so SetUp
// registers, loads and then keeps pointers to the probe and the list. Tests pick bindings by
// index, so their order in the fixture matters: 0 is Ping, 2 is SetVolume with 0.5 and 5 is Show.
class BindProbe : public Behaviour {
  VELMO_CLASS(BindProbe)
 public:
  int pings = 0;
  int level = 0;
  float volume = 0;
  std::string word;
  bool flag = false;
  GameObject* shown = nullptr;
  int shows = 0;
  void Ping() { ++pings; }
  void SetLevel(int n) { level = n; }
  void SetVolume(float v) { volume = v; }
  void Say(std::string s) { word = std::move(s); }
  void Toggle(bool b) { flag = b; }
  void Show(GameObject* g) {
    shown = g;
    ++shows;
  }
};

class BindCaller : public Component {
  VELMO_CLASS(BindCaller)
 public:
  std::vector<Binding> calls;
};

// SetUp calls this before every test, but the registry outlives them, so the static flag lets the
// classes be added only once per process.
void RegisterBindingTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // The strings given here are the names a binding uses after the dot, as in BindProbe.SetLevel,
  // so renaming one means changing the fixtures too.
  Registry::Get()
      .Add<BindProbe>()
      .op("Ping", &BindProbe::Ping)
      .op("SetLevel", &BindProbe::SetLevel)
      .op("SetVolume", &BindProbe::SetVolume)
      .op("Say", &BindProbe::Say)
      .op("Toggle", &BindProbe::Toggle)
      .op("Show", &BindProbe::Show);
  Registry::Get().Add<BindCaller>().field("calls", &BindCaller::calls);
}

class BindingTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RegisterBindingTestClasses();
    RuntimeTest::SetUp();
    scene_ = SceneManager::Get().LoadSceneNow("LoaderBindings");
    ASSERT_NE(scene_, nullptr);
    probe_ = scene_->FindPath("Target")->GetComponent<BindProbe>();
    calls_ = &scene_->FindPath("Caller")->GetComponent<BindCaller>()->calls;
    // Drops whatever loading the scene logged, so that Logged finds only lines caused by the test
    // itself.
    Log::TakeLines();
  }
  // Searching also empties the log, even when the match is found early, so a second call sees only
  // lines written since the first.
  static bool Logged(const std::string& part) {
    for (auto& line : Log::TakeLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // A member is constructed before SetUp runs, so the assets root already points at the fixtures
  // when the scene is loaded.
  test::AssetsRoot fixtures_{VELMO_FIXTURES};
  Scene* scene_ = nullptr;
  BindProbe* probe_ = nullptr;
  std::vector<Binding>* calls_ = nullptr;
};

TEST_F(BindingTest, EachArgumentKindReachesTheOperation) {
  ASSERT_EQ(calls_->size(), 6u);
  struct Row {
    const char* text;
    std::function<bool(const BindProbe&)> seen;
  };
  GameObject* child = scene_->FindPath("Target/Child");
  // Rows stand in the same order as the bindings in the fixture, since the loop pairs them by
  // index.
  const Row rows[] = {
      {"BindProbe.Ping", [](const BindProbe& p) { return p.pings == 1; }},
      {"BindProbe.SetLevel(3)", [](const BindProbe& p) { return p.level == 3; }},
      {"BindProbe.SetVolume(0.5)", [](const BindProbe& p) { return p.volume == 0.5f; }},
      {"BindProbe.Say(\"hello\")", [](const BindProbe& p) { return p.word == "hello"; }},
      {"BindProbe.Toggle(true)", [](const BindProbe& p) { return p.flag; }},
      {"BindProbe.Show(Target/Child)", [child](const BindProbe& p) { return p.shown == child && p.shows == 1; }},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(rows[i].text);
    const Binding& b = (*calls_)[i];
    EXPECT_EQ(b.Text(), rows[i].text);
    // The effect must be absent first, otherwise a leftover or default value could pass for the
    // result of this Invoke.
    EXPECT_FALSE(rows[i].seen(*probe_));
    EXPECT_TRUE(b.Invoke());
    EXPECT_TRUE(rows[i].seen(*probe_));
  }
}

TEST_F(BindingTest, ASliderPassesItsValueOnlyWhenTheBindingHasNoArgumentOfItsOwn) {
  const Binding& slider = scene_->FindPath("Slider")->GetComponent<BindCaller>()->calls.at(0);
  EXPECT_EQ(slider.Text(), "BindProbe.SetVolume");
  ArgValue value;
  value.kind = ArgKind::Float;
  value.f = 0.75f;
  EXPECT_TRUE(slider.Invoke(value));
  EXPECT_FLOAT_EQ(probe_->volume, 0.75f);

  EXPECT_TRUE((*calls_)[2].Invoke(value));  // fixed 0.5 wins over the slider's value
  EXPECT_FLOAT_EQ(probe_->volume, 0.5f);

  EXPECT_FALSE(slider.Invoke());  // no value at all: logged, not called with a made-up one
  EXPECT_FLOAT_EQ(probe_->volume, 0.5f);
  EXPECT_TRUE(Logged("BindProbe.SetVolume"));
}

TEST_F(BindingTest, AGoneTargetOrArgumentFailsWithALogLine) {
  Runtime::Destroy(scene_->FindPath("Target/Child"));
  // Destroy only marks the object. The frame has to end before the binding can find its argument
  // gone.
  Frame();
  EXPECT_TRUE((*calls_)[5].Invoke());  // called with no object, as a binding with none would be
  EXPECT_EQ(probe_->shown, nullptr);
  // shown was null from the start, so only the counter proves that Show was really called.
  EXPECT_EQ(probe_->shows, 1);
  EXPECT_TRUE(Logged("its object argument is gone"));

  Runtime::Destroy(scene_->FindPath("Target"));
  Frame();
  // The probe went with its object, so probe_ must not be read here; the return value and the log
  // are all that is left to check.
  EXPECT_FALSE((*calls_)[0].Invoke());
  EXPECT_TRUE(Logged("binding BindProbe.Ping: its target object is gone"));
}

TEST_F(BindingTest, ABindingIsWrittenBackAsItWasRead) {
  EXPECT_EQ(FieldTraits<Binding>::Write((*calls_)[1]),
            Json::parse(R"({"target": "Target", "call": "BindProbe.SetLevel", "arg": 3})"));
  EXPECT_EQ(FieldTraits<Binding>::Write((*calls_)[5]),
            Json::parse(R"({"target": "Target", "call": "BindProbe.Show", "arg": "Target/Child"})"));
  // A binding without an argument is written without an arg key, not with an empty one.
  EXPECT_EQ(FieldTraits<Binding>::Write((*calls_)[0]),
            Json::parse(R"({"target": "Target", "call": "BindProbe.Ping"})"));
}

TEST_F(BindingTest, ACopiedTemplateCallsItsOwnCopy) {
  GameObject* a = Resources::Instantiate("Loader/BindPair");
  GameObject* b = Resources::Instantiate("Loader/BindPair");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const auto& calls = a->Find("Caller")->GetComponent<BindCaller>()->calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].Invoke());
  EXPECT_TRUE(calls[1].Invoke());
  EXPECT_EQ(a->GetComponent<BindProbe>()->pings, 1);
  // The object argument has to be remapped as well as the target: it is the Caller inside this
  // copy, not the one in the template or in the other copy.
  EXPECT_EQ(a->GetComponent<BindProbe>()->shown, a->Find("Caller"));
  EXPECT_EQ(b->GetComponent<BindProbe>()->pings, 0);
  EXPECT_EQ(Resources::LoadTemplate("Loader/BindPair")->GetComponent<BindProbe>()->pings, 0);
}

}  // namespace
}  // namespace velmo

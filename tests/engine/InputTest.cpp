// Input as behaviours read it inside a frame: keys by name, this-frame flags that last one frame, and
// touches with their phases (the first touch also shows as the left mouse button).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Notes, in every Update, what a game behaviour would see.
class InputTestReader : public Behaviour {
  VELMO_CLASS(InputTestReader)
 public:
  static inline std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetKeyDown("p")) s += "Pdown ";
    if (Input::GetKey("P")) s += "Pheld ";
    if (Input::GetKeyUp("P")) s += "Pup ";
    if (Input::BackKeyDown()) s += "backdown ";
    if (Input::BackKeyUp()) s += "backup ";
    if (Input::GetMouseButtonDown(0)) s += "mdown ";
    if (Input::GetMouseButton(0)) s += "mheld ";
    if (Input::GetMouseButtonUp(0)) s += "mup ";
    for (int i = 0; i < Input::touchCount(); ++i) {
      static const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
      s += std::string("t:") + kPhase[static_cast<int>(Input::GetTouch(i).phase)] + " ";
    }
    if (!s.empty()) s.pop_back();
    seen.push_back(s);
  }
};

class InputTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    Input::Install();  // so the runtime reset below clears input left by other tests
    RuntimeTest::SetUp();
    InputTestReader::seen.clear();
    Root("Reader")->AddComponent<InputTestReader>();
  }
  static std::string Frame() {
    RuntimeTest::Frame();
    return InputTestReader::seen.back();
  }
};

TEST_F(InputTest, KeyFlagsLastExactlyTheFrameAfterTheFeed) {
  Input::KeyDown("P");
  EXPECT_EQ(Frame(), "Pdown Pheld");
  EXPECT_EQ(Frame(), "Pheld");
  Input::KeyDown("P");  // auto-repeat of a held key is no new press
  EXPECT_EQ(Frame(), "Pheld");
  Input::KeyUp("p");
  EXPECT_EQ(Frame(), "Pup");
  EXPECT_EQ(Frame(), "");

  // Escape is the back key; down and up fed before one frame both show in it.
  Input::KeyDown("Escape");
  Input::KeyUp("escape");
  EXPECT_EQ(Frame(), "backdown backup");
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, KeyNamesAreNormalised) {
  struct Case {
    const char* given;
    const char* canonical;
  };
  const Case cases[] = {{"1", "Alpha1"}, {"alpha1", "Alpha1"}, {"p", "P"},   {"esc", "Escape"},   {"ESCAPE", "Escape"},
                        {"f11", "F11"},  {"space", "Space"},   {" R ", "R"}, {"enter", "Return"}, {"PageUp", "PageUp"}};
  for (const Case& c : cases) EXPECT_EQ(Input::CanonicalKey(c.given), c.canonical) << c.given;
  Input::KeyDown("1");
  EXPECT_TRUE(Input::GetKeyDown("Alpha1"));
  Input::KeyDown("pageup");
  EXPECT_TRUE(Input::GetKey("PageUp"));
  EXPECT_FALSE(Input::GetKey("PageDown"));
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndShowsAsTheMouse) {
  Input::PointerDown(100, 200, PointerSource::Touch);
  EXPECT_EQ(Frame(), "mdown mheld t:began");
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
  EXPECT_EQ(Frame(), "mheld t:stationary");
  Input::PointerMove(130, 180);
  EXPECT_EQ(Frame(), "mheld t:moved");
  EXPECT_EQ(Input::touchCount(), 1);
  Input::PointerUp();
  EXPECT_TRUE(Input::pointer().present) << "the release frame still knows where the finger was";
  EXPECT_EQ(Frame(), "mup t:ended");
  EXPECT_FALSE(Input::pointer().present) << "a lifted finger is no pointer on the screen";
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "out of range: a default touch, logged";

  // A mouse has no touches.
  Input::PointerDown(5, 5);
  Input::PointerMove(6, 6);
  EXPECT_EQ(Frame(), "mdown mheld");
  EXPECT_EQ(Input::touchCount(), 0);
  Input::PointerUp();
  Input::PointerUp();  // a second release is nothing
  EXPECT_EQ(Frame(), "mup");
  EXPECT_TRUE(Input::pointer().present) << "a released mouse goes on hovering";
}

TEST_F(InputTest, TheMoveDeltaOfATouchAddsUpWithinAFrame) {
  Input::PointerDown(0, 0, PointerSource::Touch);
  Frame();
  Input::PointerMove(10, 0);
  Input::PointerMove(10, 5);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 5}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
}

}  // namespace
}  // namespace velmo

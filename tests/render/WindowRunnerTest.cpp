// The windowed loop as the game sees it, run headless on SDL's offscreen video driver: Escape reaches
// the game as the back key, losing focus sends the pause event (and getting it back the resume), closing
// the window runs the quit step and ends the loop, and --screenshot draws the scene into a PNG.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/WindowRunner.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Writes down what the application-level events did, frame by frame.
class WindowProbe : public Behaviour {
  VELMO_CLASS(WindowProbe)
 public:
  static inline std::vector<std::string> log;
  static inline int frames = 0;
  void Update() override {
    ++frames;
    if (Input::BackKeyDown()) log.push_back("back");
    if (Input::GetKeyDown("P")) log.push_back("P");
  }
  void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log.push_back("quit"); }
};

class WindowRunnerTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeTest::SetUp();
    WindowProbe::log.clear();
    WindowProbe::frames = 0;
    Root("Probe")->AddComponent<WindowProbe>();
    // The events are queued before the loop starts; it reads them on its first frames.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    RuntimeTest::TearDown();
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    Push(e);
    e.type = SDL_KEYUP;
    Push(e);
  }
  static void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
  }
};

TEST_F(WindowRunnerTest, FocusLossPausesAndClosingTheWindowRunsTheQuitStep) {
  Focus(false);
  Focus(false);  // a second loss without a gain in between sends nothing
  Focus(true);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Options options;
  options.frames = 600;  // a bound in case the close were lost; the quit event ends it first
  EXPECT_EQ(RunWindow(options), 0);
  EXPECT_EQ(WindowProbe::log, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_EQ(WindowProbe::frames, 0) << "the close came in the first events: no frame ran after it";
}

TEST_F(WindowRunnerTest, EscapeIsTheBackKeyAndKeysArriveInTheFrameAfterThem) {
  Key(SDLK_ESCAPE);
  Key(SDLK_p);
  Options options;
  options.frames = 3;
  EXPECT_EQ(RunWindow(options), 0);
  EXPECT_EQ(WindowProbe::log, (std::vector<std::string>{"back", "P", "quit"}))
      << "the frame limit ends the run with the quit step too";
  EXPECT_EQ(WindowProbe::frames, 3);
}

TEST_F(WindowRunnerTest, ScreenshotRunsTheFramesAndWritesThePicture) {
  auto canvas = std::make_unique<GameObject>("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* c = Root(std::move(canvas));
  GameObject* full = Child(c, "Full");
  full->rect().anchorMin = {0, 0};
  full->rect().anchorMax = {1, 1};
  full->rect().sizeDelta = {0, 0};
  full->AddComponent<Image>()->setColor({0, 1, 0, 1});
  test::TempDir dir("shot");
  Options options;
  options.screenshot = (dir.path() / "shot.png").string();
  options.frames = 4;
  EXPECT_EQ(RunScreenshot(options), 0);
  EXPECT_EQ(WindowProbe::frames, 4);
  SDL_Surface* s = IMG_Load(options.screenshot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[540 * (argb->pitch / 4) + 960] & 0xFFFFFF, 0x00FF00u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);

  options.screenshot = (dir.path() / "missing-dir" / "x.png" / "").string();
  EXPECT_EQ(RunScreenshot(options), 1) << "a picture that cannot be written is a failure";
}

}  // namespace
}  // namespace velmo

// The video player as a picture on screen sees it: the build's sample clip decoded into the image in
// game time (a halted clock holds the picture), looping or stopping at the end, and clips that cannot
// play leaving the cover as it was.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Workers.h"
#include "engine/render/PictureStore.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"
#include "tools/clipmaker/SampleClip.h"

namespace velmo {
namespace {

namespace sc = sampleclip;

std::shared_ptr<const std::string> SampleClip() {
  static const auto bytes =
      std::make_shared<const std::string>(test::ReadFile(std::string(VELMO_BAKED_ASSETS) + "/video/AdSample.mp4"));
  return bytes;
}

class VideoPlayerTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_GT(SampleClip()->size(), 1000u) << "the build bakes video/AdSample.mp4";
  }
  void TearDown() override {
    VideoPlayer::limits = {};
    RuntimeTest::TearDown();
  }
  VideoPlayer* Player(std::shared_ptr<const std::string> clip, bool loop = false) {
    GameObject* g = Root("Cover");
    image_ = g->AddComponent<Image>();
    image_->setSprite("host:cover#1");
    VideoPlayer* p = g->AddComponent<VideoPlayer>();
    p->isLooping = loop;
    if (clip) p->setClipData(std::move(clip), "sample");
    return p;
  }
  // Frames with the game clock held, real time passing, until `done` (the worker catches up).
  static bool WaitHeld(const std::function<bool()>& done, int tries = 1500) {
    const float scale = Time::timeScale();
    Time::setTimeScale(0);
    bool ok = false;
    for (int i = 0; i < tries && !(ok = done()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    Time::setTimeScale(scale);
    return ok;
  }
  // The picture due at the player's clock: the clip time of the last frame that started by then.
  static double DueFrameTime(const VideoPlayer& p) {
    const double inClip = std::fmod(p.time(), static_cast<double>(sc::kSeconds));
    return std::floor(inClip * sc::kFps + 1e-6) / sc::kFps;
  }
  static bool ShowsDueFrame(const VideoPlayer& p) {
    return p.frameTime() >= 0 && std::abs(std::fmod(p.frameTime(), double{sc::kSeconds}) - DueFrameTime(p)) < 1e-4;
  }
  // The shown picture's colour in the band that only ever shows the clip's background.
  sc::Rgb Background(const VideoPlayer& p) const {
    const StoredPicture* s = PictureStore::Find(p.pictureName());
    if (!s) return {0, 0, 0};
    const Picture& pic = *s->picture;
    const int x = pic.width / 8, y = pic.height * sc::kBackgroundBand / sc::kHeight / 2;
    const uint8_t* px = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
    return {px[0], px[1], px[2]};
  }
  static void ExpectNear(sc::Rgb got, sc::Rgb want) {
    EXPECT_NEAR(got.r, want.r, 12);
    EXPECT_NEAR(got.g, want.g, 12);
    EXPECT_NEAR(got.b, want.b, 12);
  }
  Image* image_ = nullptr;
};

TEST_F(VideoPlayerTest, TheDuePictureShowsInGameTimeAndAHaltedClockHoldsIt) {
  VideoPlayer* p = Player(SampleClip(), true);
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(image_->sprite().name, "host:cover#1");  // nothing decoded yet

  Frames(33);  // 0.55 s: the first second is red
  ASSERT_TRUE(WaitHeld([&] { return ShowsDueFrame(*p); })) << p->frameTime() << " at " << p->time();
  EXPECT_EQ(image_->sprite().name, p->pictureName());
  ExpectNear(Background(*p), sc::kBackgrounds[0]);
  const StoredPicture* stored = PictureStore::Find(p->pictureName());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->picture->width, sc::kWidth);
  const uint64_t generation = stored->generation;
  const double clock = p->time(), shown = p->frameTime();

  // Real time goes on, the game clock does not: the same picture stays.
  WaitHeld([] { return false; }, 100);
  EXPECT_EQ(p->time(), clock);
  EXPECT_EQ(p->frameTime(), shown);
  EXPECT_EQ(PictureStore::Find(p->pictureName())->generation, generation);

  Frames(60);  // 1.55 s: green
  ASSERT_TRUE(WaitHeld([&] { return ShowsDueFrame(*p); }));
  ExpectNear(Background(*p), sc::kBackgrounds[1]);
  // Twice the time scale, twice the clip time: 1.55 + 2 x 1 s = 3.55 s, the loop's red second again.
  Time::setTimeScale(2);
  Frames(60);
  Time::setTimeScale(1);
  EXPECT_NEAR(p->time(), 3.55, 0.01);
  ASSERT_TRUE(WaitHeld([&] { return ShowsDueFrame(*p); }));
  EXPECT_GT(p->frameTime(), sc::kSeconds);  // clip time keeps counting across the loop
  ExpectNear(Background(*p), sc::kBackgrounds[0]);
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopKeepsItsLastPictureAndStopGivesTheCoverBack) {
  VideoPlayer* p = Player(SampleClip());
  p->Play();
  // Real time and game time together until the end: every picture is decoded in time at last.
  for (int i = 0; i < 1500 && p->isPlaying(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
  }
  ASSERT_FALSE(p->isPlaying());
  EXPECT_EQ(p->state(), VideoPlayer::State::Stopped);
  EXPECT_NEAR(p->frameTime(), double(sc::kFrames - 1) / sc::kFps, 1e-4);
  EXPECT_EQ(image_->sprite().name, p->pictureName());
  ExpectNear(Background(*p), sc::kBackgrounds[sc::kSeconds - 1]);
  Frames(2);
  EXPECT_EQ(Workers::Running(), 0);

  p->Stop();
  EXPECT_EQ(image_->sprite().name, "host:cover#1");
  EXPECT_EQ(PictureStore::Find(p->pictureName()), nullptr);
}

TEST_F(VideoPlayerTest, StoppingOrDeactivatingEndsTheWorkerAndFreesThePicture) {
  for (const bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "stopped");
    VideoPlayer* p = Player(SampleClip(), true);
    p->Play();
    Frames(3);
    ASSERT_TRUE(WaitHeld([&] { return p->frame() > 0; }));
    EXPECT_EQ(Workers::Running(), 1);
    const std::string name = p->pictureName();
    const int shown = p->frame();
    if (deactivate) p->go().SetActive(false);
    else p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(image_->sprite().name, "host:cover#1");
    EXPECT_EQ(PictureStore::Find(name), nullptr);
    EXPECT_TRUE(WaitHeld([] { return Workers::Running() == 0; }));
    // Nothing comes in late: the picture stays the cover.
    Frames(10);
    EXPECT_EQ(image_->sprite().name, "host:cover#1");
    EXPECT_EQ(p->frame(), shown);
  }
}

TEST_F(VideoPlayerTest, AClipThatCannotPlayLogsOneLineAndLeavesTheCover) {
  const std::string clip = *SampleClip();
  const std::string cover = test::ReadFile(std::string(VELMO_BAKED_ASSETS) + "/video/AdSample-cover.png");
  struct Case {
    const char* name;
    std::string bytes;  // "" with `asset`: plays the asset of that name
    const char* asset;
    size_t maxBytes;
    const char* why;
  } cases[] = {
      {"empty", "", nullptr, 0, "empty"},
      {"text", "not a video at all, only words", nullptr, 0, "not a clip we can read"},
      {"truncated", clip.substr(0, clip.size() / 2), nullptr, 0, "not a clip we can read"},
      {"a picture", cover, nullptr, 0, "not a clip we can read"},  // refused, though a reader exists
      {"over the cap", clip, nullptr, 4096, "larger than 4096 bytes"},
      {"missing asset", "", "NoSuchClip", 0, "no video \"NoSuchClip\""},
      {"unsafe name", "", "../video/AdSample", 0, "no clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetRuntime();
    if (c.maxBytes) VideoPlayer::limits.maxBytes = c.maxBytes;
    VideoPlayer* p = Player(c.asset ? nullptr : std::make_shared<const std::string>(c.bytes));
    if (c.asset) p->clip = c.asset;
    p->Play();
    EXPECT_TRUE(WaitHeld([&] { return !p->isPlaying() && Workers::Running() == 0; }));
    const auto lines = Log::TakeLines();
    const auto said = test::LinesWith(lines, "video player 'Cover'");
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(said[0].find(c.why), std::string::npos) << said[0];
    EXPECT_EQ(image_->sprite().name, "host:cover#1");
    EXPECT_EQ(p->frame(), 0);
    VideoPlayer::limits = {};
  }
}

TEST(VideoDecoderTest, TheSampleClipDecodesToItsRecipe) {
  VideoDecoder dec;
  std::string why;
  ASSERT_TRUE(dec.Open(SampleClip(), {}, why)) << why;
  int frames = 0;
  double t = 0, last = -1;
  for (VideoDecoder::Step s; (s = dec.Decode(t, why)) == VideoDecoder::Step::Frame; ++frames) {
    EXPECT_GT(t, last);
    last = t;
    if (frames % sc::kFps == sc::kFps / 2) {  // the middle of each second
      Picture pic;
      ASSERT_TRUE(dec.Convert(pic, why)) << why;
      ASSERT_EQ(pic.width, sc::kWidth);
      ASSERT_EQ(pic.height, sc::kHeight);
      // The background and the bun's toasted half, as the recipe drew them.
      for (auto [x, y] : {std::pair{10, 10}, std::pair{60 + (sc::kWidth - 120) * frames / (sc::kFrames - 1), sc::kHeight / 2 + 35}}) {
        const uint8_t* px = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
        const sc::Rgb want = sc::PixelAt(frames, x, y);
        EXPECT_NEAR(px[0], want.r, 12) << frames << " " << x << "," << y;
        EXPECT_NEAR(px[1], want.g, 12);
        EXPECT_NEAR(px[2], want.b, 12);
        EXPECT_EQ(px[3], 255);
      }
    }
  }
  EXPECT_EQ(frames, sc::kFrames);
  EXPECT_NEAR(last, double(sc::kFrames - 1) / sc::kFps, 1e-6);
  EXPECT_NEAR(dec.frameInterval(), 1.0 / sc::kFps, 1e-6);
  // Pictures larger than the limit are refused before any is decoded; the RGBA copy fits outSide.
  VideoDecoder small;
  EXPECT_FALSE(small.Open(SampleClip(), {size_t{1} << 20, 256, 1920}, why) &&
               small.Decode(t, why) == VideoDecoder::Step::Frame);
  VideoDecoder fitted;
  ASSERT_TRUE(fitted.Open(SampleClip(), {size_t{1} << 20, 4096, 240}, why)) << why;
  ASSERT_EQ(fitted.Decode(t, why), VideoDecoder::Step::Frame);
  Picture pic;
  ASSERT_TRUE(fitted.Convert(pic, why));
  EXPECT_EQ(pic.width, 240);
  EXPECT_EQ(pic.height, 135);
}

}  // namespace
}  // namespace velmo

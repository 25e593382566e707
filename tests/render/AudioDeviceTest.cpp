// Sound through the SDL device backend, under SDL's dummy audio driver (no sound card needed): the
// voices follow their sources — a pause at 2.5 s resumes at 2.5 s, Play restarts at 0, a looping source
// keeps sounding, mute keeps the position — and what the mixer writes is the clip itself.
// The device is held silent and the test pulls the mixer frame by frame, so it runs at its own pace.
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/ScratchAssets.h"
#include "tools/soundsynth/Synth.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

constexpr double kStep = 1.0 / 60;

class AudioDeviceTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeTest::SetUp();
    fs::create_directories(dir_ / "sounds");
    WriteTone("tone", 4.0);
    WriteTone("blip", 0.5);
    auto b = SdlAudioBackend::Open(false);
    ASSERT_NE(b, nullptr) << "the dummy audio driver opens";
    backend_ = b.get();
    Audio::Install();
    Audio::SetBackend(std::move(b));
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Audio::SetBackend(nullptr);
  }
  void WriteTone(const std::string& name, double seconds) {
    synth::Recipe r;
    std::string err;
    ASSERT_TRUE(synth::ParseRecipe(
        {{"seconds", seconds}, {"tones", {{{"wave", "saw"}, {"freq", 220}, {"attack", 0}, {"release", 0}}}}}, r, err))
        << err;
    ASSERT_TRUE(synth::WriteWav((dir_ / "sounds" / (name + ".wav")).string(), synth::Render(r), r.rate));
  }
  AudioSource* MakeSource(const std::string& clip, bool loop = false) {
    auto g = std::make_unique<GameObject>("Speaker");
    AudioSource* s = g->AddComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(AudioClips::Load(clip));
    s->setLoop(loop);
    Root(std::move(g));
    return s;
  }
  // One frame of game and the device pulling the same stretch of sound; returns the loudest sample.
  float Frame() {
    Runtime::Get().Frame(kStep);
    const int n = static_cast<int>(std::lround(kStep * backend_->rate()));
    buf_.assign(static_cast<size_t>(n) * 2, 0.0f);
    backend_->Mix(buf_.data(), n);
    float peak = 0;
    for (float v : buf_) peak = std::max(peak, std::fabs(v));
    return peak;
  }
  float Frames(int n) {
    float peak = 0;
    for (int i = 0; i < n; ++i) peak = std::max(peak, Frame());
    return peak;
  }

  test::ScratchAssets assets_{"audio"};  // the tones go to its sounds/
  fs::path dir_ = assets_.path();
  SdlAudioBackend* backend_ = nullptr;
  std::vector<float> buf_;
};

TEST_F(AudioDeviceTest, PauseAtTwoAndAHalfSecondsResumesThere) {
  AudioSource* s = MakeSource("tone");
  ASSERT_NEAR(s->clip().length, 4.0, 1e-3);
  s->Play();
  EXPECT_GT(Frames(150), 0.1f) << "it sounds";
  s->Pause();
  const double at = s->time();
  EXPECT_NEAR(at, 2.5, 2 * kStep);
  EXPECT_TRUE(backend_->Voice(*s).paused);
  EXPECT_EQ(Frames(30), 0.0f) << "silent while paused";
  EXPECT_EQ(s->time(), at);

  s->UnPause();
  const auto v = backend_->Voice(*s);
  ASSERT_TRUE(v.exists);
  EXPECT_FALSE(v.paused);
  EXPECT_NEAR(v.position, at, 1e-6) << "the voice goes on exactly where the source stopped";
  // What comes out next is the clip from that point on.
  auto clip = backend_->LoadClip("tone");
  ASSERT_NE(clip, nullptr);
  std::vector<float> out(64 * 2);
  backend_->Mix(out.data(), 64);
  const size_t from = static_cast<size_t>(std::llround(at * backend_->rate()));
  for (size_t i = 0; i < 64; ++i) ASSERT_NEAR(out[2 * i], clip->At(from + i, 0), 1e-3) << i;
  // The tone is a mono file: held as one channel of 16-bit samples, heard the same on both sides.
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->samples.size(), clip->frames());
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(out[2 * i + 1], out[2 * i]) << i;
  Frames(30);
  EXPECT_NEAR(s->time(), at + 0.5, 2 * kStep);
}

TEST_F(AudioDeviceTest, ASourcesClipIsReadBeforeItFirstPlays) {
  AudioSource* quiet = MakeSource("tone");
  AudioSource* s = MakeSource("blip");
  // Frames go by with neither playing: both clips are read on a worker thread meanwhile.
  for (int i = 0; i < 500 && !(backend_->HasClip("tone") && backend_->HasClip("blip")); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(backend_->HasClip("blip"));
  EXPECT_FALSE(quiet->isPlaying());
  // The file is gone by the time it plays: what plays is what was read ahead.
  fs::remove(dir_ / "sounds" / "blip.wav");
  s->Play();
  EXPECT_GT(Frames(5), 0.1f);
  EXPECT_TRUE(backend_->Voice(*s).exists);
}

TEST_F(AudioDeviceTest, PlayRestartsAtZeroAndAnEndedClipStops) {
  AudioSource* s = MakeSource("blip");
  s->Play();
  Frames(12);
  EXPECT_NEAR(backend_->Voice(*s).position, 0.2, 2 * kStep);
  s->Play();
  EXPECT_EQ(s->time(), 0);
  EXPECT_NEAR(backend_->Voice(*s).position, 0, 1e-9);
  Frames(40);  // past its 0.5 s
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(backend_->Voice(*s).exists);
  EXPECT_EQ(Frame(), 0.0f);
}

TEST_F(AudioDeviceTest, ALoopingSourceKeepsSoundingPastItsEnd) {
  AudioSource* s = MakeSource("blip", true);
  s->Play();
  Frames(120);  // four times its length
  EXPECT_TRUE(s->isPlaying());
  const auto v = backend_->Voice(*s);
  EXPECT_TRUE(v.exists && v.loop && !v.ended);
  EXPECT_GT(Frames(5), 0.1f);
  EXPECT_NEAR(v.position, s->time(), 0.1) << "voice and clock agree after wrapping";
}

TEST_F(AudioDeviceTest, MuteSilencesButKeepsThePositionMoving) {
  AudioSource* s = MakeSource("tone");
  s->Play();
  Frames(60);
  s->setMute(true);
  EXPECT_EQ(Frames(60), 0.0f);
  EXPECT_NEAR(s->time(), 2.0, 2 * kStep);
  EXPECT_NEAR(backend_->Voice(*s).position, 2.0, 2 * kStep);
  s->setMute(false);
  EXPECT_GT(Frames(3), 0.1f);
}

TEST_F(AudioDeviceTest, VolumesScaleWhatIsHeard) {
  AudioSource* s = MakeSource("tone", true);
  s->Play();
  const float full = Frames(10);
  s->setVolume(0.5f);
  EXPECT_NEAR(Frames(10), full * 0.5f, 0.02f);
  AudioListener::volume = 0.5f;
  EXPECT_NEAR(Frames(10), full * 0.25f, 0.02f);
}

TEST_F(AudioDeviceTest, OneShotsOverlapAndStopEndsThem) {
  AudioSource* s = MakeSource("tone");
  s->PlayOneShot(AudioClips::Load("blip"));
  s->PlayOneShot(AudioClips::Load("blip"));
  EXPECT_EQ(backend_->voiceCount(), 2u);
  EXPECT_GT(Frames(3), 0.1f);
  s->Stop();
  EXPECT_EQ(backend_->voiceCount(), 0u);
  EXPECT_EQ(Frame(), 0.0f);
}

TEST_F(AudioDeviceTest, AClipWithoutAFileKeepsTimeSilently) {
  test::WriteFile(dir_ / "sounds" / "recipe_only.sound", R"({"seconds": 1.0})");
  AudioSource* s = MakeSource("recipe_only");
  ASSERT_NEAR(s->clip().length, 1.0, 1e-9);
  s->Play();
  EXPECT_EQ(Frames(30), 0.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5, 2 * kStep);
}

}  // namespace
}  // namespace velmo

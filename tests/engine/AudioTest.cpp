// Sound sources as the sound rules see them without a device: the clock moves play positions with
// real frame time, so play, pause, resume, loop, mute and stop are all observable.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Drives audio sources through whole frames of 1/60 s and compares their state and play position
// with the time that has passed. Source puts a source with a clip of the given length on a new
// root object, a test then plays, pauses, mutes or stops it, and Run moves the clock on. Checks
// made right after a call see its immediate effect, while checks after a Run see the elapsed time
// added.
class AudioTest : public test::RuntimeTest {
 protected:
  // The clip is set after the source has joined its live object, so nothing plays until a test
  // asks for it. The one-shot test depends on that silence.
  static AudioSource* Source(double clipSeconds, bool loop = false) {
    GameObject* g = Root("Sound");
    AudioSource* s = g->AddComponent<AudioSource>();
    s->setClip({"countdown", clipSeconds});
    s->setLoop(loop);
    return s;
  }
  // Runs whole 1/60 s frames for `seconds` of real time.
  static void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(AudioTest, PauseKeepsThePositionAndASetPositionResumesThere) {
  AudioSource* s = Source(10);
  s->Play();
  Run(2.5);
  EXPECT_NEAR(s->time(), 2.5, 1e-4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->state(), AudioSource::State::Paused);
  Run(1);
  EXPECT_NEAR(s->time(), 2.5, 1e-4) << "a paused source does not move";

  // Resume as a saved position does: set the time, then play.
  const double saved = s->time();
  // The explicit position is what lets the next Play go on from 2.5 s. Without it Play would begin
  // at 0, as the pause and Play further down show.
  s->setTime(saved);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 2.5, 1e-4);
  Run(0.5);
  EXPECT_NEAR(s->time(), 3.0, 1e-4);

  s->Pause();
  s->UnPause();
  Run(0.5);
  EXPECT_NEAR(s->time(), 3.5, 1e-4) << "UnPause goes on from the kept position";

  s->Play();
  EXPECT_EQ(s->time(), 0.0) << "Play on a playing source restarts it";
  Run(0.25);
  s->Pause();
  s->Play();
  EXPECT_EQ(s->time(), 0.0) << "Play after a pause starts over unless a position was set";

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->state(), AudioSource::State::Stopped);
  EXPECT_EQ(s->time(), 0.0);
  s->Play();
  EXPECT_EQ(s->time(), 0.0) << "a stop forgets any position";
}

TEST_F(AudioTest, ClipsEndOrLoopAtTheirLength) {
  AudioSource* once = Source(1);
  AudioSource* looping = Source(1, true);
  once->Play();
  looping->Play();
  // After 90 frames the plain clip ended half a second ago and went back to 0, while the looping
  // one wrapped: 1.5 - 1 = 0.5.
  Run(1.5);
  EXPECT_FALSE(once->isPlaying()) << "a clip that does not loop stops at its end";
  EXPECT_EQ(once->time(), 0.0);
  EXPECT_TRUE(looping->isPlaying()) << "a looping clip keeps playing past its end";
  EXPECT_NEAR(looping->time(), 0.5, 1e-3);
}

TEST_F(AudioTest, MuteSilencesButThePositionMovesOn) {
  AudioSource* s = Source(10);
  s->setVolume(0.8f);
  s->Play();
  s->setMute(true);
  Run(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.0, 1e-4);
  // Mute only forces the effective volume to 0. The source keeps its own 0.8, so unmuting under a
  // global volume of 0.5 gives 0.8 * 0.5 = 0.4.
  EXPECT_EQ(s->EffectiveVolume(), 0.0f);
  s->setMute(false);
  AudioListener::volume = 0.5f;
  EXPECT_NEAR(s->EffectiveVolume(), 0.4f, 1e-6) << "the global volume scales every source";
  // Volumes above the range are clamped, so 3 reads back as 1.
  s->setVolume(3);
  EXPECT_EQ(s->volume(), 1.0f);
}

TEST_F(AudioTest, ASourceStopsWithItsObjectAndPlaysOnAwakeWhenShownAgain) {
  AudioSource* music = Source(30);
  music->setLoop(true);
  music->Play();
  Run(1);
  music->go().SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->time(), 0.0);
  music->Play();  // logged and ignored on an inactive object
  EXPECT_FALSE(music->isPlaying());
  music->go().SetActive(true);
  EXPECT_TRUE(music->isPlaying()) << "playOnAwake starts it again";
  EXPECT_EQ(music->time(), 0.0);

  AudioSource* sfx = Source(2);
  sfx->setPlayOnAwake(false);
  sfx->go().SetActive(false);
  sfx->go().SetActive(true);
  EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = Source(5);
  s->PlayOneShot({"coin", 0.5}, 0.7f);
  Run(0.25);
  s->PlayOneShot({"coin", 0.5});
  ASSERT_EQ(s->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(s->oneShots()[0].volume, 0.7f);
  EXPECT_FALSE(s->isPlaying()) << "one-shots do not start the source's own clip";
  // The clock now reaches 0.6 s: the first one-shot ended at 0.5, the second runs from 0.25 to
  // 0.75. The next Run goes to 0.85, past both.
  Run(0.35);
  EXPECT_EQ(s->oneShots().size(), 1u);
  Run(0.25);
  EXPECT_TRUE(s->oneShots().empty());
  s->PlayOneShot({"coin", 0.5});
  s->Stop();
  EXPECT_TRUE(s->oneShots().empty()) << "Stop ends the one-shots too";
}

// A source started inside a frame starts counting in the next one, so N frames later it is at N/60 s.
class AudioTestStarter : public Behaviour {
  VELMO_CLASS(AudioTestStarter)
 public:
  AudioSource* source = nullptr;
  void Update() override {
    // Play on a playing source restarts it, so without the isPlaying check every frame would put
    // the position back to 0.
    if (source && !source->isPlaying()) source->Play();
  }
};

TEST_F(AudioTest, ASourceStartedDuringAFrameCountsFromTheNext) {
  AudioSource* s = Source(10);
  s->setPlayOnAwake(false);
  s->go().AddComponent<AudioTestStarter>()->source = s;
  Frame();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  // Sixty frames after the starting one give exactly 1 s. Had the starting frame counted too, the
  // position would be about 1.017 and miss the tolerance.
  Run(1);
  EXPECT_NEAR(s->time(), 1.0, 1e-4);
}

}  // namespace
}  // namespace velmo

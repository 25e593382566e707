// The sound manager's switch rules and the settings pop-up's stored switches, on sources without a
// device (positions move with frame time).
#include "burger/menus/SoundSettings.h"

#include <functional>
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

// Each test calls Build first, since Source and Settings work on the objects it creates, and then
// runs at least one frame before checking the switches. Stored keys have to be set before Build to
// act as the state left by an earlier run.
class SoundTest : public BurgerTest {
 protected:
  // Non-owning pointers, null until Build has run; the scene owns the objects behind them once
  // AddRoot has taken the root.
  SoundManager* sm = nullptr;
  Image* soundOff = nullptr;
  Image* musicOff = nullptr;

  // Puts a source of the given length on a new child of the manager and links it through a pointer
  // to member, so one helper serves every sound slot. It dereferences sm, so Build must have run.
  AudioSource* Source(Handle<AudioSource> SoundManager::*field, double seconds, bool loop = false) {
    GameObject* g = sm->go().AddChild(std::make_unique<GameObject>("src"));
    auto* s = g->AddComponent<AudioSource>();
    // Playback may only come from the manager's own calls, otherwise the isPlaying checks would
    // prove nothing.
    s->setPlayOnAwake(false);
    s->setClip({"clip", seconds});
    s->setLoop(loop);
    sm->*field = s;
    return s;
  }
  void Build() {
    auto go = std::make_unique<GameObject>("SoundManager");
    sm = go->AddComponent<SoundManager>();
    AddRoot(std::move(go));
    auto popup = std::make_unique<GameObject>("Settings");
    popup->AddComponent<SoundSettings>();
    // img points at the fixture's own pointer, so the assignment through it fills soundOff or
    // musicOff. Both images start disabled, so one found enabled later was lit by the settings
    // code.
    for (auto [name, img] : {std::pair{"SoundOnOff", &soundOff}, std::pair{"MusicOnOff", &musicOff}}) {
      GameObject* b = popup->AddChild(std::make_unique<GameObject>(name));
      *img = b->AddComponent<Image>();
      (*img)->setEnabled(false);
    }
    AddRoot(std::move(popup));
  }
  SoundSettings* Settings() { return FindInScenes("Settings")->GetComponent<SoundSettings>(); }
};

// Both switches read 1 without a stored key, and starting up does not write that default back.
TEST_F(SoundTest, FirstRunHasBothSwitchesOnAndNothingStored) {
  Build();
  Frames(1);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_FALSE(Store::Get().HasKey("SoundOn"));
  EXPECT_FALSE(soundOff->enabled());
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_EQ(sm->go().scene(), &SceneManager::Get().persistentScene());
}

TEST_F(SoundTest, StoredSwitchesComeBackOnTheNextRunAndLightTheOffImages) {
  Store::Get().SetInt("SoundOn", 0);
  Store::Get().SetInt("MusicOn", 0);
  Build();
  Frames(1);
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(soundOff->enabled());
  EXPECT_TRUE(musicOff->enabled());
}

TEST_F(SoundTest, SoundToggleClicksOnlyOnTheWayOnAndStoresBothKeys) {
  Build();
  AudioSource* click = Source(&SoundManager::buttonClick, 1);
  Frames(1);
  Settings()->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(soundOff->enabled());
  EXPECT_EQ(Store::Get().GetInt("SoundOn", -1), 0);
  // MusicOn had no key before this click; toggling one switch writes the other's current value
  // too.
  EXPECT_EQ(Store::Get().GetInt("MusicOn", -1), 1);
  Settings()->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FALSE(soundOff->enabled());
  EXPECT_EQ(Store::Get().GetInt("SoundOn", -1), 1);
}

TEST_F(SoundTest, MusicToggleStopsTheMenuTrackAtOnceAndRestartsIt) {
  Build();
  AudioSource* menu = Source(&SoundManager::menuMusic, 100, true);
  Frames(1);
  sm->Play_MenuMusic();
  // Half a second of playback moves the position off 0, so the later check for time 0 can tell a
  // restart from a resume.
  Frames(30);
  Settings()->MusicOnOff();
  EXPECT_FALSE(menu->isPlaying()) << "stopped while the switch was still on";
  EXPECT_TRUE(musicOff->enabled());
  EXPECT_EQ(Store::Get().GetInt("MusicOn", -1), 0);
  EXPECT_EQ(Store::Get().GetInt("SoundOn", -1), 1);
  sm->Play_MenuMusic();
  EXPECT_FALSE(menu->isPlaying()) << "the music switch is off";
  Settings()->MusicOnOff();
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_NEAR(menu->time(), 0, 1e-9);
  EXPECT_FALSE(musicOff->enabled());
}

TEST_F(SoundTest, EveryOperationObeysItsSwitchAndSkipsSourcesWithoutAClip) {
  Build();
  Frames(1);
  struct Op {
    const char* name;
    Handle<AudioSource> SoundManager::*source;
    void (SoundManager::*play)();
    int* sw;
  };
  // Each row pairs a source slot and its play method with the static switch that must gate it, so
  // a method testing the wrong switch fails under its own name.
  const Op ops[] = {
      {"Play_ButtonClick", &SoundManager::buttonClick, &SoundManager::Play_ButtonClick, &SoundManager::soundOn},
      {"Play_GameplayMusic", &SoundManager::gameplayMusic, &SoundManager::Play_GameplayMusic, &SoundManager::musicOn},
      {"Play_Win", &SoundManager::Win, &SoundManager::Play_Win, &SoundManager::soundOn},
      {"Play_LockedItem", &SoundManager::LockedItem, &SoundManager::Play_LockedItem, &SoundManager::soundOn},
      {"Play_WorldChosse", &SoundManager::WorldChosse, &SoundManager::Play_WorldChosse, &SoundManager::soundOn},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    AudioSource* s = Source(op.source, 5);
    *op.sw = 0;
    std::invoke(op.play, *sm);
    EXPECT_FALSE(s->isPlaying());
    *op.sw = 1;
    std::invoke(op.play, *sm);
    EXPECT_TRUE(s->isPlaying());
    // The source is still playing from the previous step; without this stop the last check could
    // not show that the call was skipped.
    s->Stop();
    s->setClip({});
    std::invoke(op.play, *sm);
    EXPECT_FALSE(s->isPlaying()) << "a source without a clip is skipped";
  }
  sm->Stop_MenuMusic();  // no source at all: nothing happens
}

// A stop call does nothing while its switch is 0, so code that turns a switch off has to stop the
// sound first, as the music toggle does.
TEST_F(SoundTest, StopsObeyTheSwitchSoAPlayingSoundRunsOn) {
  Build();
  AudioSource* mad = Source(&SoundManager::CustomerMad, 10, true);
  AudioSource* music = Source(&SoundManager::gameplayMusic, 10, true);
  Frames(1);
  sm->Play_CustomerMad();
  sm->Play_GameplayMusic();
  SoundManager::soundOn = 0;
  SoundManager::musicOn = 0;
  sm->Stop_CustomerMad();
  sm->Stop_GameplayMusic();
  EXPECT_TRUE(mad->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  SoundManager::soundOn = 1;
  sm->Stop_CustomerMad();
  EXPECT_FALSE(mad->isPlaying());
}

// 60 frames make 1 s, so one uninterrupted start leaves the position near 1.0. Restarting on each
// call would hold it near 0.
TEST_F(SoundTest, CustomerMadCalledEveryFrameStartsOnceAndRuns) {
  Build();
  AudioSource* mad = Source(&SoundManager::CustomerMad, 10);
  Frames(1);
  for (int i = 0; i < 60; ++i) {
    sm->Play_CustomerMad();
    Frames(1);
  }
  EXPECT_NEAR(mad->time(), 1.0, 0.05);
}

TEST_F(SoundTest, CountdownPausesResumesWhereItWasAndRestartsFromZero) {
  Build();
  AudioSource* cd = Source(&SoundManager::TimeCountDown, 10);
  Frames(1);
  sm->Pause_TimeCountDown();
  EXPECT_EQ(SoundManager::resumeCountdownTime, 0) << "not playing: nothing kept";
  sm->Resume_TimeCountDown();
  EXPECT_FALSE(cd->isPlaying()) << "nothing to resume";

  sm->Play_TimeCountDown();
  Frames(150);                // 2.5 s
  SoundManager::soundOn = 0;  // pause and resume test no switch
  sm->Pause_TimeCountDown();
  EXPECT_NEAR(SoundManager::resumeCountdownTime, 2.5, 0.02);
  // Another second passes while paused; the position must still come back as 2.5, not 3.5.
  Frames(60);
  sm->Resume_TimeCountDown();
  EXPECT_TRUE(cd->isPlaying());
  EXPECT_NEAR(cd->time(), 2.5, 0.02);
  // Resuming uses up the kept position: 0 means there is nothing to resume.
  EXPECT_EQ(SoundManager::resumeCountdownTime, 0);
  SoundManager::soundOn = 1;
  Frames(30);
  sm->Play_TimeCountDown();
  EXPECT_NEAR(cd->time(), 0, 1e-9) << "playing again restarts from 0";
}

TEST_F(SoundTest, FadeOutLowersByStepPerFrameThenStopsAndRestoresTheVolume) {
  Build();
  AudioSource* music = Source(&SoundManager::menuMusic, 100, true);
  music->setVolume(0.8f);
  Frames(1);
  sm->Play_MenuMusic();
  // The first step runs inside StartCoroutine, before any frame: 0.8 - 0.25 = 0.55. Two frames
  // later it is 0.05, and the third gives 0 rather than -0.2. Stopping and restoring 0.8 take one
  // more frame, so the source is silent before it stops.
  const uint64_t id = sm->StartCoroutine(SoundManager::FadeOut(music, 0.25f));
  EXPECT_FLOAT_EQ(music->volume(), 0.55f);
  Frames(2);
  EXPECT_NEAR(music->volume(), 0.05f, 1e-6);
  EXPECT_TRUE(music->isPlaying());
  Frames(1);
  EXPECT_EQ(music->volume(), 0.f);
  Frames(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FALSE(Scheduler::Get().IsRunning(id));

  sm->Play_MenuMusic();
  // A step of 0 would never lower the volume, so the fade logs that and leaves the track playing
  // at 0.8.
  sm->StartCoroutine(SoundManager::FadeOut(music, 0));
  Frames(5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_TRUE(Logged("never reaches silence"));
}

}  // namespace
}  // namespace velmo::burgertest

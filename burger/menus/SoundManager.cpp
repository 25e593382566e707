/*
 * Plays, stops, pauses and fades the burger game's sounds through one shared manager object.
 * Callers reach it through Instance, which remembers the manager in a class-wide handle and
 * searches the loaded scenes again when that handle is empty. The play, stop, pause and resume
 * operations go through Usable, which turns a source handle into a pointer or refuses, so the rule
 * for acting on a source sits in one place. The switches and the paused countdown position are
 * class-wide and outlive a manager object; Start fills the switches from the store. FadeOut stands
 * apart: it runs as a coroutine over many frames and asks no switch.
 */
#include "burger/menus/SoundManager.h"

#include <algorithm>

#include "burger/BurgerKeys.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/audio/AudioSource.h"

namespace velmo {

void SoundManager::Describe(ClassBuilder<SoundManager>& c) {
  c.VELMO_FIELD(buttonClick)
      .VELMO_FIELD(menuMusic)
      .VELMO_FIELD(gameplayMusic)
      .VELMO_FIELD(Ingredient)
      .VELMO_FIELD(WrongIngredient)
      .VELMO_FIELD(SideFood)
      .VELMO_FIELD(CustomerArrival)
      .VELMO_FIELD(CustomerMadDeparting)
      .VELMO_FIELD(CustomerMad)
      .VELMO_FIELD(CustomerHappyDeparting)
      .VELMO_FIELD(UnlockNewItem)
      .VELMO_FIELD(Coins)
      .VELMO_FIELD(NoMoney)
      .VELMO_FIELD(PowerUp)
      .VELMO_FIELD(Boost)
      .VELMO_FIELD(Win)
      .VELMO_FIELD(Lose)
      .VELMO_FIELD(TimeCountDown)
      .VELMO_FIELD(TipsCollect)
      .VELMO_FIELD(SpecialOffer)
      .VELMO_FIELD(WorldChosse)
      .VELMO_FIELD(LoadingArrival)
      .VELMO_FIELD(LoadingDeparting)
      .VELMO_FIELD(LockedItem)
      .VELMO_STATIC(soundOn)
      .VELMO_STATIC(musicOn)
      .VELMO_STATIC(resumeCountdownTime)
      .VELMO_STATIC(instance)
      .VELMO_OP(Play_ButtonClick)
      .VELMO_OP(Play_MenuMusic)
      .VELMO_OP(Stop_MenuMusic)
      .VELMO_OP(Play_GameplayMusic)
      .VELMO_OP(Stop_GameplayMusic)
      .VELMO_OP(Play_Ingredient)
      .VELMO_OP(Play_WrongIngredient)
      .VELMO_OP(Play_SideFood)
      .VELMO_OP(Play_CustomerArrival)
      .VELMO_OP(Play_CustomerMadDeparting)
      .VELMO_OP(Stop_CustomerMadDeparting)
      .VELMO_OP(Play_CustomerMad)
      .VELMO_OP(Stop_CustomerMad)
      .VELMO_OP(Play_CustomerHappyDeparting)
      .VELMO_OP(Stop_CustomerHappyDeparting)
      .VELMO_OP(Play_UnlockNewItem)
      .VELMO_OP(Play_Coins)
      .VELMO_OP(Play_NoMoney)
      .VELMO_OP(Play_PowerUp)
      .VELMO_OP(Play_Boost)
      .VELMO_OP(Play_Win)
      .VELMO_OP(Play_Lose)
      .VELMO_OP(Play_TimeCountDown)
      .VELMO_OP(Pause_TimeCountDown)
      .VELMO_OP(Resume_TimeCountDown)
      .VELMO_OP(Stop_TimeCountDown)
      .VELMO_OP(Play_TipsCollect)
      .VELMO_OP(Play_SpecialOffer)
      .VELMO_OP(Play_WorldChosse)
      .VELMO_OP(Play_LoadingArrival)
      .VELMO_OP(Play_LoadingDeparting)
      .VELMO_OP(Play_LockedItem);
}

SoundManager* SoundManager::Instance() {
  if (auto* s = instance.get()) return s;
  // Reached on the first call and again after the remembered manager is gone, since its handle
  // then gives null.
  instance = SceneManager::Get().FindObjectOfType<SoundManager>();
  // One line per stretch without a manager (a scene run on its own), not one per sound.
  static bool warned = false;
  if (!instance && !warned) Log::Warn("SoundManager: no sound manager in the loaded scenes; sounds are skipped");
  // A successful search sets the flag back to false, so losing the manager later logs one fresh
  // line.
  warned = !instance;
  return instance.get();
}

void SoundManager::Start() {
  SceneManager::Get().DontDestroyOnLoad(&go());
  // Both keys are always written together, so "SoundOn" stands for both.
  if (Store::Get().HasKey(BurgerKey::kSoundOn)) {
    // Without the stored key both switches keep their present values, which are 1 at program
    // start.
    musicOn = Store::Get().GetInt(BurgerKey::kMusicOn);
    soundOn = Store::Get().GetInt(BurgerKey::kSoundOn);
  }
  // Keeping the screen awake is the phone's business; the desktop runtime has no such setting.
}

AudioSource* SoundManager::Usable(const Handle<AudioSource>& source, Switch sw) const {
  AudioSource* s = source.get();
  if (!s || s->clip().empty()) return nullptr;  // no source or no clip: silently skipped
  // Anything but exactly 1 counts as off. Switch::None matches neither test, so such a call needs
  // just a source with a clip.
  if (sw == Switch::Sound && soundOn != 1) return nullptr;
  if (sw == Switch::Music && musicOn != 1) return nullptr;
  return s;
}

// Play is called even when the source is already playing; Play_CustomerMad makes its own check
// because of its per-frame calls.
void SoundManager::PlayIf(const Handle<AudioSource>& source, Switch sw) {
  if (AudioSource* s = Usable(source, sw)) s->Play();
}

// A caller switching sound or music off has to stop what is playing before it clears the switch,
// as SoundSettings::MusicOnOff does with the music.
void SoundManager::StopIf(const Handle<AudioSource>& source, Switch sw) {
  if (AudioSource* s = Usable(source, sw)) s->Stop();
}

void SoundManager::Play_ButtonClick() { PlayIf(buttonClick, Switch::Sound); }
void SoundManager::Play_MenuMusic() { PlayIf(menuMusic, Switch::Music); }
void SoundManager::Stop_MenuMusic() { StopIf(menuMusic, Switch::Music); }
void SoundManager::Play_GameplayMusic() { PlayIf(gameplayMusic, Switch::Music); }
void SoundManager::Stop_GameplayMusic() { StopIf(gameplayMusic, Switch::Music); }
void SoundManager::Play_Ingredient() { PlayIf(Ingredient, Switch::Sound); }
void SoundManager::Play_WrongIngredient() { PlayIf(WrongIngredient, Switch::Sound); }
void SoundManager::Play_SideFood() { PlayIf(SideFood, Switch::Sound); }
void SoundManager::Play_CustomerArrival() { PlayIf(CustomerArrival, Switch::Sound); }
void SoundManager::Play_CustomerMadDeparting() { PlayIf(CustomerMadDeparting, Switch::Sound); }
void SoundManager::Stop_CustomerMadDeparting() { StopIf(CustomerMadDeparting, Switch::Sound); }
void SoundManager::Play_CustomerMad() {
  // Called every frame while patience is low: start once and let it run.
  if (AudioSource* s = Usable(CustomerMad, Switch::Sound); s && !s->isPlaying()) s->Play();
}
void SoundManager::Stop_CustomerMad() { StopIf(CustomerMad, Switch::Sound); }
void SoundManager::Play_CustomerHappyDeparting() { PlayIf(CustomerHappyDeparting, Switch::Sound); }
void SoundManager::Stop_CustomerHappyDeparting() { StopIf(CustomerHappyDeparting, Switch::Sound); }
void SoundManager::Play_UnlockNewItem() { PlayIf(UnlockNewItem, Switch::Sound); }
void SoundManager::Play_Coins() { PlayIf(Coins, Switch::Sound); }
void SoundManager::Play_NoMoney() { PlayIf(NoMoney, Switch::Sound); }
void SoundManager::Play_PowerUp() { PlayIf(PowerUp, Switch::Sound); }
void SoundManager::Play_Boost() { PlayIf(Boost, Switch::Sound); }
void SoundManager::Play_Win() { PlayIf(Win, Switch::Sound); }
void SoundManager::Play_Lose() { PlayIf(Lose, Switch::Sound); }

void SoundManager::Play_TimeCountDown() {
  if (AudioSource* s = Usable(TimeCountDown, Switch::Sound)) {
    s->setTime(0);
    s->Play();
  }
}

void SoundManager::Pause_TimeCountDown() {
  if (AudioSource* s = Usable(TimeCountDown, Switch::None); s && s->isPlaying()) {
    s->Pause();
    // The position goes into a class-wide field that Resume_TimeCountDown reads: pausing at 4.5 s
    // stores 4.5, and resuming plays from there.
    resumeCountdownTime = static_cast<float>(s->time());
  }
}

void SoundManager::Resume_TimeCountDown() {
  if (AudioSource* s = Usable(TimeCountDown, Switch::None); s && resumeCountdownTime > 0) {
    s->setTime(resumeCountdownTime);  // set while not playing: Play starts there
    s->Play();
    // Clearing the position makes a second resume without a new pause do nothing, instead of
    // jumping back to the old spot.
    resumeCountdownTime = 0;
  }
}

void SoundManager::Stop_TimeCountDown() { StopIf(TimeCountDown, Switch::Sound); }
void SoundManager::Play_TipsCollect() { PlayIf(TipsCollect, Switch::Sound); }
void SoundManager::Play_SpecialOffer() { PlayIf(SpecialOffer, Switch::Sound); }
void SoundManager::Play_WorldChosse() { PlayIf(WorldChosse, Switch::Sound); }
void SoundManager::Play_LoadingArrival() { PlayIf(LoadingArrival, Switch::Sound); }
void SoundManager::Play_LoadingDeparting() { PlayIf(LoadingDeparting, Switch::Sound); }
void SoundManager::Play_LockedItem() { PlayIf(LockedItem, Switch::Sound); }

Task SoundManager::FadeOut(Handle<AudioSource> sound, float step) {
  AudioSource* s = sound.get();
  if (!s) co_return;
  // Written as a negated comparison so that a NaN step is refused too; a test for step <= 0 would
  // let it through.
  if (!(step > 0)) {
    Log::Warn("SoundManager.FadeOut: step " + std::to_string(step) + " never reaches silence; not fading");
    co_return;
  }
  const float remembered = s->volume();
  while (true) {
    // The source can disappear between frames, so the handle is resolved again on each pass and no
    // pointer is carried over the wait.
    s = sound.get();
    if (!s) co_return;  // the source went with its object
    if (s->volume() == 0) {
      // Stop comes before the volume is restored, otherwise the sound would be back at its old
      // loudness while still playing.
      s->Stop();
      s->setVolume(remembered);
      co_return;
    }
    // Clamping lets the exact test for 0 succeed: with volume 0.12 and step 0.05 the passes give
    // 0.07, 0.02 and 0, and the fourth pass stops the source.
    s->setVolume(std::max(0.f, s->volume() - step));
    co_await NextFrame{};
  }
}

}  // namespace velmo

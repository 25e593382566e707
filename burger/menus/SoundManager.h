// The burger game's sound player: one audio source per sound (set in the scene, each with its clip,
// volume and looping) and two switches, sound effects and music, kept in the store as "SoundOn" and
// "MusicOn" (1 on, 0 off).
// - Every burger class plays sounds only through these operations, via Instance().
// - Common rule: an operation does nothing unless its source is set and has a clip and, where it names
//   a switch, that switch is 1. Stops obey the switch too: a sound playing when its switch goes off
//   plays on to its end.
// - The manager's object survives scene loads, so one manager serves every burger scene.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

class AudioSource;

class SoundManager : public Behaviour {
  VELMO_CLASS(SoundManager)
 public:
  static inline int soundOn = 1;
  static inline int musicOn = 1;
  // Seconds into the countdown where Pause_TimeCountDown left it; 0 = nothing to resume.
  static inline float resumeCountdownTime = 0;
  static inline Handle<SoundManager> instance;

  // The one manager; searched for in the loaded scenes when not yet known. Null (and a log line) if
  // no loaded scene has one, so callers write `if (auto* s = SoundManager::Instance()) s->Play_Win();`.
  static SoundManager* Instance();

  Handle<AudioSource> buttonClick, menuMusic, gameplayMusic, Ingredient, WrongIngredient, SideFood, CustomerArrival,
      CustomerMadDeparting, CustomerMad, CustomerHappyDeparting, UnlockNewItem, Coins, NoMoney, PowerUp, Boost, Win,
      Lose, TimeCountDown, TipsCollect, SpecialOffer, WorldChosse, LoadingArrival, LoadingDeparting, LockedItem;

  void Play_ButtonClick();
  void Play_MenuMusic();
  void Stop_MenuMusic();
  void Play_GameplayMusic();
  void Stop_GameplayMusic();
  void Play_Ingredient();
  void Play_WrongIngredient();
  void Play_SideFood();
  void Play_CustomerArrival();
  void Play_CustomerMadDeparting();
  void Stop_CustomerMadDeparting();
  void Play_CustomerMad();  // does nothing while it already plays
  void Stop_CustomerMad();
  void Play_CustomerHappyDeparting();
  void Stop_CustomerHappyDeparting();
  void Play_UnlockNewItem();
  void Play_Coins();
  void Play_NoMoney();
  void Play_PowerUp();
  void Play_Boost();
  void Play_Win();
  void Play_Lose();
  void Play_TimeCountDown();    // always from 0
  void Pause_TimeCountDown();   // no switch; only while it plays; keeps the position
  void Resume_TimeCountDown();  // no switch; only when a position was kept
  void Stop_TimeCountDown();
  void Play_TipsCollect();
  void Play_SpecialOffer();
  void Play_WorldChosse();
  void Play_LoadingArrival();
  void Play_LoadingDeparting();
  void Play_LockedItem();

  // Timed step, one step per frame: lowers the volume of `sound` by at most `step` volume units each
  // frame; on the first frame it finds the volume at 0 it stops the source, puts the volume back and
  // ends. Start it on a behaviour: manager->StartCoroutine(FadeOut(src, 0.05f)). A step of 0 or less
  // would never reach 0: it logs and leaves the source alone.
  static Task FadeOut(Handle<AudioSource> sound, float step);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  enum class Switch { None, Sound, Music };
  // The source when the common rule lets an operation act on it, else null.
  AudioSource* Usable(const Handle<AudioSource>& source, Switch sw) const;
  void PlayIf(const Handle<AudioSource>& source, Switch sw);
  void StopIf(const Handle<AudioSource>& source, Switch sw);
};

}  // namespace velmo

// The hub's sound player: one music track on its own audio source, short sounds by resource path on
// throw-away objects, and a chain of random talk voices; two volumes kept in the store.
// - Lives on one scene object that survives scene loads; it becomes `instance` when that object is
//   created (a second copy made by loading its scene again takes over; load that scene once per run).
// - Volumes: "GameMusicValue" and "GameSoundValue" (floats 0..1, 1 when missing); the getters read the
//   store every time, the setters store and save.
// - Throw-away objects are "SoundTempObj", tagged "TempSounds", in the active scene; a sound is cut
//   after 1 s of game time. Voices wait their clip's length in game time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Refs.h"

namespace velmo {

class AudioSource;

class BKMusic : public Behaviour {
  VELMO_CLASS(BKMusic)
 public:
  static inline BKMusic* instance = nullptr;
  static BKMusic* Instance() { return instance; }
  // "Sounds/Button" through the player, or one log line when the run has no player.
  static void PlayButtonSound();
  static void PlaySoundIfAny(const std::string& res);
  // The stored music volume (0..1, 1 when missing), for music that plays on its own source.
  static float StoredMusicValue();

  Handle<AudioSource> bkSource;           // the music source on the player's own object
  std::vector<std::string> talkVoiceRes;  // voice names below "Sounds/"; at least four
  bool isStopVoice = false;               // once true, voices are cut off at once for the run
  float musicValue = 1;
  float soundValue = 1;

  float MusicValue();
  void MusicValue(float value);
  float SoundValue();
  void SoundValue(float value);

  void ChangeMusicValue(float value);  // volume of the playing music now, and stored
  void ChangeSoundValue(float value);
  void PlayMusic(const std::string& res);
  void StopMusic();
  void PlaySound(const std::string& res);
  void PlayVoice();
  void PlayVoice(const std::vector<AudioClipRef>& audioClips);
  void ClaerVoice();
  void SetIsOpen(bool isOpen);  // false mutes the music, true unmutes it

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // A new "SoundTempObj" playing `clip` at the sound volume; null (logged) when it cannot be made.
  GameObject* MakeTempSound(const AudioClipRef& clip);
  // One link of a voice chain: a random voice now, the next one after its length.
  void VoiceLink(const std::vector<AudioClipRef>& clips, Handle<GameObject> previous);
  Task NextVoice(std::vector<AudioClipRef> clips, Handle<GameObject> current, double wait);
};

// A clip reference for a sound resource, with its length when the sound exists (empty name when not).
AudioClipRef SoundClip(const std::string& res);

}  // namespace velmo

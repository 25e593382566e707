// The audio backend: what moves play positions and (on a device) makes the sound.
// - The default ClockAudioBackend only keeps time: once per frame, in the PostLate pass, every playing
//   source moves on by the unscaled frame time; looping sources wrap, others stop at their end.
// - A device backend (the window runtime) derives from ClockAudioBackend, calls its Tick so positions
//   stay clock-driven, and follows the sources' state and the On* hooks to drive its voices.
// - Audio::Install registers the audio system with the runtime; sources do it when first enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/Refs.h"

namespace velmo {

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Once per frame: move every source on by `unscaledDt` seconds of real time.
  virtual void Tick(const std::vector<AudioSource*>& sources, double unscaledDt) = 0;
  virtual void OnPlay(AudioSource&) {}
  virtual void OnStop(AudioSource&) {}  // also when a clip ends by itself
  virtual void OnPause(AudioSource&) {}
  virtual void OnUnPause(AudioSource&) {}
  virtual void OnSeek(AudioSource&) {}
  virtual void OnOneShot(AudioSource&, const AudioClipRef&, float /*volume*/) {}
  virtual void OnSourceGone(AudioSource&) {}  // disabled or destroyed: forget its voices
};

class ClockAudioBackend : public AudioBackend {
 public:
  void Tick(const std::vector<AudioSource*>& sources, double unscaledDt) override;
};

class Audio {
 public:
  static void Install();
  // Replaces the backend (null puts the clock back).
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  // Enabled sources on active objects, in the order they were enabled.
  static std::vector<AudioSource*> Sources();

  // Bookkeeping for AudioSource.
  static void Register(AudioSource* s);
  static void Unregister(AudioSource* s);
};

}  // namespace velmo

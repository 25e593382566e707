// A sound source on an object: clip, volume, pitch, loop, mute, play/stop/pause/resume, play position,
// and overlapping one-shots.
// - Positions are kept by the audio backend's clock (AudioBackend.h): without a sound device every
//   play position still moves with unscaled frame time, so all sound rules are testable headless.
// - Play() starts from 0, unless `time` was set while the source was not playing: then it starts
//   there (set time, then Play, resumes a saved position). Play on a playing source restarts it.
// - Stop() rewinds to 0; Pause() keeps the position and UnPause() goes on from it; isPlaying is false
//   while paused. Mute only silences: the position keeps moving. Changing the clip does not stop it.
// - A source on an object that is deactivated (or a disabled source) stops; when it is enabled again
//   with playOnAwake and a clip, it plays from the start. playOnAwake is on unless a scene says false.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"
#include "engine/Tween.h"

namespace velmo {

class AudioSource : public Component, public Valued {
  VELMO_CLASS(AudioSource)
 public:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    AudioClipRef clip;
    double time = 0;   // seconds into the clip
    float volume = 1;  // the source volume is applied on top
  };

  const AudioClipRef& clip() const { return clip_; }
  void setClip(AudioClipRef c);
  float volume() const { return volume_; }  // 0..1
  void setVolume(float v);
  float pitch() const { return pitch_; }  // speed of the position; 1 = normal
  void setPitch(float p);
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }
  void setMute(bool on) { mute_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Overlaps the clip with whatever plays; tracked until it ends. Stop() ends them too.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);

  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  double time() const { return time_; }  // seconds into the clip
  void setTime(double seconds);          // kept within the clip
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // What a device should hear: volume x the global volume, 0 when muted.
  float EffectiveVolume() const;

  // The clock: moves the position on by `dt` real seconds (scaled by pitch), loops or stops at the end.
  // Called by the backend once per frame; a source started during this frame starts counting next frame.
  void AdvanceClock(double dt);

  // Volume tweens (fades of music).
  float tweenValue() const override { return volume_; }
  void setTweenValue(float v) override { setVolume(v); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CopyFrom(const Component& src) override;  // a copy starts stopped at 0

 private:
  AudioClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  State state_ = State::Stopped;
  double time_ = 0;
  bool cued_ = false;  // time was set while not playing: the next Play starts there
  uint64_t startedFrame_ = UINT64_MAX;
  std::vector<OneShot> oneShots_;
};

}  // namespace velmo

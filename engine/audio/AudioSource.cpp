/*
 * Holds the play state and position of one source and reports each change to the current backend.
 * Play, Pause, Stop and setTime only alter state; the position moves in AdvanceClock, which the
 * backend calls once per frame. Enabling registers the source and may start it, disabling stops
 * and unregisters it. State is updated before a backend hook is called, because the hook reads it
 * back from the source.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"

namespace velmo {

namespace {
// A clip length of 0 sets no upper limit, and a NaN or infinite time becomes 0.
double ClampTime(double t, const AudioClipRef& clip) {
  if (!std::isfinite(t) || t < 0) return 0;
  if (clip.length > 0 && t > clip.length) return clip.length;
  return t;
}
}  // namespace

void AudioSource::setClip(AudioClipRef c) {
  if (c == clip_) return;
  clip_ = std::move(c);
  // The position carries over but must fit the new clip: 8 s into the old one becomes 5 s if the
  // new one lasts 5 s.
  time_ = ClampTime(time_, clip_);
}

void AudioSource::setVolume(float v) {
  if (!std::isfinite(v)) return;
  volume_ = Clamp01(v);
}

void AudioSource::setPitch(float p) {
  if (!std::isfinite(p)) return;
  pitch_ = p < 0 ? 0 : p;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || pendingDestroy()) {
    Log::Warn("AudioSource on '" + (gameObject() ? go().Path() : std::string("?")) +
              "' cannot play: it is disabled or its object is inactive");
    return;
  }
  if (clip_.empty()) return;  // nothing to play; not an error (many sources wait for a clip)
  // A cue is used once; without one, Play restarts at 0, even from a pause.
  time_ = cued_ ? ClampTime(time_, clip_) : 0;
  cued_ = false;
  state_ = State::Playing;
  // Outside a frame the marker is a value no frame count reaches, so the next tick already counts.
  startedFrame_ = Runtime::Get().inFrame() ? Time::frameCount() : UINT64_MAX;
  Audio::backend().OnPlay(*this);
}

void AudioSource::Stop() {
  // Taken before the fields are cleared, so stopping an idle source does not reach the backend.
  // The one-shots must be gone before OnStop, since a backend may look at them to decide which
  // voices to end.
  const bool was = state_ != State::Stopped || !oneShots_.empty();
  state_ = State::Stopped;
  time_ = 0;
  cued_ = false;
  oneShots_.clear();
  if (was) Audio::backend().OnStop(*this);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  Audio::backend().OnPause(*this);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  startedFrame_ = Runtime::Get().inFrame() ? Time::frameCount() : UINT64_MAX;
  Audio::backend().OnUnPause(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!isActiveAndEnabled() || pendingDestroy()) {
    Log::Warn("AudioSource on '" + (gameObject() ? go().Path() : std::string("?")) +
              "' cannot play a one-shot: it is disabled or its object is inactive");
    return;
  }
  if (clip.empty()) return;
  oneShots_.push_back({clip, 0, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f});
  Audio::backend().OnOneShot(*this, clip, oneShots_.back().volume);
}

void AudioSource::setTime(double seconds) {
  time_ = ClampTime(seconds, clip_);
  // While playing, the seek takes effect at once and leaves no cue for a later Play.
  if (state_ != State::Playing) cued_ = true;
  Audio::backend().OnSeek(*this);
}

float AudioSource::EffectiveVolume() const { return mute_ ? 0 : volume_ * Clamp01(AudioListener::volume); }

void AudioSource::AdvanceClock(double dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // One-shots advance before the state check, so they run on while the main clip is paused or
  // stopped.
  for (OneShot& o : oneShots_) o.time += dt * pitch_;
  std::erase_if(oneShots_, [](const OneShot& o) { return o.clip.length <= 0 || o.time >= o.clip.length; });
  if (state_ != State::Playing) return;
  if (startedFrame_ == Time::frameCount()) return;  // started during this frame: counts from the next
  time_ += dt * pitch_;
  const double len = clip_.length;
  if (len > 0 && time_ < len) return;
  if (loop_) {
    // Keeps the overshoot: at 1.9 s of a 2 s clip, a step of 0.3 s gives 2.2 and wraps to 0.2. A
    // clip without length stays at 0.
    time_ = len > 0 ? std::fmod(time_, len) : 0;
    return;
  }
  // Ended by itself: as a stop, but the one-shots play on.
  state_ = State::Stopped;
  time_ = 0;
  cued_ = false;
  Audio::backend().OnStop(*this);
}

// Resets only the playback state; clip, volume and the other settings are not touched here.
void AudioSource::CopyFrom(const Component&) {
  state_ = State::Stopped;
  time_ = 0;
  cued_ = false;
  startedFrame_ = UINT64_MAX;
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  Audio::Register(this);
  if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() {
  // Stop comes first, so OnStop reaches the backend before Unregister makes it forget the source.
  Stop();
  Audio::Unregister(this);
}

void AudioSource::OnDestroy() { Audio::Unregister(this); }

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip_)
      .custom(
          "volume",
          [](AudioSource& s, const SceneValue& j, ReadContext&, std::string& err) {
            if (!j.is_number()) return err = "expected a number", false;
            // A number out of range is clamped, not refused: 1.5 loads as 1.
            s.volume_ = Clamp01(j.get<float>());
            return true;
          },
          [](const AudioSource& s) { return Json(s.volume_); })
      .field("pitch", &AudioSource::pitch_)
      .field("loop", &AudioSource::loop_)
      .field("mute", &AudioSource::mute_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .getter("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .getter("time", [](const AudioSource& s) { return s.time(); })
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("Pause", &AudioSource::Pause)
      .op("UnPause", &AudioSource::UnPause);
}

}  // namespace velmo

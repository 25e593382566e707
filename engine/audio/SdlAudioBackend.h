// The sound device backend: a small mixer of ours on SDL's audio callback, behind the audio sources.
// - Play positions stay clock-driven (ClockAudioBackend::Tick runs first), so the game sees the same
//   positions with or without a device. Each frame the voices follow their sources: playing, paused,
//   stopped, volume (mute = silent but moving), loop, pitch; a voice that drifted from its source's
//   position (a seek, a resume) is put back at it.
// - Clips are WAV files: sounds/<name>.wav in the assets folder or the baked build folder, converted
//   once to the device's format. A clip without a file logs once and stays silent (its clock still runs).
//   The clips of every source are read ahead on a worker thread, one at a time, before they play.
// - The callback runs on SDL's audio thread; every change from the main thread holds the device lock.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/audio/AudioBackend.h"

namespace velmo {

class SdlAudioBackend : public ClockAudioBackend {
 public:
  // Opens the default output (SDL_AUDIODRIVER picks the driver). Null, with one log line, when there is
  // no device. With `run` false the device is held silent and the mixer is driven by Mix (tests).
  static std::unique_ptr<SdlAudioBackend> Open(bool run = true);
  // Open + make it the runtime's backend. False keeps the clock backend (no device).
  static bool Install();
  // Open on a worker thread: finding the device can take a tenth of a second (drivers that are tried
  // and fail), which the window's start-up need not wait for. Install the result on the main thread.
  static std::future<std::unique_ptr<SdlAudioBackend>> OpenInBackground();
  // Makes an opened backend the runtime's (main thread); null keeps the clock backend.
  static void Install(std::unique_ptr<SdlAudioBackend> backend);
  // Puts the clock backend back (closes the device).
  static void Uninstall();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Tick(const std::vector<AudioSource*>& sources, double unscaledDt) override;
  void OnPlay(AudioSource&) override;
  void OnStop(AudioSource&) override;
  void OnPause(AudioSource&) override;
  void OnUnPause(AudioSource&) override;
  void OnSeek(AudioSource&) override;
  void OnOneShot(AudioSource&, const AudioClipRef&, float volume) override;
  void OnSourceGone(AudioSource&) override;

  // What the device callback does: mixes `frames` stereo float frames into `out` (overwritten).
  void Mix(float* out, int frames);

  // --- inspection (tests)
  struct VoiceView {
    bool exists = false;
    bool paused = false;
    bool ended = false;  // a clip that does not loop reached its end
    bool loop = false;
    double position = 0;  // seconds into the clip
    float gain = 0;
  };
  VoiceView Voice(const AudioSource& s) const;  // the source's main voice (not its one-shots)
  size_t voiceCount() const;
  bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }  // read, or known missing
  int rate() const { return rate_; }
  // The clip as the device plays it, at rate(); null when it has no file. Kept as 16-bit samples
  // in the file's own channels (one or two): every clip of the game is read ahead and held, and float
  // stereo would take four times the memory of a mono file for nothing.
  struct Clip {
    std::vector<int16_t> samples;  // interleaved, `channels` a frame
    int channels = 2;
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    // Channel `ch` (0 left, 1 right; a mono clip gives its one channel to both) of `frame`.
    float At(size_t frame, int ch) const {
      return static_cast<float>(samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(ch * (channels - 1))]) *
             (1.0f / 32768.0f);
    }
  };
  // Now, unless read already; a clip being read ahead is waited for.
  std::shared_ptr<const Clip> LoadClip(const std::string& name);

 private:
  SdlAudioBackend() = default;
  struct Track {  // one voice of the mixer
    ObjectId owner;
    bool oneShot = false;
    std::shared_ptr<const Clip> clip;
    double pos = 0;  // frames into the clip
    float gain = 0;  // what the source is heard at now
    float base = 1;  // one-shots: their own volume, the source's is applied on top
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool ended = false;
  };
  Track* MainTrack(ObjectId owner);
  void StartVoice(AudioSource& s);
  void Lock() const;
  void Unlock() const;
  static std::shared_ptr<const Clip> ReadClip(const std::string& name, const std::string& file, int rate);
  // Reads the clip of one source that has none yet on a thread of its own, one at a time, so the
  // frame a sound first plays does not read and convert its file.
  void ReadAhead(const std::vector<AudioSource*>& sources);

  uint32_t device_ = 0;
  int rate_ = 44100;
  std::vector<Track> tracks_;
  std::map<std::string, std::shared_ptr<const Clip>> clips_;  // by name; null = no file (logged once)
  std::future<std::shared_ptr<const Clip>> reading_;          // the clip being read ahead, if any
  std::string readingName_;
};

}  // namespace velmo

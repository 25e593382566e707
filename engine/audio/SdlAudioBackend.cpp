#include "engine/audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstring>

#include <SDL.h>

#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/BakedAssets.h"

namespace velmo {

namespace {

// A voice further than this from its source's clock is moved back to it (seconds). The device reads
// ahead by a buffer or two, so smaller gaps are normal and left alone.
constexpr double kResyncSeconds = 0.15;

extern "C" void MixCallback(void* user, Uint8* stream, int len) {
  static_cast<SdlAudioBackend*>(user)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(bool run) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("sound: no audio (") + SDL_GetError() + "); positions keep time without a device");
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms: short enough for taps, long enough not to starve
  want.callback = MixCallback;
  want.userdata = b.get();
  SDL_AudioSpec have{};
  // No format changes allowed: SDL converts, and the mixer always works in float stereo at 44.1 kHz.
  b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (b->device_ == 0) {
    Log::Warn(std::string("sound: no output device (") + SDL_GetError() + "); positions keep time without one");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  b->rate_ = have.freq;
  Log::Info(std::string("sound: ") + SDL_GetCurrentAudioDriver() + " at " + std::to_string(have.freq) + " Hz");
  SDL_PauseAudioDevice(b->device_, run ? 0 : 1);
  return b;
}

bool SdlAudioBackend::Install() {
  auto b = Open(true);
  if (!b) return false;
  Install(std::move(b));
  return true;
}

std::future<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::OpenInBackground() {
  return std::async(std::launch::async, [] { return Open(true); });
}

void SdlAudioBackend::Install(std::unique_ptr<SdlAudioBackend> backend) {
  if (!backend) return;
  Audio::Install();
  // Sources already playing by the clock get their voices on the next tick, at their positions.
  Audio::SetBackend(std::move(backend));
}

void SdlAudioBackend::Uninstall() {
  if (dynamic_cast<SdlAudioBackend*>(&Audio::backend())) Audio::SetBackend(nullptr);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Lock() const {
  if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudioBackend::Unlock() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

// Reads and converts one clip; any thread (it touches nothing of the backend's).
std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::ReadClip(const std::string& name, const std::string& file,
                                                                       int rate) {
  FrameProfile::Scope timed(FramePhase::Sound);
  if (file.empty()) {
    Log::Warn("sound '" + name + "': no sounds/" + name + ".wav (was it baked?); it plays silent");
    return nullptr;
  }
  std::shared_ptr<const Clip> clip;
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) {
    Log::Warn("sound '" + name + "' (" + file + ") cannot be read: " + SDL_GetError() + "; it plays silent");
    return nullptr;
  }
  SDL_AudioCVT cvt{};
  const int channels = wav.channels == 1 ? 1 : 2;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels), rate) < 0) {
    Log::Warn("sound '" + name + "': format not supported (" + SDL_GetError() + "); it plays silent");
  } else {
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
      auto c = std::make_shared<Clip>();
      c->channels = channels;
      c->samples.resize(static_cast<size_t>(bytes) / sizeof(int16_t) / static_cast<size_t>(channels) *
                        static_cast<size_t>(channels));
      std::memcpy(c->samples.data(), work.data(), c->samples.size() * sizeof(int16_t));
      clip = std::move(c);
    } else {
      Log::Warn("sound '" + name + "': conversion failed (" + SDL_GetError() + "); it plays silent");
    }
  }
  SDL_FreeWAV(buf);
  return clip;
}

std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::LoadClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (reading_.valid() && readingName_ == name) {
    clips_[name] = reading_.get();  // being read ahead: the rest of that read is shorter than a new one
    return clips_[name];
  }
  return clips_[name] = ReadClip(name, FindAssetFile("sounds", name, {".wav"}), rate_);
}

void SdlAudioBackend::ReadAhead(const std::vector<AudioSource*>& sources) {
  if (reading_.valid()) {
    if (reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    clips_[readingName_] = reading_.get();
  }
  for (AudioSource* s : sources) {
    const std::string& name = s->clip().name;
    if (name.empty() || clips_.count(name)) continue;
    readingName_ = name;
    // The file is found here: the asset look-up belongs to the main thread.
    reading_ = std::async(std::launch::async, ReadClip, name, FindAssetFile("sounds", name, {".wav"}), rate_);
    return;
  }
}

SdlAudioBackend::Track* SdlAudioBackend::MainTrack(ObjectId owner) {
  for (Track& t : tracks_)
    if (t.owner == owner && !t.oneShot) return &t;
  return nullptr;
}

void SdlAudioBackend::StartVoice(AudioSource& s) {
  auto clip = LoadClip(s.clip().name);  // file reading stays outside the device lock
  Lock();
  Track* t = MainTrack(s.id());
  if (!t) {
    tracks_.push_back(Track{});
    t = &tracks_.back();
    t->owner = s.id();
  }
  t->clip = std::move(clip);
  t->pos = s.time() * rate_;
  t->gain = s.EffectiveVolume();
  t->pitch = s.pitch();
  t->loop = s.loop();
  t->paused = false;
  t->ended = false;
  Unlock();
}

void SdlAudioBackend::OnPlay(AudioSource& s) { StartVoice(s); }

void SdlAudioBackend::OnStop(AudioSource& s) {
  // A stop ends the one-shots too; a clip that ended by itself leaves them playing, as the source does.
  const bool keepOneShots = !s.oneShots().empty();
  Lock();
  std::erase_if(tracks_, [&](const Track& t) { return t.owner == s.id() && (!t.oneShot || !keepOneShots); });
  Unlock();
}

void SdlAudioBackend::OnPause(AudioSource& s) {
  Lock();
  if (Track* t = MainTrack(s.id())) t->paused = true;
  Unlock();
}

void SdlAudioBackend::OnUnPause(AudioSource& s) { StartVoice(s); }  // exactly at the kept position

void SdlAudioBackend::OnSeek(AudioSource& s) {
  Lock();
  if (Track* t = MainTrack(s.id())) {
    t->pos = s.time() * rate_;
    t->ended = false;
  }
  Unlock();
}

void SdlAudioBackend::OnOneShot(AudioSource& s, const AudioClipRef& clip, float volume) {
  auto c = LoadClip(clip.name);
  if (!c) return;
  Lock();
  Track t;
  t.owner = s.id();
  t.oneShot = true;
  t.clip = std::move(c);
  t.base = volume;
  t.gain = volume * s.EffectiveVolume();
  t.pitch = s.pitch();
  tracks_.push_back(std::move(t));
  Unlock();
}

void SdlAudioBackend::OnSourceGone(AudioSource& s) {
  Lock();
  std::erase_if(tracks_, [&](const Track& t) { return t.owner == s.id(); });
  Unlock();
}

void SdlAudioBackend::Tick(const std::vector<AudioSource*>& sources, double unscaledDt) {
  ClockAudioBackend::Tick(sources, unscaledDt);
  // Clips a voice will need are loaded before taking the lock.
  for (AudioSource* s : sources)
    if (s->isPlaying() && !s->clip().empty()) LoadClip(s->clip().name);
  ReadAhead(sources);
  Lock();
  // A source that was already playing when this backend came in (music started on the first scene's
  // awake, before the window opened) gets its voice now.
  for (AudioSource* s : sources) {
    if (!s->isPlaying() || s->clip().empty() || MainTrack(s->id())) continue;
    const auto& clip = clips_[s->clip().name];
    if (!clip) continue;
    Track t;
    t.owner = s->id();
    t.clip = clip;
    t.pos = s->time() * rate_;
    tracks_.push_back(std::move(t));
  }
  std::vector<bool> live(tracks_.size(), false);
  for (AudioSource* s : sources) {
    Track* main = nullptr;
    for (size_t i = 0; i < tracks_.size(); ++i) {
      Track& t = tracks_[i];
      if (!(t.owner == s->id())) continue;
      live[i] = true;
      if (t.oneShot) t.gain = t.base * s->EffectiveVolume(), t.pitch = s->pitch();
      else main = &t;
    }
    if (s->state() == AudioSource::State::Stopped) {
      if (main) main->paused = true, main->ended = true;  // removed below with the dead ones
      continue;
    }
    if (!main) continue;  // a clip without a file
    const auto& clip = clips_[s->clip().name];
    if (main->clip != clip) main->clip = clip;  // a new clip goes on playing from the same time
    main->gain = s->EffectiveVolume();
    main->pitch = s->pitch();
    main->loop = s->loop();
    main->paused = s->state() == AudioSource::State::Paused;
    if (std::fabs(main->pos / rate_ - s->time()) > kResyncSeconds) {
      main->pos = s->time() * rate_;
      main->ended = false;
    }
  }
  // Voices whose source is gone, and ended one-shots, go.
  size_t i = 0;
  std::erase_if(tracks_, [&](const Track& t) {
    const bool keep = live[i++] && !(t.ended && (t.oneShot || t.paused));
    return !keep;
  });
  Unlock();
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
  for (Track& t : tracks_) {
    if (t.paused || t.ended || !t.clip) continue;
    const size_t n = t.clip->frames();
    if (n == 0) {
      t.ended = true;
      continue;
    }
    const Clip& c = *t.clip;
    const double step = t.pitch;
    for (int f = 0; f < frames; ++f) {
      if (t.pos >= static_cast<double>(n)) {
        if (!t.loop) {
          t.ended = true;
          break;
        }
        t.pos = std::fmod(t.pos, static_cast<double>(n));
      }
      // Linear interpolation between neighbouring frames (pitch other than 1 lands between them).
      const size_t i0 = static_cast<size_t>(t.pos);
      const size_t i1 = i0 + 1 < n ? i0 + 1 : (t.loop ? 0 : i0);
      const float k = static_cast<float>(t.pos - static_cast<double>(i0));
      if (t.gain > 0) {
        for (int ch = 0; ch < 2; ++ch) {
          const float a = c.At(i0, ch), b = c.At(i1, ch);
          out[2 * f + ch] += (a + (b - a) * k) * t.gain;
        }
      }
      t.pos += step;
    }
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SdlAudioBackend::VoiceView SdlAudioBackend::Voice(const AudioSource& s) const {
  VoiceView v;
  Lock();
  for (const Track& t : tracks_) {
    if (t.owner == s.id() && !t.oneShot) {
      v = {true, t.paused, t.ended, t.loop, t.pos / rate_, t.gain};
      break;
    }
  }
  Unlock();
  return v;
}

size_t SdlAudioBackend::voiceCount() const {
  Lock();
  const size_t n = tracks_.size();
  Unlock();
  return n;
}

}  // namespace velmo

/*
 * Keeps the list of enabled sources and the one current backend. A source registers itself, which
 * also installs the audio system; after each late pass that system hands the live sources and the
 * unscaled frame time to the backend. The clock backend simply advances each source by that time.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace velmo {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<ClockAudioBackend>();
  std::vector<Handle<AudioSource>> sources;
};

// Leaked on purpose: sources torn down during static destruction may still reach the backend.
AudioState& St() {
  static AudioState* s = new AudioState;
  return *s;
}

class AudioSystem : public System {
 public:
  void PostLate() override { St().backend->Tick(Audio::Sources(), Time::unscaledDeltaTime()); }
  void Reset() override {
    St().sources.clear();
    AudioListener::volume = 1;
  }
};

}  // namespace

void ClockAudioBackend::Tick(const std::vector<AudioSource*>& sources, double unscaledDt) {
  for (AudioSource* s : sources) s->AdvanceClock(unscaledDt);
}

void Audio::Install() {
  static AudioSystem sys;
  Runtime::Get().AddSystem(&sys);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The pointer is never left null, as backend() and the system dereference it unchecked.
  St().backend = backend ? std::move(backend) : std::make_unique<ClockAudioBackend>();
}

AudioBackend& Audio::backend() { return *St().backend; }

std::vector<AudioSource*> Audio::Sources() {
  std::vector<AudioSource*> out;
  auto& list = St().sources;
  // Dead handles are purged for good, while a source awaiting destruction stays listed and is only
  // left out of the result.
  std::erase_if(list, [](const Handle<AudioSource>& h) { return !h; });
  out.reserve(list.size());
  for (auto& h : list)
    if (AudioSource* s = h.get(); s && !s->pendingDestroy()) out.push_back(s);
  return out;
}

void Audio::Register(AudioSource* s) {
  Install();
  auto& list = St().sources;
  if (std::none_of(list.begin(), list.end(), [s](const Handle<AudioSource>& h) { return h.get() == s; }))
    list.emplace_back(s);
}

void Audio::Unregister(AudioSource* s) {
  auto& list = St().sources;
  const size_t before = list.size();
  std::erase_if(list, [s](const Handle<AudioSource>& h) { return !h || h.get() == s; });
  // Told only when the list shrank, so a repeated call that removes nothing stays silent.
  if (list.size() != before) St().backend->OnSourceGone(*s);
}

}  // namespace velmo

/*
 * Shared helpers without state of their own; a missing sound source or text template is logged and
 * skipped, so callers need no checks first.
 */
#include "cafe/play/CafeCommon.h"

#include "cafe/play/TextMeshController.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"

namespace velmo {

float CafeSmoothstep(float a, float b, float t) {
  // The clamp lets callers overshoot t and still land on b. From 0 to 1, t = 0.25 gives 3 * 0.0625
  // - 2 * 0.015625 = 0.15625.
  const float u = Clamp01(t);
  return a + (b - a) * (3 * u * u - 2 * u * u * u);
}

void PlayOnOwnSource(GameObject& go, const AudioClipRef& clip) {
  AudioSource* s = go.GetComponent<AudioSource>();
  if (!s) {
    Log::Warn("'" + go.Path() + "' has no AudioSource; " + (clip.name.empty() ? "a sound" : clip.name) +
              " is not played");
    return;
  }
  // A running sound is never cut off; the new clip is dropped, even when it is a different one.
  if (s->isPlaying()) return;
  s->setClip(clip);
  s->Play();
}

GameObject* SpawnMoneyText(const TemplateRef& money3dText, Vec3 position, const std::string& text) {
  if (!money3dText.proto) {
    Log::Warn("money3dText is not set; the floating text \"" + text + "\" is not shown");
    return nullptr;
  }
  GameObject* t = Runtime::Instantiate(*money3dText.proto, position);
  if (!t) return nullptr;
  t->setLocalEulerAngles({0, 0, 0});
  if (auto* c = t->GetComponent<TextMeshController>()) c->myText = text;
  return t;
}

float CafeDistance(const GameObject& a, const GameObject& b) { return Vec3::Distance(a.position(), b.position()); }

}  // namespace velmo

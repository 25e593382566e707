/*
 * Fills the class registry with the UI, world and audio components, then installs input, the event
 * system and audio. A static flag lets only the first call do the work, so a new component class
 * needs its line here.
 */
#include "engine/ui/UiClasses.h"

#include "engine/Describe.h"
#include "engine/Input.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void RegisterUiClasses() {
  static bool done = false;  // the registry would list every field twice
  if (done) return;
  // Set before the work starts, so a call made while registration is still running would return at
  // once. The flag has no lock: start-up must not call this from two threads.
  done = true;
  Canvas::Register();
  Image::Register();
  Text::Register();
  Outline::Register();
  CanvasGroup::Register();
  Button::Register();
  Slider::Register();
  Registry::Get().Describe<RectMask, ScrollRect>();
  ParticleEmitter::Register();
  Camera::Register();
  SpriteRenderer::Register();
  MeshRenderer::Register();
  BoxCollider::Register();
  MeshCollider::Register();
  TextMesh::Register();
  AudioSource::Register();
  AudioListener::Register();
  Input::Install();
  EventSystem::Install();
  Audio::Install();
}

}  // namespace velmo

/*
 * Registers the "engine" module, whose callback describes the component classes to the registry
 * and then installs input, event and audio handling.
 */
#include "engine/EngineModule.h"

#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/Input.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void RegisterEngineModule() {
  Registry::Get().AddModule("engine", [](Registry& r) {
    // Each listed class is added and its own Describe run, from left to right. A new engine
    // component must join one of these lists, because nothing else here registers it.
    r.Describe<Canvas, Image, Text, Outline, CanvasGroup, Button, Slider, RectMask, ScrollRect, ParticleEmitter>();
    r.Describe<CanvasScaler>();
    r.Describe<Camera, SpriteRenderer, MeshRenderer, BoxCollider, MeshCollider, TextMesh>();
    r.Describe<AudioSource, AudioListener, Animator>();
    r.Describe<VideoPlayer>();
    // The installs come last, when all the classes above are already described.
    Input::Install();
    EventSystem::Install();
    Audio::Install();
  });
}

}  // namespace velmo

/*
 * Keeps at most one registered music object across scene loads, through the class-wide handle
 * playing_. A waking object either yields to a player with the same clip or replaces it, and the
 * registered one checks the active scene every frame to decide when to end.
 */
#include "cafe/play/CafeMusic.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "hub/BKMusic.h"

namespace velmo {

void CafeMusic::Describe(ClassBuilder<CafeMusic>& c) { c.VELMO_FIELD(scenes).VELMO_FIELD(volume); }

namespace {
std::string ClipOf(const GameObject& g) {
  const AudioSource* s = g.GetComponent<AudioSource>();
  return s ? s->clip().name : std::string();
}
}  // namespace

void CafeMusic::Awake() {
  AudioSource* source = go().GetComponent<AudioSource>();
  if (!source) {
    Log::Warn("CafeMusic on '" + go().Path() + "' has no AudioSource; no music");
    return;
  }
  if (scenes.empty() && go().scene()) scenes.push_back(go().scene()->name());
  // When the clips match, the older player goes on with its own `scenes`, so that list must name
  // this screen too, or its next Update ends the music.
  if (GameObject* other = playing_.get(); other && other != gameObject() && !other->pendingDestroy()) {
    if (ClipOf(*other) == source->clip().name) {
      // The track already plays from an earlier screen: keep it going, from where it is.
      source->setPlayOnAwake(false);
      source->Stop();
      Runtime::Destroy(gameObject());
      return;
    }
    Runtime::Destroy(other);
  }
  playing_ = gameObject();
  source->setLoop(true);
  source->setVolume(volume * BKMusic::StoredMusicValue());
  SceneManager::Get().DontDestroyOnLoad(gameObject());
}

bool CafeMusic::Plays(const std::string& scene) const {
  return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

void CafeMusic::Update() {
  if (playing_.get() != gameObject()) return;
  const Scene* active = SceneManager::Get().activeScene();
  if (active && !Plays(active->name())) {
    // Given up before the destroy, so Playing() is null at once.
    playing_ = Handle<GameObject>();
    if (AudioSource* s = go().GetComponent<AudioSource>()) s->Stop();
    Runtime::Destroy(gameObject());
  }
}

void CafeMusic::OnDestroy() {
  // Only the registered player clears the handle; one that was replaced must not wipe out its
  // successor.
  if (playing_.get() == gameObject()) playing_ = Handle<GameObject>();
}

}  // namespace velmo

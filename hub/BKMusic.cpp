/*
 * Plays music through one lasting audio source, and each short sound or voice through a new tagged
 * object that is destroyed afterwards. Awake has to run first: it sets `instance`, finds the
 * source and applies the stored volume. Talk voices form a loop in which VoiceLink plays a clip
 * and starts NextVoice, which waits for its length and calls VoiceLink again, until ClaerVoice
 * breaks it. The store holds the volumes that count; musicValue and soundValue mirror the last one
 * read or set.
 */
#include "hub/BKMusic.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/audio/AudioSource.h"

namespace velmo {

// PlayVoice has two overloads, so the cast picks the one without arguments.
void BKMusic::Describe(ClassBuilder<BKMusic>& c) {
  c.VELMO_STATIC(instance)
      .VELMO_MEMBER(bkSource)
      .VELMO_FIELD(talkVoiceRes)
      .VELMO_MEMBER(isStopVoice)
      .VELMO_MEMBER(musicValue)
      .VELMO_MEMBER(soundValue)
      .VELMO_OP(ChangeMusicValue)
      .VELMO_OP(ChangeSoundValue)
      .VELMO_OP(PlayMusic)
      .VELMO_OP(StopMusic)
      .VELMO_OP(PlaySound)
      .op("PlayVoice", static_cast<void (Self::*)()>(&Self::PlayVoice))
      .VELMO_OP(ClaerVoice)
      .VELMO_OP(SetIsOpen);
}

namespace {
constexpr const char* kMusicKey = "GameMusicValue";
constexpr const char* kSoundKey = "GameSoundValue";
constexpr const char* kTempName = "SoundTempObj";
constexpr const char* kTempTag = "TempSounds";
}  // namespace

AudioClipRef SoundClip(const std::string& res) {
  auto length = Resources::SoundLength(res);
  if (!length) {
    Log::Warn("BKMusic: no sound '" + res + "'");
    return {};
  }
  return AudioClipRef{res, *length};
}

void BKMusic::PlaySoundIfAny(const std::string& res) {
  if (BKMusic* m = Instance()) m->PlaySound(res);
  else Log::Warn("BKMusic: no sound player in this run; '" + res + "' is not played");
}

void BKMusic::PlayButtonSound() { PlaySoundIfAny("Sounds/Button"); }

void BKMusic::Awake() {
  instance = this;
  bkSource = go().GetComponent<AudioSource>();
  if (!bkSource) {
    Log::Warn("BKMusic: '" + go().name + "' has no audio source; adding one for the music");
    bkSource = go().AddComponent<AudioSource>();
  }
  // Applies the stored volume to the source and writes it back, so a missing key is stored as 1
  // from here on.
  ChangeMusicValue(MusicValue());
  SoundValue(SoundValue());
  SceneManager::Get().DontDestroyOnLoad(gameObject());
}

void BKMusic::OnDestroy() {
  // When a newer copy has taken over, destroying the older one must not clear the newer one's
  // pointer.
  if (instance == this) instance = nullptr;
}

float BKMusic::StoredMusicValue() { return Store::Get().GetFloat(kMusicKey, 1.f); }

float BKMusic::MusicValue() {
  musicValue = StoredMusicValue();
  return musicValue;
}

void BKMusic::MusicValue(float value) {
  musicValue = value;
  Store::Get().SetFloat(kMusicKey, value);
  Store::Get().Save();
}

float BKMusic::SoundValue() {
  soundValue = Store::Get().GetFloat(kSoundKey, 1.f);
  return soundValue;
}

void BKMusic::SoundValue(float value) {
  soundValue = value;
  Store::Get().SetFloat(kSoundKey, value);
  Store::Get().Save();
}

void BKMusic::ChangeMusicValue(float value) {
  if (AudioSource* s = bkSource.get()) s->setVolume(value);
  MusicValue(value);
}

// Sounds already playing keep their volume; MakeTempSound reads the new one for the next.
void BKMusic::ChangeSoundValue(float value) { SoundValue(value); }

void BKMusic::PlayMusic(const std::string& res) {
  AudioSource* s = bkSource.get();
  if (!s) return;
  AudioClipRef clip = SoundClip(res);
  if (clip.empty()) return;  // logged; the old track keeps playing
  s->setClip(clip);
  s->setVolume(MusicValue());
  s->Play();
}

void BKMusic::StopMusic() {
  if (AudioSource* s = bkSource.get()) s->Stop();
}

void BKMusic::SetIsOpen(bool isOpen) {
  if (AudioSource* s = bkSource.get()) s->setMute(!isOpen);
}

GameObject* BKMusic::MakeTempSound(const AudioClipRef& clip) {
  SceneManager& sm = SceneManager::Get();
  // With no active scene the object goes to the persistent one, so there is a root to add it to.
  Scene* scene = sm.activeScene() ? sm.activeScene() : &sm.persistentScene();
  GameObject* obj = scene->AddRoot(std::make_unique<GameObject>(kTempName));
  obj->tag = kTempTag;
  AudioSource* src = obj->AddComponent<AudioSource>();
  src->setPlayOnAwake(false);
  src->setClip(clip);
  src->setVolume(SoundValue());
  // A missing sound still yields an object, only a silent one, which callers destroy like the
  // others.
  if (!clip.empty()) src->Play();
  return obj;
}

void BKMusic::PlaySound(const std::string& res) {
  GameObject* obj = MakeTempSound(SoundClip(res));
  Runtime::Destroy(obj, 1.0);  // game time; a longer sound is cut there
}

void BKMusic::PlayVoice() {
  std::vector<AudioClipRef> clips;
  // A name without a sound stays in the list as an empty clip and counts towards the four; drawing
  // it ends the chain in VoiceLink.
  for (const std::string& name : talkVoiceRes) clips.push_back(SoundClip("Sounds/" + name));
  if (clips.size() > 4) clips.resize(4);  // the voices are drawn from the first four names
  if (clips.size() < 4)
    Log::Warn("BKMusic: talkVoiceRes holds " + std::to_string(clips.size()) +
              " voices, four are needed; drawing from those there are");
  PlayVoice(clips);
}

void BKMusic::PlayVoice(const std::vector<AudioClipRef>& audioClips) { VoiceLink(audioClips, {}); }

void BKMusic::VoiceLink(const std::vector<AudioClipRef>& clips, Handle<GameObject> previous) {
  if (clips.empty()) {
    Log::Warn("BKMusic: no talk voices to play");
    return;
  }
  // The upper bound is the last index, so four clips draw from 0..3. The same voice can come up
  // twice in a row.
  const AudioClipRef& clip = clips[static_cast<size_t>(Random::Int(0, static_cast<int>(clips.size()) - 1))];
  GameObject* obj = MakeTempSound(clip);
  // Comes before the isStopVoice check, so the previous voice's object is removed even when the
  // chain stops here.
  if (GameObject* p = previous.get()) Runtime::Destroy(p, 1.0);
  if (isStopVoice) {
    Runtime::Destroy(obj);
    return;
  }
  // A missing voice has no length; waiting 0 s would spin a new object every frame.
  if (!(clip.length > 0)) {
    Log::Warn("BKMusic: voice '" + clip.name + "' has no length; the talk chain ends");
    Runtime::Destroy(obj, 1.0);
    return;
  }
  StartCoroutine(NextVoice(clips, Handle<GameObject>(obj), clip.length));
}

void BKMusic::ClaerVoice() {
  // Drops the link that is waiting now; the flag below then cuts off any chain started later.
  StopAllCoroutines();
  isStopVoice = true;
  // Every throw-away object goes: voices and short sounds alike.
  for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag(kTempTag)) Runtime::Destroy(g);
}

// Takes the clips by value because the caller's list can be gone when the wait ends. The handle
// likewise allows for the voice's object being destroyed in the meantime.
Task BKMusic::NextVoice(std::vector<AudioClipRef> clips, Handle<GameObject> current, double wait) {
  co_await WaitForSeconds{wait};  // game time: the voice's own length
  VoiceLink(clips, current);
}

}  // namespace velmo

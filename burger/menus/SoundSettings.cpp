/*
 * Flips the two sound switches for the settings buttons and keeps three things in step:
 * SoundManager's class-wide values, the off-images in the scene and the store. Each flip changes
 * the value, updates the image through MarkOff and ends in StoreSwitches; turning sound on also
 * plays a click, and the music switch starts or stops a track. The order around the value matters,
 * because SoundManager refuses an operation whose switch is not 1.
 */
#include "burger/menus/SoundSettings.h"

#include "burger/BurgerKeys.h"
#include "burger/menus/SoundManager.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Image.h"

namespace velmo {

void SoundSettings::Describe(ClassBuilder<SoundSettings>& c) {
  c.VELMO_OP(InitialiseSoundSettings).VELMO_OP(SoundOnOff).VELMO_OP(MusicOnOff);
}

Image* SoundSettings::OffImage(const char* objectName) {
  GameObject* g = FindInScenesOrWarn(objectName, "SoundSettings");
  if (!g) return nullptr;
  Image* img = g->GetComponent<Image>();
  if (!img) Log::Warn(std::string("SoundSettings: \"") + objectName + "\" has no Image to mark the switch off");
  return img;
}

void SoundSettings::MarkOff(const char* objectName, bool off) {
  Image* img = OffImage(objectName);
  // A missing Image has already been logged by OffImage; the switch itself still changes and is
  // stored.
  if (!img) return;
  img->setEnabled(off);
  if (GameObject* label = img->go().Find("OffLabel")) label->SetActive(off);
}

bool SoundSettings::InPlay() {
  Scene* s = SceneManager::Get().activeScene();
  // With no active scene this gives false, so the music switch then acts on the menu track.
  return s && s->name() == "GamePlay";
}

void SoundSettings::StoreSwitches() {
  Store::Get().SetInt(BurgerKey::kSoundOn, SoundManager::soundOn);
  Store::Get().SetInt(BurgerKey::kMusicOn, SoundManager::musicOn);
  Store::Get().Save();
}

void SoundSettings::InitialiseSoundSettings() {
  if (Store::Get().HasKey(BurgerKey::kSoundOn)) {
    SoundManager::musicOn = Store::Get().GetInt(BurgerKey::kMusicOn);
    SoundManager::soundOn = Store::Get().GetInt(BurgerKey::kSoundOn);
  }
  if (SoundManager::soundOn == 0) MarkOff("SoundOnOff", true);
  if (SoundManager::musicOn == 0) MarkOff("MusicOnOff", true);
}

void SoundSettings::SoundOnOff() {
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    MarkOff("SoundOnOff", true);
  } else {
    SoundManager::soundOn = 1;
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();  // passes its switch now
    MarkOff("SoundOnOff", false);
  }
  StoreSwitches();
}

void SoundSettings::MusicOnOff() {
  if (SoundManager::musicOn == 1) {
    // Stop while the switch is still on, or the stop would be refused.
    if (SoundManager* sm = SoundManager::Instance()) InPlay() ? sm->Stop_GameplayMusic() : sm->Stop_MenuMusic();
    SoundManager::musicOn = 0;
    MarkOff("MusicOnOff", true);
  } else {
    // Set before the call below, since Play_GameplayMusic and Play_MenuMusic do nothing while the
    // switch is off.
    SoundManager::musicOn = 1;
    if (SoundManager* sm = SoundManager::Instance()) InPlay() ? sm->Play_GameplayMusic() : sm->Play_MenuMusic();
    MarkOff("MusicOnOff", false);
  }
  StoreSwitches();
}

}  // namespace velmo

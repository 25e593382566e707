// The burger settings pop-up's two switches: sound effects and music. Each flips SoundManager's
// class-wide switch, shows or hides the off-image (the Image on the scene object "SoundOnOff" or
// "MusicOnOff", enabled while that switch is off) and stores both "SoundOn" and "MusicOn" at once.
// - No state of its own; when its object starts it reads the stored switches and lights the
//   off-images of the switches that are off (the scene keeps both images disabled by default).
// - An off-image may hold a child "OffLabel" (the word "OFF"), shown and hidden with the image.
// - It serves the menu's settings and the play scene's pause pop-up: the music switch stops or starts
//   the track of the scene it is in (the menu music, or the play music in "GamePlay").
#pragma once
#include "engine/Component.h"

namespace velmo {

class Image;

class SoundSettings : public Behaviour {
  VELMO_CLASS(SoundSettings)
 public:
  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();

  void Start() override { InitialiseSoundSettings(); }
  bool WantsUpdate() const override { return false; }

 private:
  static Image* OffImage(const char* objectName);
  static void MarkOff(const char* objectName, bool off);
  static bool InPlay();
  static void StoreSwitches();
};

}  // namespace velmo

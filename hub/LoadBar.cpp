/*
 * Takes a loading bar from its blank look to full. ResetLoadBar sets the starting look, and
 * RunLoadBar is a coroutine that reveals the parts and hands the filling to a tween sequence. The
 * run does no reset of its own, so the reset has to come first.
 */
#include "hub/LoadBar.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace velmo {

void ResetLoadBar(Slider* slider, Image* bgImg, Image* fillImg, Text* loadText) {
  if (slider) {
    slider->setValue(0);
    slider->go().SetActive(false);
  }
  if (bgImg) bgImg->setColor({0, 0, 0, 1});
  if (fillImg) fillImg->setColor({1, 1, 1, 0});
  if (loadText) loadText->setColor({1, 1, 1, 0});
}

Task RunLoadBar(Handle<Slider> slider, Handle<Image> bgImg, Handle<Image> fillImg, Handle<Text> loadText,
                float loadSpeed, std::function<void()> done) {
  // White shows the picture unaltered; with no picture at all the background stays black.
  if (Image* bg = bgImg.get(); bg && !bg->sprite().empty()) bg->setColor({1, 1, 1, 1});
  // Any part may be destroyed during this wait, so the handles are resolved again after it.
  co_await WaitForSecondsRealtime{0.2};
  if (Slider* s = slider.get()) s->go().SetActive(true);
  if (Text* t = loadText.get()) Tweens::Fade(t, 1, 1).SetEase(Ease::OutCirc);  // game time
  Sequence seq = Tweens::NewSequence();                                        // game time
  if (Image* f = fillImg.get()) seq.Append(Tweens::Fade(f, 1, 1).SetEase(Ease::OutCirc));
  else seq.AppendInterval(1);
  if (Slider* s = slider.get()) {
    // With loadSpeed 2 the sequence lasts 5 s: 1 s of fade, 2 s to 0.6 and 2 s to 1. The second
    // step covers less in the same time, so it moves more slowly.
    seq.Append(Tweens::Value(s, 0.6f, loadSpeed));
    seq.Append(Tweens::Value(s, 1, loadSpeed));
    seq.SetTarget(s);
  } else {
    seq.AppendInterval(2 * loadSpeed);
  }
  seq.OnComplete(std::move(done));
}

}  // namespace velmo

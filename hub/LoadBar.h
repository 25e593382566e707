// The loading bar run shared by the start screen and the loading screen: the picture shown unaltered,
// a short real-time pause, then the caption and the bar's fill fade in while the bar fills in two
// steps of loadSpeed seconds each (game time), and `done` runs when it is full.
// Runs as a timed step on the panel, so it ends quietly if the panel is deactivated or destroyed.
#pragma once

#include <functional>

#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

class Image;
class Slider;
class Text;
template <class T>
class ClassBuilder;

// Resets the bar: value 0 and hidden, background black, fill and caption white and transparent.
void ResetLoadBar(Slider* slider, Image* bgImg, Image* fillImg, Text* loadText);
// The run itself (start it with StartCoroutine on the panel).
Task RunLoadBar(Handle<Slider> slider, Handle<Image> bgImg, Handle<Image> fillImg, Handle<Text> loadText,
                float loadSpeed, std::function<void()> done);

// The bar's fields as a panel that runs it describes them (barStarted for tools only); called from a
// describe function, so engine/Describe.h is there.
template <class T>
ClassBuilder<T>& DescribeLoadBar(ClassBuilder<T>& c) {
  return c.field("slider", &T::slider)
      .field("bgImg", &T::bgImg)
      .field("fillImg", &T::fillImg)
      .field("loadText", &T::loadText)
      .field("loadSpeed", &T::loadSpeed)
      .member("barStarted", &T::barStarted);
}

}  // namespace velmo

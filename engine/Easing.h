// Named easing curves for tweens and sequences.
// - Evaluate(ease, t) maps progress t in [0, 1] to eased progress; t <= 0 gives exactly 0 and t >= 1
//   exactly 1 for every curve, so a tween's endpoints never drift (Back and Elastic overshoot in between).
// - Curves come from tweeny (Penner's equations); names are the ones scenes and game code use ("OutQuad").
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velmo {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// "OutBounce" -> Ease::OutBounce; nullopt for an unknown name (exact spelling, case-sensitive).
std::optional<Ease> EaseFromName(std::string_view name);
// Like EaseFromName, but logs one warning and falls back to the default ease.
Ease EaseOrDefault(std::string_view name);
// Every ease, in declaration order (tests, tools).
std::span<const Ease> AllEases();

}  // namespace velmo

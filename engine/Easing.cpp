/*
 * Evaluates easing curves and translates between eases and their names, all from one compile-time
 * table. Lookups by ease go through Find, which indexes the table directly, while lookups by name
 * scan it from the top. Evaluate settles the two ends of the range itself and consults the table
 * only for progress strictly in between. Nothing here changes after compilation, so the functions
 * can be called in any order.
 */
#include "engine/Easing.h"

#include <array>
#include <string>

#include <tweeny/easing.h>

#include "engine/Log.h"

namespace velmo {

namespace {

// The name views a string literal, so what EaseName returns stays valid for the whole program.
struct Entry {
  Ease ease;
  std::string_view name;
  float (*fn)(float);
};

// tweeny's easings interpolate start..end; 0..1 gives the normalised curve.
template <class E>
float Run(float t) {
  return E::run(t, 0.0f, 1.0f);
}

using E = tweeny::easing;
// Row order must match the enum's declaration order. A new ease needs its row at the same position
// and a larger array size, or the build stops at the assertion below.
constexpr std::array<Entry, 31> kEntries{{
    {Ease::Linear, "Linear", &Run<E::linearEasing>},
    {Ease::InSine, "InSine", &Run<E::sinusoidalInEasing>},
    {Ease::OutSine, "OutSine", &Run<E::sinusoidalOutEasing>},
    {Ease::InOutSine, "InOutSine", &Run<E::sinusoidalInOutEasing>},
    {Ease::InQuad, "InQuad", &Run<E::quadraticInEasing>},
    {Ease::OutQuad, "OutQuad", &Run<E::quadraticOutEasing>},
    {Ease::InOutQuad, "InOutQuad", &Run<E::quadraticInOutEasing>},
    {Ease::InCubic, "InCubic", &Run<E::cubicInEasing>},
    {Ease::OutCubic, "OutCubic", &Run<E::cubicOutEasing>},
    {Ease::InOutCubic, "InOutCubic", &Run<E::cubicInOutEasing>},
    {Ease::InQuart, "InQuart", &Run<E::quarticInEasing>},
    {Ease::OutQuart, "OutQuart", &Run<E::quarticOutEasing>},
    {Ease::InOutQuart, "InOutQuart", &Run<E::quarticInOutEasing>},
    {Ease::InQuint, "InQuint", &Run<E::quinticInEasing>},
    {Ease::OutQuint, "OutQuint", &Run<E::quinticOutEasing>},
    {Ease::InOutQuint, "InOutQuint", &Run<E::quinticInOutEasing>},
    {Ease::InExpo, "InExpo", &Run<E::exponentialInEasing>},
    {Ease::OutExpo, "OutExpo", &Run<E::exponentialOutEasing>},
    {Ease::InOutExpo, "InOutExpo", &Run<E::exponentialInOutEasing>},
    {Ease::InCirc, "InCirc", &Run<E::circularInEasing>},
    {Ease::OutCirc, "OutCirc", &Run<E::circularOutEasing>},
    {Ease::InOutCirc, "InOutCirc", &Run<E::circularInOutEasing>},
    {Ease::InElastic, "InElastic", &Run<E::elasticInEasing>},
    {Ease::OutElastic, "OutElastic", &Run<E::elasticOutEasing>},
    {Ease::InOutElastic, "InOutElastic", &Run<E::elasticInOutEasing>},
    {Ease::InBack, "InBack", &Run<E::backInEasing>},
    {Ease::OutBack, "OutBack", &Run<E::backOutEasing>},
    {Ease::InOutBack, "InOutBack", &Run<E::backInOutEasing>},
    {Ease::InBounce, "InBounce", &Run<E::bounceInEasing>},
    {Ease::OutBounce, "OutBounce", &Run<E::bounceOutEasing>},
    {Ease::InOutBounce, "InOutBounce", &Run<E::bounceInOutEasing>},
}};

// Evaluate and EaseName index the table by the enum's value.
static_assert([] {
  for (size_t i = 0; i < kEntries.size(); ++i)
    if (static_cast<size_t>(kEntries[i].ease) != i) return false;
  // The loop alone would accept a table that ends early. InOutBounce is 30, so 31 rows are
  // required; an ease declared after it has to take its place here.
  return kEntries.size() == static_cast<size_t>(Ease::InOutBounce) + 1;
}());

constexpr std::array<Ease, kEntries.size()> MakeAll() {
  std::array<Ease, kEntries.size()> a{};
  for (size_t i = 0; i < kEntries.size(); ++i) a[i] = kEntries[i].ease;
  return a;
}
constexpr auto kAll = MakeAll();

// An enum read from a scene is cast from an integer without a range check, so e may name no row. A
// negative value such as -1 becomes a huge size_t, so one comparison catches both directions and
// the default ease is used.
const Entry& Find(Ease e) {
  const auto i = static_cast<size_t>(e);
  return i < kEntries.size() ? kEntries[i] : kEntries[static_cast<size_t>(kDefaultEase)];
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The raw equations miss their endpoints by a hair (Expo gives 2^-10 at 0): pin them.
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return Find(ease).fn(t);
}

std::string_view EaseName(Ease ease) { return Find(ease).name; }

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

// An empty name matches no row either, so it also warns and gives the default.
Ease EaseOrDefault(std::string_view name) {
  if (auto e = EaseFromName(name)) return *e;
  Log::Warn("unknown ease '" + std::string(name) + "', using " + std::string(EaseName(kDefaultEase)));
  return kDefaultEase;
}

// The span points at kAll, which has static storage, so callers may keep it.
std::span<const Ease> AllEases() { return kAll; }

}  // namespace velmo

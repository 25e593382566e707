// Enum fields written by name in scene files ("MiddleCenter", "Radial360"); a number is accepted too.
// Used through ClassBuilder::custom so an enum keeps the registry's plain integer traits elsewhere.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Registry.h"

namespace velmo {

template <class E, size_t N>
bool ReadEnumField(const SceneValue& j, const std::array<std::string_view, N>& names, E& out, std::string& err) {
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v < 0 || v >= static_cast<int>(N)) return err = "expected 0 to " + std::to_string(N - 1), false;
    out = static_cast<E>(v);
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (names[i] == s) return out = static_cast<E>(i), true;
  }
  std::string all;
  for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  err = "expected one of " + all;
  return false;
}

template <class E, size_t N>
Json WriteEnumField(E v, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<size_t>(v);
  return i < N ? Json(std::string(names[i])) : Json(static_cast<int>(v));
}

}  // namespace velmo

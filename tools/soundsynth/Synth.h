// The sound-recipe synthesiser: turns a small JSON recipe (assets/sounds/<name>.sound) into 16-bit mono
// PCM and a WAV file. Header-only so the baking tool and the tests share one implementation.
// - Recipe: {"seconds": 0.3, "rate": 44100, "volume": 0.8, "tones": [ {"wave": "sine"|"square"|
//   "triangle"|"saw"|"noise", "freq": 440, "to": 880, "start": 0, "seconds": 0.2, "volume": 0.5,
//   "attack": 0.005, "release": 0.05}, ... ]}. Only "seconds" is required: without "tones" the clip is
//   one soft sine beep over the whole length. The clip is always exactly "seconds" long, since that is
//   the length the runtime reports for the sound before any WAV exists.
// - Noise is seeded, so a rebuild bakes the same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmo::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  double freq = 440;      // Hz at the start
  double to = -1;         // Hz at the end (a linear sweep); < 0 = same as freq
  double start = 0;       // seconds from the clip start
  double seconds = -1;    // < 0 = until the clip ends
  double volume = 0.5;    // 0..1
  double attack = 0.005;  // seconds of fade-in
  double release = 0.05;  // seconds of fade-out before the tone ends
};

struct Recipe {
  double seconds = 0;
  int rate = 44100;
  double volume = 1;
  std::vector<Tone> tones;
};

inline constexpr double kMaxSeconds = 600;

namespace detail {
inline bool Num(const nlohmann::json& j, const char* key, double& out, double lo, double hi, std::string& err) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_number()) return err = std::string("\"") + key + "\" must be a number", false;
  const double d = v.get<double>();
  if (!(d >= lo && d <= hi))
    return err = std::string("\"") + key + "\" must be between " + std::to_string(lo) + " and " + std::to_string(hi), false;
  out = d;
  return true;
}
}  // namespace detail

// Reads a recipe; false with `err` naming the bad key.
inline bool ParseRecipe(const nlohmann::json& j, Recipe& r, std::string& err) {
  if (!j.is_object()) return err = "a recipe is a JSON object", false;
  if (!j.contains("seconds")) return err = "\"seconds\" (the clip length) is missing", false;
  if (!detail::Num(j, "seconds", r.seconds, 0.001, kMaxSeconds, err)) return false;
  double rate = r.rate;
  if (!detail::Num(j, "rate", rate, 8000, 96000, err)) return false;
  r.rate = static_cast<int>(rate);
  if (!detail::Num(j, "volume", r.volume, 0, 1, err)) return false;
  r.tones.clear();
  if (!j.contains("tones")) {
    r.tones.push_back(Tone{});
    return true;
  }
  if (!j["tones"].is_array()) return err = "\"tones\" must be a list", false;
  for (size_t i = 0; i < j["tones"].size(); ++i) {
    const auto& t = j["tones"][i];
    const std::string at = "tones[" + std::to_string(i) + "]: ";
    if (!t.is_object()) return err = at + "a tone is a JSON object", false;
    Tone tone;
    if (t.contains("wave")) {
      const std::string w = t["wave"].is_string() ? t["wave"].get<std::string>() : "";
      if (w == "sine") tone.wave = Wave::Sine;
      else if (w == "square") tone.wave = Wave::Square;
      else if (w == "triangle") tone.wave = Wave::Triangle;
      else if (w == "saw") tone.wave = Wave::Saw;
      else if (w == "noise") tone.wave = Wave::Noise;
      else return err = at + "\"wave\" must be sine, square, triangle, saw or noise", false;
    }
    std::string e;
    if (!detail::Num(t, "freq", tone.freq, 1, 20000, e) || !detail::Num(t, "to", tone.to, 1, 20000, e) ||
        !detail::Num(t, "start", tone.start, 0, kMaxSeconds, e) ||
        !detail::Num(t, "seconds", tone.seconds, 0, kMaxSeconds, e) ||
        !detail::Num(t, "volume", tone.volume, 0, 1, e) || !detail::Num(t, "attack", tone.attack, 0, kMaxSeconds, e) ||
        !detail::Num(t, "release", tone.release, 0, kMaxSeconds, e))
      return err = at + e, false;
    r.tones.push_back(tone);
  }
  return true;
}

// Mono samples, exactly round(seconds * rate) of them; tones are summed and clipped.
inline std::vector<int16_t> Render(const Recipe& r) {
  const size_t n = static_cast<size_t>(std::llround(r.seconds * r.rate));
  std::vector<double> mix(n, 0.0);
  uint32_t noise = 0x9E3779B9u;
  for (const Tone& t : r.tones) {
    const double len = t.seconds < 0 ? r.seconds - t.start : t.seconds;
    const size_t first = static_cast<size_t>(std::llround(t.start * r.rate));
    const size_t count = static_cast<size_t>(std::llround(std::max(0.0, len) * r.rate));
    const double to = t.to < 0 ? t.freq : t.to;
    double phase = 0;  // in cycles; integrated so a sweep has no clicks
    for (size_t k = 0; k < count && first + k < n; ++k) {
      const double s = static_cast<double>(k) / r.rate;
      const double f = t.freq + (to - t.freq) * (len > 0 ? s / len : 0);
      phase += f / r.rate;
      const double p = phase - std::floor(phase);
      double v = 0;
      switch (t.wave) {
        case Wave::Sine: v = std::sin(6.283185307179586 * p); break;
        case Wave::Square: v = p < 0.5 ? 1 : -1; break;
        case Wave::Triangle: v = 4 * std::fabs(p - 0.5) - 1; break;
        case Wave::Saw: v = 2 * p - 1; break;
        case Wave::Noise:
          noise = noise * 1664525u + 1013904223u;
          v = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
          break;
      }
      double env = 1;
      if (t.attack > 0 && s < t.attack) env = s / t.attack;
      const double left = len - s;
      if (t.release > 0 && left < t.release) env = std::min(env, std::max(0.0, left / t.release));
      mix[first + k] += v * env * t.volume;
    }
  }
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * r.volume, -1.0, 1.0) * 32767));
  return out;
}

// Writes a 16-bit mono PCM WAV; false when the file cannot be written.
inline bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { f.put(static_cast<char>(v & 0xFF)); f.put(static_cast<char>(v >> 8)); };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 2);
  u16(2); u16(16);
  f.write("data", 4); u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return static_cast<bool>(f.flush());
}

}  // namespace velmo::synth

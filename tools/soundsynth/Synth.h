// The sound-recipe synthesiser: turns a small JSON recipe (assets/sounds/<name>.sound, // comments
// allowed) into 16-bit mono PCM and a WAV file. Header-only so the baking tool and the tests share one
// implementation. Noise is seeded, so a rebuild bakes the same bytes.
//
// Recipe keys (only "seconds" is required):
//   "seconds": 0.3      the clip length. The runtime reads it from the recipe before any WAV exists, so
//                       the clip is always exactly this long.
//   "rate": 44100       samples per second (22050 is plenty for music).
//   "volume": 0.8       gain of the finished mix, 0..1.
//   "peak": 0.7         optional, instead of "volume": scale the mix so its loudest sample is this.
//   "loudness": 0.3     optional, instead of "volume": scale the mix so its loudest 100 ms have this RMS,
//                       so short sounds match in loudness; the peak stays under "peak" (else 0.9).
//   "loop": true        whatever rings past the end wraps onto the start, so the last sample flows into
//                       the first. With "tempo" the length must be a whole number of bars, and no
//                       note may start past the end. Without "loop" whatever rings on is cut off.
//   "tones": [ {"wave": "sine"|"square"|"triangle"|"saw"|"noise", "freq": 440, "to": 880, "start": 0,
//              "seconds": 0.2, "volume": 0.5, "attack": 0.005, "release": 0.05}, ... ]
//                       free tones in seconds; without "tones" and "tracks" the clip is one soft sine beep.
//   "tempo": 120, "beatsPerBar": 4      beats per minute; needed by "tracks".
//   "instruments": { "lead": {"wave": "square", "volume": 0.5, "attack": 0.01, "decay": 0.1,
//                    "sustain": 0.6, "release": 0.1, "glide": 0.25, "glideSeconds": 0.1,
//                    "lowpass": 3000, "highpass": 200, "detune": 8, "freq": 440,
//                    "harmonics": [1, 0.5, 0.25], "formants": [[700, 150], [1200, 200]]}, ... }
//       envelope: attack (s) to full, decay (s) down to "sustain" (0..1, 0 = a struck sound that dies
//       away), held while the note lasts, then "release" (s) to silence after it;
//       glide: pitch ratio reached after glideSeconds (0.3 = a falling kick drum); lowpass/highpass: Hz
//       (0 = off); detune: cents of a second, slightly shifted oscillator; freq: the pitch of an "x" note
//       (drums); harmonics: relative levels of partials 1, 2, 3 ... (sine only); formants: [Hz, width]
//       peaks that shape the partials into a vowel (sine only).
//   "tracks": [ {"instrument": "lead", "notes": "C5:1 E5+G5:0.5 r:1/2 | x:2 ...", "volume": 1,
//               (or "notes": ["a text per phrase", ...], read as one text)
//               "start": 0, "repeat": 1, "transpose": 0}, ... ]
//       notes: pitch:beats, where pitch is a name (C4, F#3, Bb2; A4 = 440 Hz), chord names joined by
//       "+", "x" (the instrument's own freq) or "r" (rest); beats is a number or a fraction, 1 when
//       left out. "|" marks a bar line: the beats since the last one must fill a bar exactly.
//       start: beats before the first note; repeat: times the notes play; transpose: semitones.
//   "echo": {"delay": 0.25, "feedback": 0.35, "mix": 0.25}  a decaying echo of the whole mix (seconds).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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

struct Instrument {
  Wave wave = Wave::Sine;
  double volume = 0.5;
  double attack = 0.005, decay = 0.1, sustain = 1, release = 0.05;  // seconds, except sustain (0..1)
  double glide = 1, glideSeconds = 0.1;                             // pitch ratio reached after glideSeconds
  double lowpass = 0, highpass = 0;                                 // Hz, 0 = off
  double detune = 0;                                                // cents
  double freq = 440;                                                // Hz of an "x" note
  std::vector<double> harmonics;                                    // partial levels, sine only
  std::vector<std::pair<double, double>> formants;                  // [Hz, width], sine only
};

struct Note {
  double beat = 0;            // from the clip start
  double beats = 1;           // how long it is held
  std::vector<double> freqs;  // Hz; several = a chord
};

struct Track {
  std::string instrument;
  double volume = 1;
  std::vector<Note> notes;
};

struct Echo {
  double delay = 0;  // seconds; 0 = no echo
  double feedback = 0.35;
  double mix = 0.25;
};

struct Recipe {
  double seconds = 0;
  int rate = 44100;
  double volume = 1;
  double peak = 0;
  double loudness = 0;
  bool loop = false;
  double tempo = 0;
  int beatsPerBar = 4;
  std::vector<Tone> tones;
  std::map<std::string, Instrument> instruments;
  std::vector<Track> tracks;
  Echo echo;
};

inline constexpr double kMaxSeconds = 600;

namespace detail {
inline bool Num(const nlohmann::json& j, const char* key, double& out, double lo, double hi, std::string& err) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_number()) return err = std::string("\"") + key + "\" must be a number", false;
  const double d = v.get<double>();
  if (!(d >= lo && d <= hi))
    return err = std::string("\"") + key + "\" must be between " + std::to_string(lo) + " and " + std::to_string(hi),
           false;
  out = d;
  return true;
}

inline bool ParseWave(const nlohmann::json& j, Wave& out, std::string& err) {
  if (!j.contains("wave")) return true;
  const std::string w = j["wave"].is_string() ? j["wave"].get<std::string>() : "";
  if (w == "sine") out = Wave::Sine;
  else if (w == "square") out = Wave::Square;
  else if (w == "triangle") out = Wave::Triangle;
  else if (w == "saw") out = Wave::Saw;
  else if (w == "noise") out = Wave::Noise;
  else return err = "\"wave\" must be sine, square, triangle, saw or noise", false;
  return true;
}

// "C4" -> 261.63 Hz, "F#3", "Bb2"; false when it is not a note name.
inline bool NoteFreq(const std::string& s, double& hz) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  int semi = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#') ++semi, ++i;
  else if (s[i] == 'b') --semi, ++i;
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
  const int midi = (s[i] - '0' + 1) * 12 + semi;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// "0.5", "2", "1/3"; false unless a positive finite number.
inline bool Beats(const std::string& s, double& out) {
  if (s.empty()) return false;
  const size_t slash = s.find('/');
  auto num = [](const std::string& t, double& v) {
    if (t.empty()) return false;
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(v);
  };
  double a = 0, b = 1;
  if (slash == std::string::npos) {
    if (!num(s, a)) return false;
  } else if (!num(s.substr(0, slash), a) || !num(s.substr(slash + 1), b) || b <= 0) {
    return false;
  }
  out = a / b;
  return out > 0 && out <= 10000;
}

inline bool ParseInstrument(const nlohmann::json& j, Instrument& ins, std::string& err) {
  if (!j.is_object()) return err = "an instrument is a JSON object", false;
  if (!ParseWave(j, ins.wave, err)) return false;
  if (!Num(j, "volume", ins.volume, 0, 1, err) || !Num(j, "attack", ins.attack, 0, 60, err) ||
      !Num(j, "decay", ins.decay, 0, 60, err) || !Num(j, "sustain", ins.sustain, 0, 1, err) ||
      !Num(j, "release", ins.release, 0, 60, err) || !Num(j, "glide", ins.glide, 0.01, 100, err) ||
      !Num(j, "glideSeconds", ins.glideSeconds, 0.001, 60, err) || !Num(j, "lowpass", ins.lowpass, 0, 20000, err) ||
      !Num(j, "highpass", ins.highpass, 0, 20000, err) || !Num(j, "detune", ins.detune, -1200, 1200, err) ||
      !Num(j, "freq", ins.freq, 1, 20000, err))
    return false;
  if (j.contains("harmonics")) {
    const auto& h = j["harmonics"];
    if (!h.is_array() || h.empty() || h.size() > 64)
      return err = "\"harmonics\" must be a list of 1 to 64 levels", false;
    for (const auto& v : h) {
      if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
        return err = "\"harmonics\" levels must be numbers between 0 and 1", false;
      ins.harmonics.push_back(v.get<double>());
    }
  }
  if (j.contains("formants")) {
    const auto& f = j["formants"];
    if (!f.is_array() || f.empty()) return err = "\"formants\" must be a list of [Hz, width] pairs", false;
    for (const auto& p : f) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() || !(p[0].get<double>() > 0) ||
          !(p[1].get<double>() > 0))
        return err = "\"formants\" must be a list of [Hz, width] pairs, both above 0", false;
      ins.formants.emplace_back(p[0].get<double>(), p[1].get<double>());
    }
  }
  if ((!ins.harmonics.empty() || !ins.formants.empty()) && ins.wave != Wave::Sine)
    return err = "\"harmonics\" and \"formants\" shape a sine wave only", false;
  return true;
}

// One track's "notes" text into notes from beat `at`; false with `err` naming the token or bar.
inline bool ParseNotes(const std::string& text, double at, int beatsPerBar, double transpose, const Instrument& ins,
                       std::vector<Note>& out, double& end, std::string& err) {
  std::istringstream in(text);
  std::string tok;
  double barStart = at;
  int bar = 1;
  const double shift = std::pow(2.0, transpose / 12.0);
  while (in >> tok) {
    if (tok == "|") {
      const double got = at - barStart;
      if (std::fabs(got - beatsPerBar) > 1e-6) {
        std::ostringstream m;
        m << "bar " << bar << " holds " << got << " beats, not " << beatsPerBar;
        return err = m.str(), false;
      }
      barStart = at;
      ++bar;
      continue;
    }
    const size_t colon = tok.find(':');
    const std::string pitch = tok.substr(0, colon);
    double beats = 1;
    if (colon != std::string::npos && !Beats(tok.substr(colon + 1), beats))
      return err = "\"" + tok + "\": the beats after ':' must be a number above 0", false;
    if (pitch != "r") {
      Note n{at, beats, {}};
      size_t i = 0;
      while (i <= pitch.size()) {
        const size_t plus = std::min(pitch.find('+', i), pitch.size());
        const std::string one = pitch.substr(i, plus - i);
        double hz = 0;
        if (one == "x") hz = ins.freq;
        else if (!NoteFreq(one, hz))
          return err = "\"" + tok + "\": \"" + one + "\" is not a note (C4, F#3, Bb2, x or r)", false;
        n.freqs.push_back(hz * shift);
        i = plus + 1;
      }
      out.push_back(std::move(n));
    }
    at += beats;
  }
  end = at;
  return true;
}
}  // namespace detail

// Reads a recipe; false with `err` naming the bad key.
inline bool ParseRecipe(const nlohmann::json& j, Recipe& r, std::string& err) {
  r = Recipe{};
  if (!j.is_object()) return err = "a recipe is a JSON object", false;
  if (!j.contains("seconds")) return err = "\"seconds\" (the clip length) is missing", false;
  if (!detail::Num(j, "seconds", r.seconds, 0.001, kMaxSeconds, err)) return false;
  double rate = r.rate;
  if (!detail::Num(j, "rate", rate, 8000, 96000, err)) return false;
  if (rate != std::floor(rate)) return err = "\"rate\" must be a whole number of samples per second", false;
  r.rate = static_cast<int>(rate);
  if (!detail::Num(j, "volume", r.volume, 0, 1, err) || !detail::Num(j, "peak", r.peak, 0, 1, err) ||
      !detail::Num(j, "loudness", r.loudness, 0, 1, err))
    return false;
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return err = "\"loop\" must be true or false", false;
    r.loop = j["loop"].get<bool>();
  }
  if (!detail::Num(j, "tempo", r.tempo, 0, 1000, err)) return false;
  double bpb = r.beatsPerBar;
  if (!detail::Num(j, "beatsPerBar", bpb, 1, 32, err)) return false;
  if (bpb != std::floor(bpb)) return err = "\"beatsPerBar\" must be a whole number", false;
  r.beatsPerBar = static_cast<int>(bpb);

  if (j.contains("tones")) {
    if (!j["tones"].is_array()) return err = "\"tones\" must be a list", false;
    for (size_t i = 0; i < j["tones"].size(); ++i) {
      const auto& t = j["tones"][i];
      const std::string at = "tones[" + std::to_string(i) + "]: ";
      if (!t.is_object()) return err = at + "a tone is a JSON object", false;
      Tone tone;
      std::string e;
      if (!detail::ParseWave(t, tone.wave, e) || !detail::Num(t, "freq", tone.freq, 1, 20000, e) ||
          !detail::Num(t, "to", tone.to, 1, 20000, e) || !detail::Num(t, "start", tone.start, 0, kMaxSeconds, e) ||
          !detail::Num(t, "seconds", tone.seconds, 0, kMaxSeconds, e) ||
          !detail::Num(t, "volume", tone.volume, 0, 1, e) ||
          !detail::Num(t, "attack", tone.attack, 0, kMaxSeconds, e) ||
          !detail::Num(t, "release", tone.release, 0, kMaxSeconds, e))
        return err = at + e, false;
      r.tones.push_back(tone);
    }
  }

  if (j.contains("instruments")) {
    if (!j["instruments"].is_object()) return err = "\"instruments\" must be an object of named instruments", false;
    for (const auto& [name, def] : j["instruments"].items()) {
      Instrument ins;
      std::string e;
      if (!detail::ParseInstrument(def, ins, e)) return err = "instruments." + name + ": " + e, false;
      r.instruments[name] = ins;
    }
  }

  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) return err = "\"tracks\" must be a list", false;
    if (!(r.tempo > 0)) return err = "\"tempo\" (beats per minute) is needed by \"tracks\"", false;
    const double clipBeats = r.seconds * r.tempo / 60;
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      const auto& t = j["tracks"][i];
      const std::string at = "tracks[" + std::to_string(i) + "]: ";
      if (!t.is_object()) return err = at + "a track is a JSON object", false;
      if (!t.contains("instrument") || !t["instrument"].is_string())
        return err = at + "\"instrument\" (a name from \"instruments\") is missing", false;
      Track track;
      track.instrument = t["instrument"].get<std::string>();
      const auto ins = r.instruments.find(track.instrument);
      if (ins == r.instruments.end())
        return err = at + "\"instrument\" \"" + track.instrument + "\" is not defined", false;
      // "notes" may be split into a list of texts (a line per phrase) that read as one.
      std::string notes;
      if (t.contains("notes") && t["notes"].is_string()) {
        notes = t["notes"].get<std::string>();
      } else if (t.contains("notes") && t["notes"].is_array()) {
        for (const auto& line : t["notes"]) {
          if (!line.is_string()) return err = at + "\"notes\" must be a text or a list of texts", false;
          notes += line.get<std::string>() + " ";
        }
      } else {
        return err = at + "\"notes\" (a text of notes) is missing", false;
      }
      double start = 0, repeat = 1, transpose = 0;
      std::string e;
      if (!detail::Num(t, "volume", track.volume, 0, 1, e) || !detail::Num(t, "start", start, 0, 100000, e) ||
          !detail::Num(t, "repeat", repeat, 1, 1000, e) || !detail::Num(t, "transpose", transpose, -48, 48, e))
        return err = at + e, false;
      if (repeat != std::floor(repeat)) return err = at + "\"repeat\" must be a whole number", false;
      double beat = start;
      for (int k = 0; k < static_cast<int>(repeat); ++k) {
        double end = beat;
        if (!detail::ParseNotes(notes, beat, r.beatsPerBar, transpose, ins->second, track.notes, end, e))
          return err = at + "\"notes\": " + e, false;
        beat = end;
      }
      if (track.notes.empty()) return err = at + "\"notes\" holds no notes, only rests", false;
      // A loop that wraps a note's start round to the beginning is a mistake of the recipe, not a tail.
      if (r.loop && !track.notes.empty() && track.notes.back().beat >= clipBeats - 1e-6)
        return err = at + "a note starts after the end of the loop", false;
      r.tracks.push_back(std::move(track));
    }
  }

  if (r.loop && r.tempo > 0) {
    const double bars = r.seconds * r.tempo / 60 / r.beatsPerBar;
    if (std::fabs(bars - std::round(bars)) > 1e-6 || std::round(bars) < 1) {
      std::ostringstream m;
      m << "\"seconds\" must be a whole number of bars for a loop: one bar at " << r.tempo << " bpm is "
        << 60.0 * r.beatsPerBar / r.tempo << " s";
      return err = m.str(), false;
    }
  }

  if (j.contains("echo")) {
    const auto& e = j["echo"];
    if (!e.is_object()) return err = "\"echo\" must be an object", false;
    std::string m;
    if (!detail::Num(e, "delay", r.echo.delay, 0.001, 10, m) ||
        !detail::Num(e, "feedback", r.echo.feedback, 0, 0.9, m) || !detail::Num(e, "mix", r.echo.mix, 0, 1, m))
      return err = "echo: " + m, false;
    if (!e.contains("delay")) return err = "echo: \"delay\" (seconds) is missing", false;
  }

  if (!j.contains("tones") && r.tracks.empty()) r.tones.push_back(Tone{});
  return true;
}

// A recipe file's text (// comments allowed); false with `err` when it is not JSON or not a recipe.
inline bool ParseRecipeText(const std::string& text, Recipe& r, std::string& err) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (j.is_discarded()) return err = "not valid JSON", false;
  return ParseRecipe(j, r, err);
}

inline constexpr double kLoudnessCeiling = 0.9;  // peak limit of "loudness" without "peak"

namespace detail {
// RMS of the loudest 100 ms of `mix` (all of it when shorter).
template <typename Sample>
double LoudestWindow(const std::vector<Sample>& mix, int rate, double unit = 1) {
  const size_t w = std::max<size_t>(1, static_cast<size_t>(rate / 10));
  double win = 0, best = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double v = mix[i] / unit;
    win += v * v;
    if (i >= w) {
      const double old = mix[i - w] / unit;
      win -= old * old;
    }
    best = std::max(best, std::sqrt(std::max(0.0, win) / static_cast<double>(std::min(w, i + 1))));
  }
  return best;
}

inline double Osc(Wave w, double p, uint32_t& noise) {
  switch (w) {
    case Wave::Sine: return std::sin(6.283185307179586 * p);
    case Wave::Square: return p < 0.5 ? 1 : -1;
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
  }
  return 0;
}

// Adds one instrument note at `hz`, held `gate` seconds, into `mix` from sample `first`; a loop wraps.
inline void Voice(const Instrument& ins, double hz, double gate, double gain, size_t first, int rate, bool loop,
                  uint32_t seed, std::vector<double>& mix) {
  const size_t n = mix.size();
  if (n == 0) return;
  const double total = gate + ins.release;
  const size_t count = static_cast<size_t>(std::llround(total * rate));
  // Partials of the sine: explicit levels, or peaks round the formants, or just the fundamental.
  std::vector<double> parts = ins.harmonics;
  if (!ins.formants.empty()) {
    parts.clear();
    for (int k = 1; k * hz < rate * 0.45 && k <= 64; ++k) {
      double a = 0.04 / k;  // a little of every partial keeps the voice buzzy, not whistled
      for (const auto& [f, w] : ins.formants) a += std::exp(-std::pow((k * hz - f) / w, 2));
      parts.push_back(a);
    }
  }
  if (parts.empty()) parts.push_back(1);
  double sum = 0;
  for (double a : parts) sum += a;
  for (double& a : parts) a /= sum;
  const double lpA = ins.lowpass > 0 ? 1 - std::exp(-6.283185307179586 * ins.lowpass / rate) : 1;
  const double hpA = ins.highpass > 0 ? 1 - std::exp(-6.283185307179586 * ins.highpass / rate) : 0;
  const double det = std::pow(2.0, ins.detune / 1200);
  double phase = 0, phase2 = 0.25, lp = 0, hpLow = 0, level = 0;
  uint32_t noise = seed * 2654435761u + 12345u;
  for (size_t k = 0; k < count; ++k) {
    const size_t at = first + k;
    if (!loop && at >= n) break;
    const double t = static_cast<double>(k) / rate;
    // Envelope: attack, decay to sustain while held, then release from wherever it had got to.
    double env;
    if (t < ins.attack) env = t / ins.attack;
    else if (t < ins.attack + ins.decay) env = 1 - (1 - ins.sustain) * (t - ins.attack) / ins.decay;
    else env = ins.sustain;
    if (t < gate) level = env;
    else env = ins.release > 0 ? level * std::max(0.0, 1 - (t - gate) / ins.release) : 0;
    const double f = ins.glide == 1 ? hz : hz * std::pow(ins.glide, std::min(t, ins.glideSeconds) / ins.glideSeconds);
    phase += f / rate;
    phase2 += f * det / rate;
    double v = 0;
    if (ins.wave == Wave::Sine) {
      for (size_t h = 0; h < parts.size(); ++h) v += parts[h] * std::sin(6.283185307179586 * (h + 1) * phase);
    } else {
      v = Osc(ins.wave, phase - std::floor(phase), noise);
    }
    if (ins.detune != 0 && ins.wave != Wave::Noise) {
      double p2 = phase2 - std::floor(phase2);
      v = 0.5 * (v + (ins.wave == Wave::Sine ? std::sin(6.283185307179586 * p2) : Osc(ins.wave, p2, noise)));
    }
    lp += lpA * (v - lp);
    v = lp;
    if (hpA > 0) {
      hpLow += hpA * (v - hpLow);
      v -= hpLow;
    }
    mix[at % n] += v * env * ins.volume * gain;
  }
}
}  // namespace detail

// Mono samples, exactly round(seconds * rate) of them; tones and tracks are summed, echoed, scaled and
// clipped.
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
    for (size_t k = 0; k < count && (r.loop || first + k < n) && n > 0; ++k) {
      const double s = static_cast<double>(k) / r.rate;
      const double f = t.freq + (to - t.freq) * (len > 0 ? s / len : 0);
      phase += f / r.rate;
      const double v = detail::Osc(t.wave, phase - std::floor(phase), noise);
      double env = 1;
      if (t.attack > 0 && s < t.attack) env = s / t.attack;
      const double left = len - s;
      if (t.release > 0 && left < t.release) env = std::min(env, std::max(0.0, left / t.release));
      mix[(first + k) % n] += v * env * t.volume;
    }
  }
  uint32_t seed = 1;
  for (const Track& track : r.tracks) {
    const Instrument& ins = r.instruments.at(track.instrument);
    for (const Note& note : track.notes) {
      const size_t first = static_cast<size_t>(std::llround(note.beat * 60 / r.tempo * r.rate));
      if (!r.loop && first >= n) continue;
      for (double hz : note.freqs)
        detail::Voice(ins, hz, note.beats * 60 / r.tempo, track.volume, first, r.rate, r.loop, seed++, mix);
    }
  }
  if (r.echo.delay > 0 && r.echo.mix > 0 && n > 0) {
    // A sum of decaying taps of the dry mix, wrapped round a loop so the echo crosses the seam too.
    const std::vector<double> dry = mix;
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(r.echo.delay * r.rate)));
    double gain = r.echo.mix;
    for (size_t tap = 1; gain > 0.005 && tap < 64; ++tap, gain *= r.echo.feedback) {
      const size_t shift = tap * d;
      if (!r.loop && shift >= n) break;
      for (size_t i = 0; i < n; ++i) {
        if (r.loop) mix[i] += gain * dry[(i + n - shift % n) % n];
        else if (i >= shift) mix[i] += gain * dry[i - shift];
      }
      if (r.echo.feedback <= 0) break;
    }
  }
  double scale = r.volume;
  if (r.peak > 0 || r.loudness > 0) {
    double top = 0;
    for (double v : mix) top = std::max(top, std::fabs(v));
    if (top > 0) scale = r.peak > 0 ? r.peak / top : 1;
    if (r.loudness > 0 && top > 0) {
      const double loud = detail::LoudestWindow(mix, r.rate);
      // Loudness first, but never past the peak ceiling: a spiky sound comes out a little quieter
      // rather than clipped.
      scale = std::min(loud > 0 ? r.loudness / loud : 1, (r.peak > 0 ? r.peak : kLoudnessCeiling) / top);
    }
  }
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0, 1.0) * 32767));
  return out;
}

// Loudness figures of rendered samples, as fractions of full scale.
struct Levels {
  double peak = 0, rms = 0;
  double loudest = 0;  // RMS of the loudest 100 ms: how loud a short sound seems, tail or no tail
  size_t clipped = 0;  // samples at full scale
};
inline Levels Measure(const std::vector<int16_t>& pcm, int rate) {
  Levels l;
  double sq = 0;
  for (int16_t s : pcm) {
    const double v = std::abs(static_cast<int>(s)) / 32767.0;
    l.peak = std::max(l.peak, v);
    sq += v * v;
    l.clipped += std::abs(static_cast<int>(s)) >= 32767;
  }
  l.rms = pcm.empty() ? 0 : std::sqrt(sq / static_cast<double>(pcm.size()));
  l.loudest = detail::LoudestWindow(pcm, rate, 32767.0);
  return l;
}

// Writes a 16-bit mono PCM WAV; false when the file cannot be written.
inline bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  u32(36 + data);
  f.write("WAVE", 4);
  f.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return static_cast<bool>(f.flush());
}

}  // namespace velmo::synth

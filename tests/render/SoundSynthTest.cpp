// The sound baker: a recipe becomes a WAV of exactly the length the recipe states (the length the
// game reports before any WAV exists), and a bad recipe is refused with the key that is wrong. Notes
// land on their beats at their pitch, a loop's last sample flows into its first, and every recipe of
// the game's assets renders unclipped and is baked where the runtime looks, folders included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/BakedAssets.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchAssets.h"
#include "tools/soundsynth/Synth.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<int16_t> Bake(const std::string& text) {
  synth::Recipe r;
  std::string err;
  EXPECT_TRUE(synth::ParseRecipeText(text, r, err)) << err << "\n" << text;
  return synth::Render(r);
}

// How far the loop's seam jumps, against the 99th percentile of the jumps between neighbours inside.
struct Seam {
  double jump = 0, typical = 0;
};
Seam MeasureSeam(const std::vector<int16_t>& pcm) {
  std::vector<int> steps;
  for (size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
  std::sort(steps.begin(), steps.end());
  return {static_cast<double>(std::abs(pcm.front() - pcm.back())), static_cast<double>(steps[steps.size() * 99 / 100])};
}

// The recipes under assets/sounds, as names without ".sound" ("burger_Win", "Sounds/Button").
std::vector<std::string> AssetRecipes() {
  std::vector<std::string> out;
  const fs::path dir = fs::path(Resources::Root()) / "sounds";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".sound") continue;
    fs::path rel = fs::relative(it->path(), dir);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SoundSynthTest, ARecipeBakesToAWavOfItsStatedLength) {
  const json recipe = json::parse(R"({"seconds": 0.25, "rate": 22050,
      "tones": [{"wave": "square", "freq": 440, "to": 880, "seconds": 0.1},
                {"wave": "noise", "start": 0.1, "volume": 0.3}]})");
  synth::Recipe r;
  std::string err;
  ASSERT_TRUE(synth::ParseRecipe(recipe, r, err)) << err;
  const std::vector<int16_t> pcm = synth::Render(r);
  ASSERT_EQ(pcm.size(), 5513u);  // 0.25 s at 22050 Hz
  EXPECT_EQ(synth::Render(r), pcm) << "baking twice gives the same bytes";
  int loud = 0;
  for (int16_t v : pcm) loud += std::abs(v) > 1000;
  EXPECT_GT(loud, 2000);

  const test::TempDir tmp("synth");
  const auto file = tmp / "tone.wav";
  ASSERT_TRUE(synth::WriteWav(file.string(), pcm, r.rate));
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV(file.c_str(), &wav, &buf, &len), nullptr) << SDL_GetError();
  EXPECT_EQ(wav.freq, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(len, pcm.size() * 2);
  SDL_FreeWAV(buf);
}

TEST(SoundSynthTest, BadRecipesAreRefusedNamingTheKey) {
  struct Case {
    const char* recipe;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({})", "seconds"},
      {R"({"seconds": -1})", "seconds"},
      {R"({"seconds": "long"})", "seconds"},
      {R"({"seconds": 1, "tones": 3})", "tones"},
      {R"({"seconds": 1, "tones": [{"wave": "organ"}]})", "wave"},
      {R"({"seconds": 1, "tones": [{"freq": 0}]})", "freq"},
      {R"([1, 2])", "object"},
      {R"({"seconds": 1, "rate": 22050.5})", "rate"},
      {R"({"seconds": 1, "loudness": 2})", "loudness"},
      {R"({"seconds": 1, "loop": "yes"})", "loop"},
      {R"({"seconds": 1, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4"}]})", "tempo"},
      {R"({"seconds": 1, "tempo": 120, "tracks": [{"instrument": "piano", "notes": "C4"}]})", "piano"},
      {R"({"seconds": 1, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a"}]})", "notes"},
      {R"({"seconds": 1, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "H4:1"}]})",
       "H4"},
      {R"({"seconds": 1, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:0"}]})",
       "C4:0"},
      {R"({"seconds": 1, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4+Q:1"}]})",
       "Q"},
      {R"({"seconds": 4, "tempo": 120, "instruments": {"a": {}},
           "tracks": [{"instrument": "a", "notes": "C4:4 | C4:3 |"}]})",
       "bar 2 holds 3 beats"},
      {R"({"seconds": 4, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": [1]}]})",
       "notes"},
      {R"({"seconds": 4, "tempo": 120, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "r:1"}]})",
       "no notes"},
      {R"({"seconds": 3, "tempo": 120, "loop": true, "instruments": {"a": {}},
           "tracks": [{"instrument": "a", "notes": "C4:1"}]})",
       "whole number of bars"},
      {R"({"seconds": 2, "tempo": 120, "loop": true, "instruments": {"a": {}},
           "tracks": [{"instrument": "a", "notes": "r:4 C4:1"}]})",
       "after the end of the loop"},
      {R"({"seconds": 1, "instruments": {"a": {"wave": "square", "harmonics": [1, 0.5]}}})", "instruments.a"},
      {R"({"seconds": 1, "instruments": {"a": {"sustain": 3}}})", "sustain"},
      {R"({"seconds": 1, "instruments": {"a": {"formants": [[700]]}}})", "formants"},
      {R"({"seconds": 1, "echo": {"feedback": 0.3}})", "delay"},
      {R"({"seconds": 1, "echo": {"delay": 0.2, "feedback": 1.5}})", "feedback"},
  };
  for (const Case& c : cases) {
    synth::Recipe r;
    std::string err;
    EXPECT_FALSE(synth::ParseRecipe(json::parse(c.recipe), r, err)) << c.recipe;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.recipe << " -> " << err;
  }
  synth::Recipe r;
  std::string err;
  EXPECT_FALSE(synth::ParseRecipeText("{\"seconds\": 1,", r, err));
  EXPECT_NE(err.find("JSON"), std::string::npos) << err;
}

TEST(SoundSynthTest, NotesLandOnTheirBeatsAtTheirPitch) {
  // 120 bpm: a beat is 0.5 s. Hits on beats 0, 2, 2.5 and 3.75; nothing sounds before each one.
  const int rate = 22050;
  const auto pcm = Bake(R"({"seconds": 2, "rate": 22050, "tempo": 120,
      "instruments": {"tick": {"wave": "square", "freq": 1000, "attack": 0.001, "decay": 0.03, "sustain": 0,
                               "release": 0.005}},
      "tracks": [{"instrument": "tick", "notes": "x:1 r:1 x:1/2 x:1/2 r:3/4 x:1/4 |"}]})");
  ASSERT_EQ(pcm.size(), 44100u);
  auto firstSound = [&](double from, double to) {
    for (size_t i = static_cast<size_t>(from * rate); i < static_cast<size_t>(to * rate) && i < pcm.size(); ++i)
      if (std::abs(pcm[i]) > 300) return static_cast<double>(i) / rate;
    return -1.0;
  };
  for (double beat : {0.0, 2.0, 2.5, 3.75}) {
    const double at = beat * 0.5;
    if (at > 0) {
      EXPECT_EQ(firstSound(at - 0.1, at), -1.0) << "silence before beat " << beat;
    }
    EXPECT_NEAR(firstSound(at, at + 0.05), at, 0.003) << "a hit on beat " << beat;
  }
  EXPECT_EQ(firstSound(0.05, 0.95), -1.0) << "the rest stays silent";

  // A held A4 is 440 Hz; transposed an octave it is 880 Hz; a chord sounds all of its notes.
  struct Pitch {
    const char* notes;
    double transpose, hz;
  };
  for (const Pitch& p : {Pitch{"A4:2", 0, 440}, Pitch{"A4:2", 12, 880}, Pitch{"C4:2", 0, 261.63},
                         Pitch{"F#5:2", 0, 739.99}, Pitch{"Bb3:2", 0, 233.08}}) {
    json j = json::parse(R"({"seconds": 1, "rate": 22050, "tempo": 120,
        "instruments": {"pure": {"wave": "sine", "attack": 0.001, "sustain": 1}}})");
    j["tracks"] = json::array({{{"instrument", "pure"}, {"notes", p.notes}, {"transpose", p.transpose}}});
    const auto tone = Bake(j.dump());
    int crossings = 0;  // over the middle half second
    for (size_t i = rate / 4 + 1; i < static_cast<size_t>(rate * 3 / 4); ++i)
      crossings += (tone[i - 1] < 0) != (tone[i] < 0);
    EXPECT_NEAR(crossings / 2.0 / 0.5, p.hz, 3) << p.notes << " +" << p.transpose;
  }
  const auto chord = Bake(R"({"seconds": 0.5, "rate": 22050, "tempo": 120,
      "instruments": {"pure": {"wave": "sine", "sustain": 1}},
      "tracks": [{"instrument": "pure", "notes": "C4+E4+G4:1"}]})");
  const auto single = Bake(R"({"seconds": 0.5, "rate": 22050, "tempo": 120,
      "instruments": {"pure": {"wave": "sine", "sustain": 1}},
      "tracks": [{"instrument": "pure", "notes": "C4:1"}]})");
  EXPECT_GT(synth::Measure(chord, rate).rms, 1.4 * synth::Measure(single, rate).rms) << "three notes, not one";
}

TEST(SoundSynthTest, ALoopFlowsFromItsLastSampleIntoItsFirst) {
  // A held saw chord that rings past the end and an echo that crosses the seam: both wrap round.
  const std::string body = R"("seconds": 2, "rate": 22050, "tempo": 120,
      "instruments": {"pad": {"wave": "triangle", "lowpass": 1500, "attack": 0.05, "sustain": 0.8, "release": 0.4}},
      "tracks": [{"instrument": "pad", "notes": "C4+E4:3 G3:1 |"}],
      "echo": {"delay": 0.3, "feedback": 0.4, "mix": 0.3})";
  const auto looped = Bake("{\"loop\": true, " + body + "}");
  const Seam seam = MeasureSeam(looped);
  EXPECT_LE(seam.jump, seam.typical) << "the seam jumps like the samples inside it";
  // The same clip played straight: its last note is cut off mid-wave and jumps at the seam.
  const Seam cut = MeasureSeam(Bake("{\"loop\": false, " + body + "}"));
  EXPECT_GT(cut.jump, cut.typical) << "the check catches a clip that does not wrap";
}

TEST(SoundSynthTest, LoudnessSetsTheLoudestMomentAndNeverClips) {
  const int rate = 22050;
  for (double target : {0.1, 0.3}) {
    json j = json::parse(R"({"seconds": 0.5, "rate": 22050, "tones": [{"wave": "triangle", "freq": 500}]})");
    j["loudness"] = target;
    const auto l = synth::Measure(Bake(j.dump()), rate);
    EXPECT_NEAR(l.loudest, target, 0.01);
  }
  // A spike would need far more than full scale to reach that loudness: the peak ceiling wins.
  const auto spike = synth::Measure(Bake(R"({"seconds": 0.5, "rate": 22050, "loudness": 0.8,
      "tones": [{"wave": "sine", "freq": 1000, "seconds": 0.005, "attack": 0, "release": 0}]})"),
                                    rate);
  EXPECT_NEAR(spike.peak, synth::kLoudnessCeiling, 0.01);
  EXPECT_EQ(spike.clipped, 0u);
}

TEST(SoundSynthTest, TheGamesSoundsRenderCleanAndTheMusicLoopsSeamlessly) {
  const auto names = AssetRecipes();
  ASSERT_FALSE(names.empty()) << "no recipes under " << Resources::Root();
  int loops = 0;
  for (const std::string& name : names) {
    synth::Recipe r;
    std::string err;
    ASSERT_TRUE(
        synth::ParseRecipeText(test::ReadFile(fs::path(Resources::Root()) / "sounds" / (name + ".sound")), r, err))
        << name << ": " << err;
    const auto pcm = synth::Render(r);
    const auto l = synth::Measure(pcm, r.rate);
    EXPECT_EQ(l.clipped, 0u) << name << " clips";
    EXPECT_GT(l.peak, 0.05) << name << " is all but silent";
    if (!r.loop) {
      // A clip that stops mid-note clicks as it ends: its last millisecond must have died away.
      int tail = 0;
      for (size_t i = pcm.size() - static_cast<size_t>(r.rate / 1000); i < pcm.size(); ++i)
        tail = std::max(tail, std::abs(static_cast<int>(pcm[i])));
      EXPECT_LT(tail, 0.02 * 32767) << name << " is cut off before its sound has faded";
      continue;
    }
    ++loops;
    const Seam seam = MeasureSeam(pcm);
    EXPECT_LE(seam.jump, seam.typical) << name << " clicks where it loops";
  }
  for (const char* music : {"burger_menuMusic", "burger_gameplayMusic", "cafe_menuMusic", "cafe_gameplayMusic"}) {
    synth::Recipe r;
    std::string err;
    ASSERT_TRUE(synth::ParseRecipeText(
        test::ReadFile(fs::path(Resources::Root()) / "sounds" / (std::string(music) + ".sound")), r, err))
        << music << ": " << err;
    EXPECT_TRUE(r.loop && r.tempo > 0) << music << " is a loop in bars";
    EXPECT_TRUE(r.seconds >= 20 && r.seconds <= 40) << music << ": " << r.seconds << " s";
  }
  EXPECT_GE(loops, 4);
}

// A player hears both games through one volume: the cafe's short clips sit at the loudness of the
// burger game's (its loudest 100 ms, which is what the ear takes from a short sound).
TEST(SoundSynthTest, TheCafeClipsAreAsLoudAsTheBurgerClips) {
  std::vector<double> burger, cafe;
  std::vector<std::string> cafeNames;
  for (const std::string& name : AssetRecipes()) {
    const bool isBurger = name.rfind("burger_", 0) == 0, isCafe = name.rfind("cafe_", 0) == 0;
    if (!isBurger && !isCafe) continue;
    synth::Recipe r;
    std::string err;
    ASSERT_TRUE(
        synth::ParseRecipeText(test::ReadFile(fs::path(Resources::Root()) / "sounds" / (name + ".sound")), r, err))
        << name << ": " << err;
    if (r.loop || r.seconds > 5) continue;  // music and long beds are mixed lower on purpose
    const double db = 20 * std::log10(std::max(1e-6, synth::Measure(synth::Render(r), r.rate).loudest));
    (isBurger ? burger : cafe).push_back(db);
    if (isCafe) cafeNames.push_back(name);
  }
  ASSERT_FALSE(burger.empty());
  ASSERT_GE(cafe.size(), 15u) << "the cafe names fifteen clips";
  std::sort(burger.begin(), burger.end());
  const double reference = burger[burger.size() / 2];
  for (size_t i = 0; i < cafe.size(); ++i)
    EXPECT_NEAR(cafe[i], reference, 3.0) << cafeNames[i] << " is " << cafe[i] << " dB against the burger's "
                                         << reference;
}

// What the runtime plays is the baked WAV of each recipe; a name with a folder ("Sounds/Button") is
// found below sounds/ like any other.
TEST(SoundSynthTest, EveryRecipeIsBakedWhereTheRuntimeLooksForIt) {
  ASSERT_FALSE(BakedAssetsDir().empty()) << "the tests run on the source assets, which the build bakes";
  for (const std::string& name : AssetRecipes()) {
    const auto seconds = Resources::SoundLength(name);
    ASSERT_TRUE(seconds) << name;
    const std::string wav = FindAssetFile("sounds", name, {".wav"});
    ASSERT_FALSE(wav.empty()) << "sounds/" << name << ".wav was not baked into " << BakedAssetsDir();
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(wav.c_str(), &format, &buf, &len), nullptr) << wav << ": " << SDL_GetError();
    EXPECT_NEAR(len / 2.0 / format.freq, *seconds, 1.0 / format.freq) << name << ": the baked length is the stated one";
    SDL_FreeWAV(buf);
  }
}

TEST(SoundSynthTest, ASoundNameWithAFolderResolvesBelowSounds) {
  test::ScratchAssets assets("soundfolder");
  assets.Write("sounds/Sounds/Button.sound", R"({"seconds": 0.12})");
  EXPECT_EQ(Resources::SoundLength("Sounds/Button"), 0.12);
  const AudioClipRef clip = AudioClips::Load("Sounds/Button");
  EXPECT_EQ(clip.name, "Sounds/Button");
  EXPECT_DOUBLE_EQ(clip.length, 0.12);
  EXPECT_FALSE(Resources::SoundLength("Sounds/Missing"));
  EXPECT_FALSE(Resources::SoundLength("../sounds/Sounds/Button")) << "a name never leaves the assets";

  synth::Recipe r;
  std::string err;
  ASSERT_TRUE(synth::ParseRecipe(json::parse(R"({"seconds": 0.12, "rate": 22050})"), r, err)) << err;
  ASSERT_TRUE(synth::WriteWav((assets.path() / "sounds/Sounds/Button.wav").string(), synth::Render(r), r.rate));
  EXPECT_EQ(FindAssetFile("sounds", "Sounds/Button", {".wav"}), (assets.path() / "sounds/Sounds/Button.wav").string());
}

}  // namespace
}  // namespace velmo

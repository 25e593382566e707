// The sound baker: a recipe becomes a WAV of exactly the length the recipe states (the length the
// game reports before any WAV exists), and a bad recipe is refused with the key that is wrong.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tools/soundsynth/Synth.h"

namespace velmo {
namespace {

using nlohmann::json;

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
  };
  for (const Case& c : cases) {
    synth::Recipe r;
    std::string err;
    EXPECT_FALSE(synth::ParseRecipe(json::parse(c.recipe), r, err)) << c.recipe;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.recipe << " -> " << err;
  }
}

}  // namespace
}  // namespace velmo

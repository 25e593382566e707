// velmo_soundsynth RECIPE.sound OUT.wav — bakes one sound recipe into a WAV file (run by the build,
// see cmake/Assets.cmake). A bad recipe fails the build with the file and the key that is wrong.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/soundsynth/Synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmo_soundsynth RECIPE.sound OUT.wav\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the recipe\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Recipes may carry // comments, like the scene files.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (j.is_discarded()) {
    std::fprintf(stderr, "%s: not valid JSON\n", argv[1]);
    return 1;
  }
  velmo::synth::Recipe recipe;
  std::string err;
  if (!velmo::synth::ParseRecipe(j, recipe, err)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
    return 1;
  }
  if (!velmo::synth::WriteWav(argv[2], velmo::synth::Render(recipe), recipe.rate)) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}

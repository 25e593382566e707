// velmo_soundsynth RECIPE.sound OUT.wav — bakes one sound recipe into a WAV file (run by the build,
// see cmake/Assets.cmake). A bad recipe fails the build with the file and the key that is wrong.
// velmo_soundsynth --levels RECIPE.sound... — prints each clip's length, peak, RMS and the RMS of its
// loudest 100 ms (dB of full scale) without writing anything, to compare loudness across the sounds.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/soundsynth/Synth.h"

namespace {

bool Load(const char* path, velmo::synth::Recipe& recipe) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the recipe\n", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string err;
  if (!velmo::synth::ParseRecipeText(text.str(), recipe, err)) {
    std::fprintf(stderr, "%s: %s\n", path, err.c_str());
    return false;
  }
  return true;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--levels") == 0) {
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
      velmo::synth::Recipe recipe;
      if (!Load(argv[i], recipe)) {
        ++bad;
        continue;
      }
      const auto l = velmo::synth::Measure(velmo::synth::Render(recipe), recipe.rate);
      std::printf("%-40s %6.2f s  peak %6.1f dB  rms %6.1f dB  loudest 100 ms %6.1f dB  clipped %zu\n", argv[i],
                  recipe.seconds, Db(l.peak), Db(l.rms), Db(l.loudest), l.clipped);
    }
    return bad ? 1 : 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmo_soundsynth RECIPE.sound OUT.wav | --levels RECIPE.sound...\n");
    return 2;
  }
  velmo::synth::Recipe recipe;
  if (!Load(argv[1], recipe)) return 1;
  if (!velmo::synth::WriteWav(argv[2], velmo::synth::Render(recipe), recipe.rate)) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}

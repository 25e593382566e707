// Decoding the build's sample clip (480 x 270, MPEG-4 part 2) as a player's worker does: each picture
// decoded and converted to RGBA, and the clip opened anew (what a loop costs). `pictures/s` is how
// far ahead of 24 pictures a second one worker stays.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/video/VideoDecoder.h"

namespace {

std::shared_ptr<const std::string> Clip() {
  static const auto bytes = [] {
    std::ifstream in(std::string(VELMO_BAKED_ASSETS) + "/video/AdSample.mp4", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return std::make_shared<const std::string>(s.str());
  }();
  return bytes;
}

void BM_DecodeAndConvertTheSampleClip(benchmark::State& state) {
  std::string why;
  int64_t pictures = 0;
  for (auto _ : state) {
    velmo::VideoDecoder dec;
    if (!dec.Open(Clip(), {}, why)) return state.SkipWithError(why.c_str());
    double t = 0;
    velmo::Picture pic;
    while (dec.Decode(t, why) == velmo::VideoDecoder::Step::Frame) {
      if (!dec.Convert(pic, why)) return state.SkipWithError(why.c_str());
      ++pictures;
    }
    benchmark::DoNotOptimize(pic.rgba.data());
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAndConvertTheSampleClip)->Unit(benchmark::kMillisecond);

void BM_OpenTheSampleClip(benchmark::State& state) {
  std::string why;
  for (auto _ : state) {
    velmo::VideoDecoder dec;
    if (!dec.Open(Clip(), {}, why)) return state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_OpenTheSampleClip)->Unit(benchmark::kMicrosecond);

}  // namespace

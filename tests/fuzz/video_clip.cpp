// Fuzzes the video decoder: any bytes as a clip held in memory, opened and its first pictures decoded
// and converted, as a player's worker does. Either it opens or it says why; a picture that decodes is
// within the limits. Seed it with the build's sample clip (build-fuzz/assets/video/AdSample.mp4).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Module.h"
#include "engine/video/VideoDecoder.h"

// The video module's code is linked in (instrumented with the rest), not loaded.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmo::Module::Provide("velmo_video", velmo_video_table());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small limits keep each run short; the checks are the same at any size.
  const velmo::VideoLimits limits{size_t{1} << 20, 512, 64};
  auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
  velmo::VideoDecoder dec;
  std::string why;
  if (!dec.Open(bytes, limits, why)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  double t = 0, last = 0;
  for (int i = 0; i < 6; ++i) {
    const velmo::VideoDecoder::Step step = dec.Decode(t, why);
    if (step == velmo::VideoDecoder::Step::Error && why.empty()) __builtin_trap();
    if (step != velmo::VideoDecoder::Step::Frame) break;
    if (t < last) __builtin_trap();  // times never go back
    last = t;
    velmo::Picture pic;
    if (dec.Convert(pic, why) &&
        (pic.width < 1 || pic.width > 64 || pic.height < 1 || pic.height > 64 ||
         pic.rgba.size() != static_cast<size_t>(pic.width) * pic.height * 4))
      __builtin_trap();
  }
  // Looping starts the clip again from its bytes.
  if (!dec.Rewind(why) && why.empty()) __builtin_trap();
  return 0;
}

// The video module's interface: one clip's pictures decoded with FFmpeg, which only the module links
// (engine/video/ffmpeg/), so its libraries are mapped only once a clip plays. VideoDecoder is the
// game's side of it; nothing else calls it.
// - A codec reads only the bytes it is given, which stay alive and unchanged while it is open.
// - One thread at a time; it touches nothing of the runtime.
#pragma once

#include <cstddef>
#include <string>

#include "engine/render/PictureStore.h"

namespace velmo {

struct VideoLimits {
  size_t maxBytes = size_t{64} << 20;  // the whole clip
  int maxSide = 4096;                  // pixels, the decoded picture's width and height
  int outSide = 1920;                  // pixels: the RGBA copy is scaled down to fit (no screen shows more)
};

class VideoCodec {
 public:
  enum class Step { Frame, End, Error };
  virtual ~VideoCodec() = default;
  // As VideoDecoder's (the size cap is checked before).
  virtual bool Open(const std::string& bytes, const VideoLimits& limits, std::string& why) = 0;
  virtual Step Decode(double& time, std::string& why) = 0;
  virtual bool Convert(Picture& out, std::string& why) = 0;
  virtual double frameInterval() const = 0;
};

// The module's table ("velmo_video_table").
struct VideoModule {
  static constexpr unsigned kVersion = 1;
  unsigned version = kVersion;
  VideoCodec* (*create)() = nullptr;  // a closed codec, deleted by its owner
};

}  // namespace velmo

extern "C" const velmo::VideoModule* velmo_video_table();

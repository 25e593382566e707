// The pictures of one video clip held in memory, decoded one after another by the video module
// (engine/video/ffmpeg/, FFmpeg underneath), which is loaded with the first clip opened.
// - Reads only the bytes it is given; only MP4/QuickTime and Matroska/WebM containers with H.264,
//   HEVC, MPEG-4 part 2, VP8 or VP9 pictures are taken (VideoCodec.h).
// - Limits (VideoLimits): the clip's bytes, the pictures' size; the RGBA copy is fitted within outSide.
// - Without the module (missing or broken) every Open fails, as for a clip we cannot read: the
//   module's loader logs why, once.
// - One thread at a time; it touches nothing of the runtime (workers and the fuzz target use it).
#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoCodec.h"

namespace velmo {

class VideoDecoder {
 public:
  using Step = VideoCodec::Step;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False with `why` when the bytes are not a clip we take, break a limit or have no picture stream.
  bool Open(std::shared_ptr<const std::string> bytes, const VideoLimits& limits, std::string& why);
  // The next picture: `time` is its presentation time in seconds from the clip's start, never
  // decreasing. End after the last picture; Error (with `why`) when the clip turns out broken.
  Step Decode(double& time, std::string& why);
  // The picture Decode gave last, as RGBA rows from the top (pivot in the middle). False with `why`.
  bool Convert(Picture& out, std::string& why);
  // Back to the first picture (the clip is opened anew from its bytes).
  bool Rewind(std::string& why);
  // Seconds from one picture to the next: as the last two pictures were apart, else as the clip
  // states it; 0 when neither says.
  double frameInterval() const;

 private:
  std::unique_ptr<VideoCodec> codec_;
  std::shared_ptr<const std::string> bytes_;
  VideoLimits limits_;
};

}  // namespace velmo

/*
 * Guards a codec from the video module: Open checks the clip, loads the module and keeps the codec
 * only if it opened, and Decode and Convert then forward to it. After a failed Open there is no
 * codec, so both report that no clip is open.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/Module.h"

namespace velmo {

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(std::shared_ptr<const std::string> bytes, const VideoLimits& limits, std::string& why) {
  // The old codec goes first, because it reads from the bytes that the next line may release.
  codec_.reset();
  bytes_ = std::move(bytes);
  limits_ = limits;
  if (!bytes_ || bytes_->empty()) return why = "the clip is empty", false;
  if (bytes_->size() > limits.maxBytes)
    return why = "the clip is larger than " + std::to_string(limits.maxBytes) + " bytes", false;
  const VideoModule* video = Module::Get<VideoModule>("velmo_video", "videos do not play, their covers stay");
  if (!video) return why = "videos cannot be decoded here (the video module could not be loaded)", false;
  std::unique_ptr<VideoCodec> codec(video->create());
  if (!codec) return why = "out of memory", false;
  if (!codec->Open(*bytes_, limits, why)) return false;
  codec_ = std::move(codec);
  return true;
}

VideoDecoder::Step VideoDecoder::Decode(double& time, std::string& why) {
  if (!codec_) return why = "no clip open", Step::Error;
  return codec_->Decode(time, why);
}

bool VideoDecoder::Convert(Picture& out, std::string& why) {
  if (!codec_) return why = "no clip open", false;
  return codec_->Convert(out, why);
}

// A failed reopening leaves the decoder closed. With no clip ever given, this fails as an empty
// clip.
bool VideoDecoder::Rewind(std::string& why) {
  auto bytes = bytes_;
  return Open(std::move(bytes), limits_, why);
}

double VideoDecoder::frameInterval() const { return codec_ ? codec_->frameInterval() : 0; }

}  // namespace velmo

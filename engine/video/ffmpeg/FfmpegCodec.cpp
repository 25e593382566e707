// The video module: VideoCodec over FFmpeg (libavformat, libavcodec, libswscale). Built as a shared
// object of its own (velmo_video.so) that the game loads when the first clip plays; FFmpeg's headers
// and libraries stay in here.
// - Reads only the bytes it is given: FFmpeg opens no file or address of its own (every nested open a
//   container asks for is refused), and only MP4/QuickTime and Matroska/WebM containers with H.264,
//   HEVC, MPEG-4 part 2, VP8 or VP9 pictures are taken. Other streams (sound) are skipped unread.
#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/video/VideoCodec.h"

namespace velmo {

namespace {

// The container readers we take; every other one (playlists, image sequences, concat lists, raw
// streams) is refused even when the probe picks it, since some of those open further files.
constexpr const char* kFormats = "mov,mp4,matroska,webm";
constexpr const char* kDecoders = "h264,hevc,mpeg4,vp8,vp9";
constexpr int kIoBuffer = 32 * 1024;
// Broken packets in a row before the clip counts as broken (one bad packet only costs a picture).
constexpr int kMaxBadPackets = 16;
// A jump of the presentation time beyond this is taken as a broken time stamp.
constexpr double kMaxGapSeconds = 5;

bool Allowed(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9: return true;
    default: return false;
  }
}

std::string AvError(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(err, buf, sizeof buf);
  return buf;
}

// FFmpeg's own log would print to stderr from any thread; our caller logs one line per failure.
void Quiet() {
  static const bool once = [] {
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  (void)once;
}

class FfmpegCodec final : public VideoCodec {
 private:
  const std::string* bytes = nullptr;
  int64_t pos = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  SwsContext* sws = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  int64_t startPts = AV_NOPTS_VALUE;
  double interval = 0;
  double lastTime = -1;
  bool draining = false;
  bool haveFrame = false;
  int maxSide = 4096;
  int outSide = 1920;


 public:
  ~FfmpegCodec() override {
    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    if (io) {
      av_freep(&io->buffer);  // FFmpeg may have swapped the buffer we gave it
      avio_context_free(&io);
    }
  }

  static int Read(void* opaque, uint8_t* buf, int size) {
    auto* self = static_cast<FfmpegCodec*>(opaque);
    const int64_t left = static_cast<int64_t>(self->bytes->size()) - self->pos;
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buf, self->bytes->data() + self->pos, static_cast<size_t>(n));
    self->pos += n;
    return n;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<FfmpegCodec*>(opaque);
    const auto size = static_cast<int64_t>(self->bytes->size());
    int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return size;
      case SEEK_SET: to = offset; break;
      case SEEK_CUR: to = self->pos + offset; break;
      case SEEK_END: to = size + offset; break;
      default: return AVERROR(EINVAL);
    }
    if (to < 0 || to > size) return AVERROR(EINVAL);
    return self->pos = to;
  }

  // A container that names another file or address (a reference, a playlist entry) gets nothing.
  static int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

  bool Open(const std::string& data, const VideoLimits& limits, std::string& why) override {
    Quiet();
    bytes = &data;
    maxSide = limits.maxSide;
    outSide = std::max(1, limits.outSide);
    auto* buf = static_cast<uint8_t*>(av_malloc(kIoBuffer));
    if (!buf) return why = "out of memory", false;
    io = avio_alloc_context(buf, kIoBuffer, 0, this, &FfmpegCodec::Read, nullptr, &FfmpegCodec::Seek);
    if (!io) return av_free(buf), why = "out of memory", false;
    fmt = avformat_alloc_context();
    if (!fmt) return why = "out of memory", false;
    fmt->pb = io;
    fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    fmt->io_open = &FfmpegCodec::RefuseOpen;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "format_whitelist", kFormats, 0);
    av_dict_set(&opts, "codec_whitelist", kDecoders, 0);
    av_dict_set(&opts, "protocol_whitelist", "none", 0);
    const int err = avformat_open_input(&fmt, "", nullptr, &opts);
    av_dict_free(&opts);
    if (err < 0) return why = "not a clip we can read (" + AvError(err) + ")", false;  // fmt is freed
    // The containers we take state every stream's codec and size in their headers, so no stream is
    // probed by decoding (which would open decoders for sound as well).
    stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return why = "no picture stream", false;
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
      if (static_cast<int>(i) != stream) fmt->streams[i]->discard = AVDISCARD_ALL;
    AVStream* st = fmt->streams[stream];
    const AVCodecParameters* par = st->codecpar;
    if (!Allowed(par->codec_id)) return why = std::string("pictures in ") + avcodec_get_name(par->codec_id) +
                                              ", which we do not decode",
                                         false;
    // Some containers leave the size to the pictures (MPEG-4 part 2 in MP4); the decoder's pixel cap
    // and the check of every decoded picture hold then.
    if (par->width < 0 || par->height < 0 || par->width > maxSide || par->height > maxSide)
      return why = "pictures of " + std::to_string(par->width) + " x " + std::to_string(par->height) +
                   " (at most " + std::to_string(maxSide) + " on a side)",
             false;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return why = std::string("no decoder for ") + avcodec_get_name(par->codec_id), false;
    dec = avcodec_alloc_context3(codec);
    if (!dec || avcodec_parameters_to_context(dec, par) < 0) return why = "out of memory", false;
    dec->thread_count = 1;  // the clip already has a worker of its own
    dec->max_pixels = static_cast<int64_t>(maxSide) * maxSide;
    AVDictionary* decOpts = nullptr;
    av_dict_set(&decOpts, "codec_whitelist", kDecoders, 0);
    const int openErr = avcodec_open2(dec, codec, &decOpts);
    av_dict_free(&decOpts);
    if (openErr < 0) return why = "cannot start the decoder (" + AvError(openErr) + ")", false;
    frame = av_frame_alloc();
    pkt = av_packet_alloc();
    if (!frame || !pkt) return why = "out of memory", false;
    timeBase = st->time_base.num > 0 && st->time_base.den > 0 ? st->time_base : AVRational{1, 90000};
    startPts = st->start_time;
    const AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
      interval = av_q2d(av_inv_q(rate));
      if (!(interval > 0 && interval < 1)) interval = 0;  // not a rate a clip plays at
    }
    return true;
  }

  double TimeOf(const AVFrame* f) {
    double t = lastTime < 0 ? 0 : lastTime + (interval > 0 ? interval : 1.0 / 30);
    const int64_t pts = f->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE) {
      if (startPts == AV_NOPTS_VALUE) startPts = pts;
      const double s = static_cast<double>(pts - startPts) * av_q2d(timeBase);
      if (std::isfinite(s)) t = s;
    }
    if (lastTime >= 0) {
      if (!(t >= lastTime)) t = lastTime;
      if (t - lastTime > kMaxGapSeconds) t = lastTime + (interval > 0 ? interval : 1.0 / 30);
      // The step between pictures as they come beats a rate the header rounds (MP4 states it from
      // the length without the last picture).
      if (t > lastTime) interval = t - lastTime;
    } else if (!(t >= 0) || t > kMaxGapSeconds) {
      t = 0;
    }
    lastTime = t;
    return t;
  }

  Step Decode(double& time, std::string& why) override {
    haveFrame = false;
    int bad = 0;
    for (;;) {
      int err = avcodec_receive_frame(dec, frame);
      if (err == 0) {
        if (frame->width <= 0 || frame->height <= 0 || frame->width > maxSide || frame->height > maxSide) {
          why = "a picture of " + std::to_string(frame->width) + " x " + std::to_string(frame->height);
          return Step::Error;
        }
        time = TimeOf(frame);
        haveFrame = true;
        return Step::Frame;
      }
      if (err == AVERROR_EOF) return Step::End;
      if (err != AVERROR(EAGAIN)) {
        if (++bad > kMaxBadPackets) return why = "cannot decode the pictures (" + AvError(err) + ")", Step::Error;
        continue;
      }
      if (draining) return Step::End;
      err = av_read_frame(fmt, pkt);
      if (err == AVERROR_EOF) {
        draining = true;
        avcodec_send_packet(dec, nullptr);
        continue;
      }
      if (err < 0) return why = "cannot read the clip (" + AvError(err) + ")", Step::Error;
      if (pkt->stream_index != stream) {
        av_packet_unref(pkt);
        continue;
      }
      err = avcodec_send_packet(dec, pkt);
      av_packet_unref(pkt);
      if (err < 0 && err != AVERROR(EAGAIN) && ++bad > kMaxBadPackets)
        return why = "cannot decode the pictures (" + AvError(err) + ")", Step::Error;
    }
  }

  bool Convert(Picture& out, std::string& why) override {
    if (!haveFrame) return why = "no picture decoded", false;
    const auto src = static_cast<AVPixelFormat>(frame->format);
    if (src == AV_PIX_FMT_NONE || !sws_isSupportedInput(src)) return why = "pictures in a pixel format we cannot convert", false;
    const int w = frame->width, h = frame->height;
    const double fit = std::min(1.0, static_cast<double>(outSide) / std::max(w, h));
    const int ow = std::max(1, static_cast<int>(std::lround(w * fit)));
    const int oh = std::max(1, static_cast<int>(std::lround(h * fit)));
    sws = sws_getCachedContext(sws, w, h, src, ow, oh, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return why = "cannot convert the pictures", false;
    out.width = ow;
    out.height = oh;
    out.rgba.assign(static_cast<size_t>(ow) * oh * 4, 0);
    uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {ow * 4, 0, 0, 0};
    if (sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dstStride) != oh)
      return why = "cannot convert the pictures", false;
    return true;
  }
  double frameInterval() const override { return interval; }
};

VideoCodec* Create() { return new FfmpegCodec; }

}  // namespace

}  // namespace velmo

extern "C" const velmo::VideoModule* velmo_video_table() {
  static const velmo::VideoModule table{velmo::VideoModule::kVersion, &velmo::Create};
  return &table;
}

// velmo_clipmaker OUT.mp4 OUT-cover.png — encodes the sample clip of SampleClip.h (MPEG-4 part 2 in
// an MP4 file, the encoder every libavcodec build has) and writes its first frame as the cover picture
// (PNG). Run by the build (cmake/Assets.cmake); the output is the same bytes on every run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "tools/clipmaker/SampleClip.h"

namespace sc = velmo::sampleclip;

namespace {

// Returns 1 so a caller can report and leave in one statement; with err 0 only `what` is printed.
int Fail(const char* what, int err = 0) {
  char buf[256] = "";
  if (err) av_strerror(err, buf, sizeof buf);
  std::fprintf(stderr, "velmo_clipmaker: %s%s%s\n", what, err ? ": " : "", buf);
  return 1;
}

// Rows are packed without padding, 480 * 3 = 1440 bytes each, so pixel (2, 1) starts at byte (480
// + 2) * 3 = 1446.
std::vector<uint8_t> Rgb(int frame) {
  std::vector<uint8_t> px(static_cast<size_t>(sc::kWidth) * sc::kHeight * 3);
  for (int y = 0; y < sc::kHeight; ++y)
    for (int x = 0; x < sc::kWidth; ++x) {
      const sc::Rgb c = sc::PixelAt(frame, x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * sc::kWidth + x) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  return px;
}

// Sends `frame` (null: the end) to the encoder and writes what comes out.
int Drain(AVCodecContext* enc, AVFrame* frame, AVFormatContext* out, AVStream* st, AVPacket* pkt) {
  // A null frame switches the encoder to draining: it takes no more input and hands out what it
  // still holds.
  int err = avcodec_send_frame(enc, frame);
  if (err < 0) return Fail("encoding", err);
  while ((err = avcodec_receive_packet(enc, pkt)) >= 0) {
    // The encoder counts in ticks of 1/24 s, but writing the header may have given the stream a
    // finer time base; unscaled times would play at the wrong speed.
    av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
    pkt->stream_index = st->index;
    if ((err = av_interleaved_write_frame(out, pkt)) < 0) return Fail("writing", err);
  }
  // EAGAIN means the encoder wants another frame and EOF that it is fully drained; both end the
  // loop normally.
  return err == AVERROR(EAGAIN) || err == AVERROR_EOF ? 0 : Fail("encoding", err);
}

int WriteCover(const char* path) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
  if (!codec) return Fail("no PNG encoder");
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = sc::kWidth;
  enc->height = sc::kHeight;
  enc->pix_fmt = AV_PIX_FMT_RGB24;
  enc->time_base = {1, sc::kFps};
  enc->flags |= AV_CODEC_FLAG_BITEXACT;
  int err = avcodec_open2(enc, codec, nullptr);
  if (err < 0) return Fail("opening the PNG encoder", err);
  AVFrame* f = av_frame_alloc();
  f->format = enc->pix_fmt;
  f->width = enc->width;
  f->height = enc->height;
  av_frame_get_buffer(f, 0);
  const std::vector<uint8_t> rgb = Rgb(0);
  // Copied row by row because linesize may be larger than the 1440 bytes of a packed row.
  for (int y = 0; y < sc::kHeight; ++y)
    std::copy_n(&rgb[static_cast<size_t>(y) * sc::kWidth * 3], sc::kWidth * 3, f->data[0] + y * f->linesize[0]);
  AVPacket* pkt = av_packet_alloc();
  int rc = 0;
  if ((err = avcodec_send_frame(enc, f)) < 0 || (err = avcodec_receive_packet(enc, pkt)) < 0) {
    rc = Fail("encoding the cover", err);
  } else if (FILE* file = std::fopen(path, "wb")) {
    if (std::fwrite(pkt->data, 1, static_cast<size_t>(pkt->size), file) != static_cast<size_t>(pkt->size))
      rc = Fail("writing the cover");
    // fclose flushes what is still buffered, so a full disk may only show up here.
    if (std::fclose(file) != 0) rc = Fail("writing the cover");
  } else {
    rc = Fail("cannot create the cover file");
  }
  av_packet_free(&pkt);
  av_frame_free(&f);
  avcodec_free_context(&enc);
  return rc;
}

int WriteClip(const char* path) {
  AVFormatContext* out = nullptr;
  int err = avformat_alloc_output_context2(&out, nullptr, "mp4", path);
  if (err < 0) return Fail("no MP4 writer", err);
  out->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) return Fail("no MPEG-4 encoder");
  AVStream* st = avformat_new_stream(out, nullptr);
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = sc::kWidth;
  enc->height = sc::kHeight;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, sc::kFps};
  enc->framerate = {sc::kFps, 1};
  // At most 24 frames from one keyframe to the next, the one second that each background colour
  // lasts.
  enc->gop_size = sc::kFps;
  enc->mb_decision = FF_MB_DECISION_RD;  // no faint trail behind the moving bun
  // Without B-frames the packets come out in display order.
  enc->max_b_frames = 0;
  enc->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // Quality is given in lambda units, 118 to a quantiser step, so quantiser 2 becomes 236.
  enc->global_quality = FF_QP2LAMBDA * 2;
  // MP4 keeps the codec's setup data in the file header instead of in the stream. The flag has to
  // be set before avcodec_open2, which produces that data.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((err = avcodec_open2(enc, codec, nullptr)) < 0) return Fail("opening the MPEG-4 encoder", err);
  // Must follow avcodec_open2, which fills in the setup data, and come before the header that
  // stores it.
  avcodec_parameters_from_context(st->codecpar, enc);
  st->time_base = enc->time_base;
  if ((err = avio_open(&out->pb, path, AVIO_FLAG_WRITE)) < 0) return Fail("cannot create the clip file", err);
  if ((err = avformat_write_header(out, nullptr)) < 0) return Fail("writing the header", err);

  // The size stays the same; this only converts RGB to YUV 4:2:0, whose colour planes have half
  // the width and height.
  SwsContext* sws = sws_getContext(sc::kWidth, sc::kHeight, AV_PIX_FMT_RGB24, sc::kWidth, sc::kHeight,
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_BITEXACT, nullptr, nullptr, nullptr);
  AVFrame* f = av_frame_alloc();
  f->format = enc->pix_fmt;
  f->width = enc->width;
  f->height = enc->height;
  av_frame_get_buffer(f, 0);
  AVPacket* pkt = av_packet_alloc();
  int rc = 0;
  for (int i = 0; i < sc::kFrames && rc == 0; ++i) {
    // The encoder may still hold a reference to the last picture's buffer; this swaps in a new one
    // if so, so drawing the next picture cannot alter it.
    av_frame_make_writable(f);
    const std::vector<uint8_t> rgb = Rgb(i);
    const uint8_t* src[1] = {rgb.data()};
    const int srcStride[1] = {sc::kWidth * 3};
    sws_scale(sws, src, srcStride, 0, sc::kHeight, f->data, f->linesize);
    // Counted in the encoder's time base of 1/24 s: frame 36 shows at 1.5 s.
    f->pts = i;
    f->quality = enc->global_quality;  // the fixed quantiser is taken per picture
    rc = Drain(enc, f, out, st, pkt);
  }
  // Packets still inside the encoder must reach the file before the trailer, which writes the
  // index that players need to find the frames.
  if (rc == 0) rc = Drain(enc, nullptr, out, st, pkt);
  if (rc == 0 && (err = av_write_trailer(out)) < 0) rc = Fail("writing the trailer", err);
  avio_closep(&out->pb);
  av_packet_free(&pkt);
  av_frame_free(&f);
  sws_freeContext(sws);
  avcodec_free_context(&enc);
  avformat_free_context(out);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    // Wrong usage exits with 2, a failed encode or write with 1.
    std::fprintf(stderr, "usage: velmo_clipmaker OUT.mp4 OUT-cover.png\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);
  // The comma expression deletes the partial file and then returns rc, so a failed run does not
  // leave a broken clip that looks finished.
  if (int rc = WriteClip(argv[1])) return std::remove(argv[1]), rc;
  if (int rc = WriteCover(argv[2])) return std::remove(argv[2]), rc;
  return 0;
}

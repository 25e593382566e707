#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/AssetMounts.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/BakedAssets.h"
#include "engine/ui/Image.h"

namespace velmo {

namespace {

constexpr const char* kExtensions[] = {".mp4", ".webm"};

struct Decoded {
  double time = 0;
  Picture picture;
};

// The clip's bytes from a file, within the cap.
std::shared_ptr<const std::string> ReadClipFile(const std::string& path, size_t cap, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return why = "cannot open " + path, nullptr;
  auto bytes = std::make_shared<std::string>();
  char buf[64 * 1024];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes->append(buf, static_cast<size_t>(in.gcount()));
    if (bytes->size() > cap) return why = "the clip is larger than " + std::to_string(cap) + " bytes", nullptr;
  }
  return bytes;
}

uint64_t NextPlayerNumber() {
  static uint64_t n = 0;
  return ++n;
}

}  // namespace

// What the worker and the main thread share while one Play lasts.
struct VideoPlayer::Stream {
  std::mutex mutex;
  std::condition_variable wake;  // the worker waits here for room in `ready`
  std::deque<Decoded> ready;     // in clip-time order, at most kAhead
  std::atomic<bool> stop{false};
  // Written by the worker before it returns, read by the main thread after.
  bool failed = false;
  std::string error;
};

VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Behaviour(o), clip(o.clip), isLooping(o.isLooping), idleOverlay(o.idleOverlay) {}

VideoPlayer::~VideoPlayer() { End(false); }

std::string VideoPlayer::Label() const { return data_ ? dataLabel_ : clip; }

void VideoPlayer::setClipData(std::shared_ptr<const std::string> bytes, std::string label) {
  data_ = std::move(bytes);
  dataLabel_ = std::move(label);
}

void VideoPlayer::Play() {
  const std::string where = gameObject() ? go().Path() : std::string("?");
  if (!isActiveAndEnabled()) {
    Log::Warn("video player '" + where + "': not active; nothing plays");
    return;
  }
  if (!go().GetComponent<Image>()) {
    Log::Warn("video player '" + where + "': no Image on its object to play into");
    return;
  }
  if (isPlaying()) return;  // a second tap on play starts nothing over
  End(true);                // a clip that ended still shows its last picture
  // Where the bytes come from is settled here, on the main thread; reading them is the worker's.
  std::shared_ptr<const std::string> bytes = data_;
  std::string file;
  if (!bytes) {
    if (clip.empty() || !Resources::IsSafePath(clip)) {
      Log::Warn("video player '" + where + "': no clip" + (clip.empty() ? "" : " \"" + Log::Cut(clip) + "\""));
      return;
    }
    for (const char* ext : kExtensions)
      if (auto mounted = AssetMounts::Read("video/" + clip + ext)) {
        bytes = std::make_shared<const std::string>(std::move(*mounted));
        break;
      }
    if (!bytes) file = FindAssetFile("video", clip, {".mp4", ".webm"});
    if (!bytes && file.empty()) {
      Log::Warn("video player '" + where + "': no video \"" + Log::Cut(clip) + "\" in the assets");
      return;
    }
  }
  if (name_.empty()) name_ = "video:" + std::to_string(NextPlayerNumber());
  auto stream = std::make_shared<Stream>();
  stream_ = stream;
  state_ = State::Playing;
  clock_ = 0;
  shown_ = 0;
  shownTime_ = -1;
  SetOverlay(false);
  const VideoLimits lim = limits;
  const bool loop = isLooping;
  Handle<VideoPlayer> self(this);
  job_ = Workers::Run(
      [stream, bytes, file, lim, loop](const WorkerJob& job) mutable {
        auto quit = [&] { return job.cancelled() || stream->stop.load(); };
        auto fail = [&](std::string why) {
          stream->failed = true;
          stream->error = std::move(why);
        };
        std::string why;
        if (!bytes && !(bytes = ReadClipFile(file, lim.maxBytes, why))) return fail(why);
        VideoDecoder dec;
        if (!dec.Open(bytes, lim, why)) return fail(why);
        double offset = 0;     // clip time of this pass's start: the clock keeps counting across loops
        double passEnd = 0;    // end of the last picture of this pass
        int passPictures = 0;  // pictures decoded in this pass
        while (!quit()) {
          double t = 0;
          const VideoDecoder::Step step = dec.Decode(t, why);
          if (step == VideoDecoder::Step::Error) return fail(why);
          if (step == VideoDecoder::Step::End) {
            if (passPictures == 0) return fail("no pictures in the clip");
            if (!loop) return;
            offset += passEnd;
            passEnd = 0;
            passPictures = 0;
            if (!dec.Rewind(why)) return fail(why);
            continue;
          }
          ++passPictures;
          const double interval = dec.frameInterval();
          passEnd = std::max(passEnd, t + (interval > 0 ? interval : 1.0 / 30));
          Decoded d;
          d.time = offset + t;
          if (!dec.Convert(d.picture, why)) return fail(why);
          std::unique_lock lock(stream->mutex);
          // Timed waits: a cancelled job is only a flag, it rings no bell.
          while (stream->ready.size() >= kAhead && !quit())
            stream->wake.wait_for(lock, std::chrono::milliseconds(10));
          if (quit()) return;
          stream->ready.push_back(std::move(d));
        }
      },
      [self, stream] {
        if (VideoPlayer* p = self.get()) p->Finished(stream);
      });
}

void VideoPlayer::Finished(const std::shared_ptr<Stream>& stream) {
  if (stream != stream_) return;  // a Play since then owns the player
  job_.reset();
  if (stream->failed) Fail(stream->error);
  // Otherwise the clip ended: Update shows what is still queued, then stops.
}

void VideoPlayer::Fail(const std::string& why) {
  Log::Warn("video player '" + go().Path() + "': \"" + Log::Cut(Label()) + "\": " + why +
            "; the picture stays as it was");
  End(true);
}

void VideoPlayer::Update() {
  if (state_ != State::Playing || !stream_) return;
  clock_ += Time::deltaTime();
  std::optional<Decoded> due;
  bool drained = false;
  {
    std::lock_guard lock(stream_->mutex);
    while (!stream_->ready.empty() && stream_->ready.front().time <= clock_) {
      due = std::move(stream_->ready.front());
      stream_->ready.pop_front();
    }
    drained = stream_->ready.empty();
  }
  if (due) {
    stream_->wake.notify_one();
    Image* image = go().GetComponent<Image>();
    auto pic = std::make_shared<const Picture>(std::move(due->picture));
    if (image && PictureStore::Put(name_, std::move(pic))) {
      // A cover that arrived while the clip plays is the one to give back later.
      if (image->sprite().name != name_) {
        cover_ = image->sprite().name;
        image->setSprite(name_);
      }
      ++shown_;
      shownTime_ = due->time;
    }
  }
  if (!job_ && drained) {  // the worker is done and everything it made was shown: the end
    stream_.reset();
    state_ = State::Stopped;
    SetOverlay(true);
  }
}

void VideoPlayer::Stop() { End(true); }

void VideoPlayer::End(bool giveCoverBack) {
  if (stream_) {
    stream_->stop.store(true);
    stream_->wake.notify_all();
  }
  if (job_) job_->Cancel();  // the worker returns within a wait; the runtime joins it
  job_.reset();
  stream_.reset();
  state_ = State::Stopped;
  if (giveCoverBack && gameObject()) {
    if (Image* image = go().GetComponent<Image>(); image && !name_.empty() && image->sprite().name == name_)
      image->setSprite(cover_);
    SetOverlay(true);
  }
  if (!name_.empty() && PictureStore::Find(name_)) PictureStore::Remove(name_);
  cover_.clear();
}

void VideoPlayer::SetOverlay(bool idle) {
  if (GameObject* o = idleOverlay.get()) o->SetActive(idle);
}

void VideoPlayer::OnDisable() { End(true); }
void VideoPlayer::OnDestroy() { End(false); }

void VideoPlayer::Describe(ClassBuilder<VideoPlayer>& c) {
  c.VELMO_FIELD(clip)
      .VELMO_FIELD(isLooping)
      .VELMO_FIELD(idleOverlay)
      .getter("isPlaying", [](const VideoPlayer& p) { return p.isPlaying(); })
      .getter("time", [](const VideoPlayer& p) { return p.time(); })
      .getter("frame", [](const VideoPlayer& p) { return p.frame(); })
      .getter("frameTime", [](const VideoPlayer& p) { return p.frameTime(); })
      .op("Play", &VideoPlayer::Play)
      .op("Stop", &VideoPlayer::Stop);
}

}  // namespace velmo

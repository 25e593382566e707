// A video player on a UI picture's object: plays a clip into the Image of the same object, in game
// time.
// - The clip is a video asset by name (video/<clip>.mp4 or .webm: a mounted bundle's file first, then
//   the assets folder's or the build's), or bytes handed over with setClipData (a download). Reading
//   and decoding run on a worker that stays a few pictures ahead; each frame the main thread shows the
//   newest decoded picture that is due at the player's clock.
// - The clock is game time (Time::deltaTime): a time scale of 0 holds the picture, a scale of 2 plays
//   twice as fast. A clip that does not loop stops at its end and keeps its last picture.
// - The pictures live in the picture store under a name of the player's own; the first one replaces
//   the image's picture (the cover). Stop, deactivating or destroying the player ends the worker,
//   frees the pictures and gives the image its cover back.
// - A clip that is missing, too large, not a video we decode, or broken logs one line, stops, and
//   leaves the image's picture as it was.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Workers.h"
#include "engine/video/VideoDecoder.h"

namespace velmo {

class Image;

class VideoPlayer : public Behaviour {
  VELMO_CLASS(VideoPlayer)
 public:
  enum class State { Stopped, Playing };
  static constexpr size_t kAhead = 3;  // decoded pictures the worker keeps ready at most
  static inline VideoLimits limits;    // tests shrink the caps

  std::string clip;                 // video asset name, "" for none
  bool isLooping = false;           // start again at the end instead of stopping
  Handle<GameObject> idleOverlay;   // shown while stopped, hidden while playing (a play button); optional

  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& o);
  ~VideoPlayer() override;

  // Plays the clip from its start; a player that plays already goes on as it was. Logs and does
  // nothing when the player's object is inactive, it has no Image, or there is no clip.
  void Play();
  void Stop();
  // A clip in memory that plays instead of `clip` until cleared (null).
  void setClipData(std::shared_ptr<const std::string> bytes, std::string label);

  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  double time() const { return clock_; }              // seconds of game time since Play
  int frame() const { return shown_; }                // pictures shown since Play
  double frameTime() const { return shownTime_; }     // the clip time of the picture shown, -1 none
  const std::string& pictureName() const { return name_; }  // its name in the picture store, "" before Play

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Stream;
  void Finished(const std::shared_ptr<Stream>& stream);
  void Fail(const std::string& why);
  void End(bool giveCoverBack);
  void SetOverlay(bool idle);
  std::string Label() const;

  State state_ = State::Stopped;
  double clock_ = 0;
  int shown_ = 0;
  double shownTime_ = -1;
  std::string name_;
  std::string cover_;  // the image's picture before the first frame
  std::shared_ptr<const std::string> data_;
  std::string dataLabel_;
  std::shared_ptr<Stream> stream_;
  std::shared_ptr<WorkerJob> job_;
};

}  // namespace velmo

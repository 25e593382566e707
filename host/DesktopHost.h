// The desktop stand-in for the Android host activity. Every command the game sends is logged once,
// by the bridge as it sends it; the desktop host keeps a record of them for the automation driver,
// and answers as the device's host would: channel configuration, custom images, the policy text,
// asset-bundle paths, promotion events and rewarded videos, from a JSON configuration file (defaults
// when there is none). Like the device's host it shows its own windows in the run's language: the
// policy page ("YinSiZhengCe"), alerts as toasts ("ADShowAlert") and the rewarded video.
// - Answers are host messages queued and delivered between frames: at the start of the next frame
//   (before any Start or Update), to the object named "ClientIdeMessage", by handler name.
// - Rewarded videos: grant, fail, ask (an in-game overlay counting down 5 s of real time, with a skip
//   that counts as not earned) or manual (no answer until the driver sends one).
// - One per process (Get); Install() makes it the current host activity and a runtime system.
//   Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Runtime.h"
#include "host/AdsKit.h"
#include "host/HostActivity.h"
#include "host/LocalPictureServer.h"

namespace velmo {

enum class VideoPolicy { Grant, Fail, Ask, Manual };
std::optional<VideoPolicy> VideoPolicyFromName(std::string_view name);  // "grant", "fail", "ask", "manual"
std::string_view VideoPolicyName(VideoPolicy p);

struct SentCommand {
  std::string name;
  std::string param;
  friend bool operator==(const SentCommand&, const SentCommand&) = default;
};

// What the host answers with; see tests/fixtures/host/host-config.json for the file form.
struct DesktopHostConfig {
  // The callChannel text, in the host's own keys (a JSON object written as text, or any text as is).
  std::string channel =
      R"({"channelName":"test","platform":"Pc","mail":"","moreGames":false,"ysclBtn":true,"showMail":false,)"
      R"("showAdIcon":false,"showExit":true,"showLogout":false,"showSideCard":false,"safeSize":0,)"
      R"("entrance":"true_true"})";
  VideoPolicy video = VideoPolicy::Ask;
  std::map<int, std::filesystem::path> images;  // custom picture files by index 1..4; none: defaults
  std::optional<std::string> privacyPolicy;     // none: the built-in page in the run's language
  std::vector<std::string> assetBundles;
  std::optional<std::string> operate;  // "Lucky bag rain" or "Random props" for onReqOperate; none: no answer
  // Native-ad records (JSON text) the keys F9 (full view) and F10 (icon view) send; "{pictures}" in
  // them stands for the address of the local picture server.
  std::string nativeAd =
      R"({"code":200,"adList":[{"adId":"desktop-1","title":"Velmo Bakery","source":"Desktop host",)"
      R"("clickBtnTxt":"Open","creativeType":5}],"config":{"closeBtnWidth":60,"closeBtnHeight":60}})";
  std::string iconNativeAd =
      R"({"code":200,"adList":[{"adId":"desktop-icon-1","title":"Velmo Bakery","source":"Desktop host",)"
      R"("creativeType":5}],"config":{"closeBtnWidth":44,"closeBtnHeight":44},)"
      R"("icon":{"type":1,"horizontal":"right","vertical":"top","horizontal_num":20,"vertical_num":140}})";
  std::filesystem::path pictures;             // the folder "{pictures}" serves; none: the addresses stay as written
  std::string receiver = "ClientIdeMessage";  // the object answers are addressed to
  AdsKitConfig adsKit;                        // how the desktop ads kit answers loads
};

class DesktopHost : public HostActivity, public System {
 public:
  static DesktopHost& Get();
  static constexpr size_t kSentKept = 10'000;           // newest commands kept for TakeSent
  static constexpr float kVideoSeconds = 5.0f;          // the overlay's countdown, real time
  static constexpr size_t kPictureFileMax = 12u << 20;  // bytes; larger files are not sent
  // Keys that make the desktop host start a promotion event at once (callAcceptOperate), as the
  // device's host does when it decides to: F7 the random props, F8 the lucky-bag rain.
  static constexpr const char* kKeyRandomProps = "F7";
  static constexpr const char* kKeyLuckyBagRain = "F8";
  // Keys that send the configured native-ad records: F9 to the full view, F10 to the icon view.
  static constexpr const char* kKeyNativeAd = "F9";
  static constexpr const char* kKeyIconNativeAd = "F10";

  // Becomes the current host activity and hooks into the frame loop (idempotent).
  void Install();

  // Reads `path` (--host-config). A missing or unreadable file, or one that is not a JSON object, logs
  // one line and leaves the defaults; a key of the wrong kind logs and keeps its default. True when
  // the whole file was taken.
  bool LoadConfig(const std::filesystem::path& path);
  const DesktopHostConfig& config() const { return config_; }
  void SetConfig(DesktopHostConfig c);

  // --- the driver's `host sent`, `host send HANDLER [ARG]`, `host video grant|fail|manual`
  std::vector<SentCommand> TakeSent();
  void Deliver(std::string handler, std::string arg = {});  // queued; delivered at the next frame's start
  void SetVideoPolicy(VideoPolicy p) { config_.video = p; }
  VideoPolicy videoPolicy() const { return config_.video; }
  size_t pendingMessages() const { return queue_.size(); }

  // --- a run's recording and its replay
  // Told of every host message as it reaches the receiver, and of every command the game sends.
  std::function<void(const std::string& handler, const std::string& arg)> onDelivered;
  std::function<void(const SentCommand&)> onSent;
  // When set (a replay), the messages of each frame come from here and the host's own answers are
  // dropped: what reached the game in the recorded run reaches it again, whatever this host would say.
  std::function<std::vector<std::pair<std::string, std::string>>()> replayMessages;

  // What "ADShowQuit" does on the desktop (default: ask the runtime to close the app).
  std::function<void()> onQuit;

  // The policy text answered to "YinSiZhengCeVal": the configured text, else the built-in page of the
  // run's language (resources kPolicyPage / kPolicyPageChinese), "-1" (none) if that cannot be read.
  std::string PolicyText() const;
  static constexpr const char* kPolicyPage = "Host/PrivacyPolicy";
  static constexpr const char* kPolicyPageChinese = "Host/PrivacyPolicyCH";

  // The overlay of a rewarded video under the "ask" policy, if one is showing.
  bool videoShowing() const;
  void SkipVideo();  // the player skipped: not earned

  // HostActivity
  bool Call(const std::string& method, const std::string& arg) override;
  // System
  void PreUpdate() override;
  void Reset() override;

 private:
  DesktopHost() = default;
  void AnswerVideo();
  void AnswerImage(const std::string& arg);
  std::string BuiltInPolicy() const;
  void DeliverNow(const std::string& handler, const std::string& arg);
  // `record` with "{pictures}" replaced by the local picture server's address (started on first use).
  std::string WithPictures(std::string record);
  friend class HostVideoOverlay;
  void VideoFinished(bool earned);

  DesktopHostConfig config_;
  std::deque<SentCommand> sent_;
  std::deque<std::pair<std::string, std::string>> queue_;
  Handle<GameObject> overlay_;
  Handle<GameObject> toast_;       // the alert on screen
  Handle<GameObject> policyPage_;  // the policy page on screen
  bool installed_ = false;
  LocalPictureServer pictureServer_;
};

}  // namespace velmo

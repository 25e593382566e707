/*
 * Plays the part of the device's host on a desktop: it takes the commands the game sends, keeps a
 * short record of them and prepares answers from a JSON configuration. Answers are queued as a
 * handler name and a text, and PreUpdate later passes them to the receiver object, where the
 * registry finds the handler by name. Install connects both directions, since it makes this the
 * current activity and adds it to the runtime's systems. The video overlay, toast and policy page
 * are looked up through their handles at each use, because they may be gone by then.
 */
#include "host/DesktopHost.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "host/ClientIde.h"
#include "host/HostParse.h"
#include "host/HostPolicyPage.h"
#include "host/HostToast.h"
#include "host/HostVideoOverlay.h"
#include "i18n/LanguageManager.h"

namespace velmo {

using Json = nlohmann::json;

// Matches the exact lower-case word: "ask" gives Ask, while "Ask" or an empty name gives no value,
// which LoadConfig reports as a bad key.
std::optional<VideoPolicy> VideoPolicyFromName(std::string_view name) {
  if (name == "grant") return VideoPolicy::Grant;
  if (name == "fail") return VideoPolicy::Fail;
  if (name == "ask") return VideoPolicy::Ask;
  if (name == "manual") return VideoPolicy::Manual;
  return std::nullopt;
}

// The switch has no default case, so a compiler can warn when a new policy is not listed here; the
// last return serves values outside the enum. Keep the words equal to those VideoPolicyFromName
// accepts.
std::string_view VideoPolicyName(VideoPolicy p) {
  switch (p) {
    case VideoPolicy::Grant: return "grant";
    case VideoPolicy::Fail: return "fail";
    case VideoPolicy::Ask: return "ask";
    case VideoPolicy::Manual: return "manual";
  }
  return "manual";
}

DesktopHost& DesktopHost::Get() {
  static DesktopHost h;
  return h;
}

// May be called again to become the current activity once more. The flag keeps the object from
// being added as a system twice, which would risk two delivery rounds per frame.
void DesktopHost::Install() {
  HostActivity::SetCurrent(this);
  if (!installed_) Runtime::Get().AddSystem(this);
  installed_ = true;
}

// Starts from a fresh default record, so a key absent from the file returns to its default instead
// of keeping an earlier file's value. The result is true only if every key was known and well
// formed; after a false, the good keys of a readable object still apply.
bool DesktopHost::LoadConfig(const std::filesystem::path& path) {
  DesktopHostConfig c;
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(path, kHostJsonMaxBytes, why);
  if (!text) {
    Log::Warn("host config: cannot read " + path.string() + " (" + why + "); the desktop host uses its defaults");
    // The defaults are applied here too, so a failed load does not leave the previous
    // configuration in force.
    SetConfig(c);
    return false;
  }
  auto parsed = ParseHostJson(*text, why);
  // Text such as [1] parses without error and so brings no reason of its own; one is supplied for
  // the log line.
  if (parsed && !parsed->is_object()) why = "not a JSON object";
  if (!parsed || !parsed->is_object()) {
    Log::Warn("host config: " + path.string() + ": " + why + "; the desktop host uses its defaults");
    SetConfig(c);
    return false;
  }
  bool whole = true;
  // Notes one bad key and lets the loop go on, so a single mistake costs only that setting.
  auto bad = [&](const std::string& key, const char* expected) {
    Log::Warn("host config: " + path.string() + ": \"" + key + "\" is not " + expected + "; its default is kept");
    whole = false;
  };
  // Relative paths count from the configuration file's folder, not the working directory:
  // "pics/1.png" in "conf/host.json" becomes "conf/pics/1.png".
  const auto base = path.parent_path();
  for (auto& [key, v] : parsed->items()) {
    if (key == "channel") {
      // Handlers take text, so an object is turned back into its JSON text here.
      if (v.is_object()) c.channel = v.dump();
      else if (v.is_string()) c.channel = v.get<std::string>();  // sent as is: lets QA try bad answers
      else bad(key, "an object or a text");
    } else if (key == "video") {
      auto p = v.is_string() ? VideoPolicyFromName(v.get<std::string>()) : std::nullopt;
      if (p) c.video = *p;
      else bad(key, "\"grant\", \"fail\", \"ask\" or \"manual\"");
    } else if (key == "images") {
      if (!v.is_object()) {
        bad(key, "an object of index: file");
        continue;
      }
      for (auto& [idx, file] : v.items()) {
        int i = 0;
        try {
          i = std::stoi(idx);
        } catch (...) {
          // std::stoi throws on text without a number and on overflow; 0 then fails the range
          // check below.
          i = 0;
        }
        // Turning the number back into text rejects keys that std::stoi reads only in part or in
        // another spelling: "2x" parses as 2 and "01" as 1, but neither equals its key again. "5"
        // fails the range.
        if (i < 1 || i > 4 || std::to_string(i) != idx || !file.is_string()) {
          bad("images." + idx, "a file for an index 1 to 4");
          continue;
        }
        std::filesystem::path f = file.get<std::string>();
        c.images[i] = f.is_absolute() ? f : base / f;
      }
    } else if (key == "privacyPolicy") {
      // An explicit null is accepted without a warning and means the same as leaving the key out.
      if (v.is_string()) c.privacyPolicy = v.get<std::string>();
      else if (!v.is_null()) bad(key, "a text");
    } else if (key == "assetBundles") {
      bool ok = v.is_array();
      // One element that is not a text rejects the whole list; an empty list is accepted.
      if (ok)
        for (auto& e : v) ok = ok && e.is_string();
      if (ok) c.assetBundles = v.get<std::vector<std::string>>();
      else bad(key, "a list of texts");
    } else if (key == "nativeAd" || key == "iconNativeAd") {
      // The record as an object or as its text.
      std::string& slot = key == "nativeAd" ? c.nativeAd : c.iconNativeAd;
      if (v.is_object()) slot = v.dump();
      else if (v.is_string()) slot = v.get<std::string>();
      else bad(key, "an object or a text");
    } else if (key == "pictures") {
      if (v.is_string()) {
        std::filesystem::path f = v.get<std::string>();
        c.pictures = f.is_absolute() ? f : base / f;
      } else {
        bad(key, "a folder");
      }
    } else if (key == "operate") {
      if (v.is_string()) c.operate = v.get<std::string>();
      else if (!v.is_null()) bad(key, "a text");
    } else if (key == "adsKit") {
      if (!v.is_object()) {
        bad(key, "an object");
        continue;
      }
      for (auto& [k, e] : v.items()) {
        const bool loadFlag = k == "video" || k == "interstitial";
        // Only the two exact words pass: {"video": "failed"} sets videoLoads to false, while
        // {"video": true} is reported and leaves the default.
        if (loadFlag && e.is_string() && (e == "loaded" || e == "failed")) {
          (k == "video" ? c.adsKit.videoLoads : c.adsKit.interstitialLoads) = e == "loaded";
        } else if (k == "message" && e.is_string()) {
          c.adsKit.failMessage = e.get<std::string>();
        } else {
          bad("adsKit." + k, loadFlag ? "\"loaded\" or \"failed\"" : "a known key with a text");
        }
      }
    } else if (key == "receiver") {
      if (v.is_string() && !v.get<std::string>().empty()) c.receiver = v.get<std::string>();
      else bad(key, "an object name");
    } else {
      Log::Warn("host config: " + path.string() + ": unknown key \"" + key + "\" ignored");
      // An unknown key changes no setting but still makes the result false, so a misspelt key
      // shows up.
      whole = false;
    }
  }
  // Applied in one step after the loop. The record is moved from here, so the log line below reads
  // config_ instead.
  SetConfig(std::move(c));
  Log::Info("host config: " + path.string() + " read (video: " + std::string(VideoPolicyName(config_.video)) + ")");
  return whole;
}

// Replace the configuration through this method only: AdsKit reads its own settings, which are
// brought in line here.
void DesktopHost::SetConfig(DesktopHostConfig c) {
  config_ = std::move(c);
  AdsKit::Config() = config_.adsKit;
}

// Empties the record, so each command is handed out once. Call trims the record to the newest
// kSentKept entries, so older ones may already be gone.
std::vector<SentCommand> DesktopHost::TakeSent() {
  std::vector<SentCommand> out(sent_.begin(), sent_.end());
  sent_.clear();
  return out;
}

// Only queues the message. The game's handler runs later from PreUpdate, so an answer does not
// arrive inside the very Call that asked for it.
void DesktopHost::Deliver(std::string handler, std::string arg) {
  queue_.emplace_back(std::move(handler), std::move(arg));
}

// False means only that the name is unknown, and ClientCell logs that as a missing method. A known
// name without a branch below is recorded and returns true, with no answer queued.
bool DesktopHost::Call(const std::string& method, const std::string& arg) {
  // Names the device's activity answers to; anything else is a method it lacks.
  static const char* const kKnown[] = {ClientIde::Img,          ClientIde::Interstitial,
                                       ClientIde::Video,        ClientIde::NativeNt,
                                       ClientIde::Native,       ClientIde::iconNative,
                                       ClientIde::HideNative,   ClientIde::Quit,
                                       ClientIde::MoreExciting, ClientIde::Yscl,
                                       ClientIde::YsclVal,      ClientIde::Alert,
                                       ClientIde::Toast,        ClientIde::TestVideo,
                                       ClientIde::Ready,        ClientIde::ChannelInfo,
                                       ClientIde::Logout,       ClientIde::ABPath,
                                       ClientIde::ReqOperate,   ClientIde::onSideBar,
                                       ClientIde::onInit,       ClientIde::EnterGame,
                                       ClientIde::vibShort,     ClientIde::vibLong,
                                       ClientIde::TestNative,   ClientIde::TestInterstitial,
                                       "reportAdShow",          "reportAdClick",
                                       "startDownload",         "reportAdclose",
                                       "icon_reportAdShow",     "icon_reportAdClick",
                                       "icon_startDownload",    "icon_reportAdclose"};
  bool known = false;
  for (const char* k : kKnown) known = known || method == k;
  if (!known) {
    Log::Warn("desktop host: no method \"" + Log::Cut(method) + "\"");
    return false;
  }
  // Not logged again: the bridge logged the command as it sent it (one line per command).
  sent_.push_back({method, arg});
  // The hook runs before the command is acted on, so it sees the command ahead of any effect or
  // answer.
  if (onSent) onSent(sent_.back());
  while (sent_.size() > kSentKept) sent_.pop_front();

  if (method == ClientIde::ChannelInfo) {
    Deliver("callChannel", config_.channel);
  } else if (method == ClientIde::Video || method == ClientIde::TestVideo) {
    AnswerVideo();
  } else if (method == ClientIde::Img) {
    AnswerImage(arg);
  } else if (method == ClientIde::YsclVal) {
    // The text goes out as it is, and "-1" tells the game there is no policy.
    Deliver("callYSVal", PolicyText());
  } else if (method == ClientIde::Yscl) {
    // The device's host opens its policy page; one page at a time.
    if (GameObject* old = policyPage_.get())
      if (auto* page = old->GetComponent<HostPolicyPage>()) page->Close();
    std::string text = PolicyText();
    // A configured "-1" is an answer for the game, not text to read, so the page gets the built-in
    // policy in its place.
    if (text == "-1") text = BuiltInPolicy();
    HostPolicyPage* page = HostPolicyPage::Show(text);
    policyPage_ = page ? page->gameObject() : nullptr;
  } else if (method == ClientIde::ABPath) {
    // Sent as the text of a JSON list, such as ["a","b"]; an empty list goes out as [].
    Deliver("callAbPath", Json(config_.assetBundles).dump());
  } else if (method == ClientIde::ReqOperate) {
    // Without a configured value no answer is queued, and the game's request stays unanswered.
    if (config_.operate) Deliver("callAcceptOperate", *config_.operate);
  } else if (method == ClientIde::Quit) {
    Log::Info("desktop host: the player quits through the host");
    // A set hook takes over the quit completely; the runtime is asked to stop only when there is
    // none.
    if (onQuit) onQuit();
    else Runtime::Get().RequestQuit();
  } else if (method == ClientIde::Alert) {
    Log::Info("desktop host alert: " + Log::Cut(arg));
    if (GameObject* old = toast_.get()) Runtime::Destroy(old);  // the newer message replaces it
    HostToast* t = HostToast::Show(arg);
    toast_ = t ? t->gameObject() : nullptr;
  }
  return true;
}

std::string DesktopHost::BuiltInPolicy() const {
  // The language is read at each call, so a change of language shows in the next request.
  const bool chinese = LanguageManager::mLanguage == Language::Chinese;
  if (auto text = Resources::LoadText(chinese ? kPolicyPageChinese : kPolicyPage)) return *text;
  Log::Warn("desktop host: no built-in privacy policy page; the game is told there is none");
  return "-1";
}

std::string DesktopHost::PolicyText() const {
  // Tests whether a value is set, not whether it has content: a configured empty text is returned
  // as it is and does not fall back to the built-in policy.
  if (config_.privacyPolicy) return *config_.privacyPolicy;
  return BuiltInPolicy();
}

// Grant and Fail queue their answer at once. Ask only opens the overlay, and its answer is queued
// when VideoFinished is called.
void DesktopHost::AnswerVideo() {
  switch (config_.video) {
    case VideoPolicy::Grant: Deliver("callMsg", "reward granted by the desktop host"); break;
    case VideoPolicy::Fail: Deliver("callFail", "no video on the desktop host"); break;
    case VideoPolicy::Manual: break;  // the driver answers with `host send`
    case VideoPolicy::Ask: {
      // A second request while one shows starts the countdown again (the receiver kept only the newest).
      if (GameObject* old = overlay_.get())
        if (auto* v = old->GetComponent<HostVideoOverlay>()) v->Cancel();
      HostVideoOverlay* o = HostVideoOverlay::Create(kVideoSeconds);
      overlay_ = o ? o->gameObject() : nullptr;
      break;
    }
  }
}

// Queues an answer in every case, because the receiver serves its image callbacks in order and a
// missing answer would shift all later ones. An index with no file, or a file that cannot be read,
// is answered with no data after the separator.
void DesktopHost::AnswerImage(const std::string& arg) {
  std::string data;
  int index = 0;
  try {
    index = std::stoi(arg);
  } catch (...) {
    // LoadConfig accepts only indexes 1 to 4, so 0 finds no file from there and leads to the empty
    // answer.
    index = 0;
  }
  if (auto it = config_.images.find(index); it != config_.images.end()) {
    std::string why;
    if (const auto bytes = ReadRegularFile(it->second, kPictureFileMax, why))
      data = Base64Encode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    else
      Log::Warn("desktop host: cannot read image " + std::to_string(index) + " from " + it->second.string() + " (" +
                why + "); answering with the default picture");
  }
  // The argument is echoed as it came, not rebuilt from the parsed number, so the answer carries
  // the same index text as the request.
  Deliver("callImgArr", arg + std::string(kImgSeparator) + data);
}

// An overlay that still exists but has left the Counting state does not count as showing.
bool DesktopHost::videoShowing() const {
  GameObject* o = overlay_.get();
  auto* v = o ? o->GetComponent<HostVideoOverlay>() : nullptr;
  return v && v->state == HostVideoOverlay::State::Counting;
}

void DesktopHost::SkipVideo() {
  if (GameObject* o = overlay_.get())
    if (auto* v = o->GetComponent<HostVideoOverlay>()) v->Skip();
}

// The result takes the same queue as the other answers, so the reward callback runs during a later
// delivery round and not inside this call.
void DesktopHost::VideoFinished(bool earned) {
  if (earned) Deliver("callMsg", "video watched to the end");
  else Deliver("callFail", "video skipped");
}

// Keys are read before the batch is taken, so their messages go out in this same frame, after
// those already waiting.
void DesktopHost::PreUpdate() {
  // A key starts an event in this frame's delivery, like an answer that was already on its way.
  if (Input::GetKeyDown(kKeyRandomProps)) Deliver("callAcceptOperate", "Random props");
  if (Input::GetKeyDown(kKeyLuckyBagRain)) Deliver("callAcceptOperate", "Lucky bag rain");
  if (Input::GetKeyDown(kKeyNativeAd)) Deliver("callNaviteData", WithPictures(config_.nativeAd));
  if (Input::GetKeyDown(kKeyIconNativeAd)) Deliver("callIconNaviteData", WithPictures(config_.iconNativeAd));
  // Only what was queued before this frame: answers to commands sent during delivery wait a frame.
  auto batch = std::move(queue_);
  // A moved-from deque has an unspecified content, so it is cleared before handlers can queue new
  // answers.
  queue_.clear();
  // With a replay hook set, the recorded messages replace the live batch entirely. Key presses and
  // answers queued in this run are dropped, so they cannot mix with the recording.
  if (replayMessages) {
    std::vector<std::pair<std::string, std::string>> recorded = replayMessages();
    batch.assign(recorded.begin(), recorded.end());
  }
  // Handlers called here may send commands and so add to queue_; the loop walks the separate batch
  // and is not disturbed.
  for (auto& [handler, arg] : batch) DeliverNow(handler, arg);
}

// The hook is told first, so it also sees messages that are then lost for lack of a receiver.
void DesktopHost::DeliverNow(const std::string& handler, const std::string& arg) {
  if (onDelivered) onDelivered(handler, arg);
  GameObject* target = SceneManager::Get().Find(config_.receiver);
  // The name is compared again so that only an object with exactly the configured name is
  // accepted, whatever else the search may match.
  if (!target || target->name != config_.receiver) {
    Log::Warn("host message " + Log::Cut(handler) + ": no active object \"" + config_.receiver +
              "\"; the message is lost");
    return;
  }
  ArgValue v;
  v.kind = ArgKind::String;
  v.s = arg;
  bool handled = false;
  // As the engine's message sending does: every behaviour on the object with a handler of that name.
  for (size_t i = 0; i < target->components().size(); ++i) {
    // Reached by index, with the size read again on each round, because a handler may change the
    // object's components while the loop runs.
    Component& c = *target->components()[i];
    if (c.pendingDestroy()) continue;
    const ClassInfo* info = Registry::Get().Find(c.ClassName());
    // A component without a registered class or without this handler is passed over in silence;
    // the warning after the loop comes only if no call succeeded.
    if (!info || !info->FindOp(handler)) continue;
    std::string err;
    if (Registry::Get().Call(c, handler, v, err)) handled = true;
    else Log::Warn("host message " + Log::Cut(handler) + ": " + Log::Cut(err));
  }
  if (!handled) Log::Warn("host message " + Log::Cut(handler) + ": \"" + config_.receiver + "\" has no such handler");
}

// Replaces each "{pictures}" mark with the picture server's base address, so "{pictures}/a.png"
// becomes that base followed by "/a.png". The server starts at the first record that needs it. The
// record comes back unchanged when it has no mark, no folder is configured or the server does not
// start.
std::string DesktopHost::WithPictures(std::string record) {
  static const std::string kMark = "{pictures}";
  if (record.find(kMark) == std::string::npos || config_.pictures.empty()) return record;
  if (!pictureServer_.running() && !pictureServer_.Start(config_.pictures)) return record;
  // The search goes on behind the inserted address, so inserted text is not scanned again and the
  // loop ends whatever the address contains.
  for (size_t at = record.find(kMark); at != std::string::npos; at = record.find(kMark, at))
    record.replace(at, kMark.size(), pictureServer_.base()), at += pictureServer_.base().size();
  return record;
}

// Drops what belongs to one run: waiting answers, the command record and the links to open
// windows. The configuration, the hooks and the installed flag stay, so no new Install is needed;
// the picture server starts again when a record next needs it.
void DesktopHost::Reset() {
  pictureServer_.Stop();
  queue_.clear();
  sent_.clear();
  overlay_.reset();
  toast_.reset();
  policyPage_.reset();
}

}  // namespace velmo

// The receiver of host answers: one behaviour on a scene object (named "ClientIdeMessage", the name the
// host addresses), which becomes the class-wide Instance and survives scene loads once created.
// - Holds the callbacks that wait for answers: one video callback, one policy-text callback, one
//   asset-bundle callback (a new request replaces the old), and first-in first-out queues of image
//   and channel callbacks (one entry per request, one answer serves one entry).
// - Keeps the last channel configuration received; every handler runs on the main thread, between
//   frames, when the host's message arrives. Host texts are outside input: a bad one logs one line
//   and changes nothing beyond what the handler's rules allow; none throws. A custom picture that
//   cannot be decoded is answered with the default picture of its index, as an empty one is.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"
#include "host/ChannelObj.h"

namespace velmo {

using BoolCallback = std::function<void(bool)>;
using StringCallback = std::function<void(const std::string&)>;
using StringListCallback = std::function<void(const std::vector<std::string>&)>;
using ImageCallback = std::function<void(const SpriteRef&)>;  // an empty reference: no image
using ChannelCallback = std::function<void(const ChannelObj&)>;

class ClientIdeMessage : public Behaviour {
  VELMO_CLASS(ClientIdeMessage)
 public:
  static constexpr const char* kObjectName = "ClientIdeMessage";
  static inline ClientIdeMessage* Instance = nullptr;

  // --- callback holders
  BoolCallback Action;                   // rewarded video
  std::deque<ImageCallback> ActionIMG;   // custom images, oldest first
  std::deque<ChannelCallback> ActionCh;  // channel configuration, oldest first
  StringCallback ActionString;           // policy text
  StringListCallback ActionAb;           // asset-bundle paths

  // --- the last configuration received (start values until the first answer)
  Channel initChannel = Channel::Null;
  std::string mail;
  bool showMail = false;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;
  std::vector<bool> entranceArr;
  Platform platform = Platform::Null;
  int safeSize = 0;

  std::vector<SpriteRef> customizeImgArr;  // default pictures 1..n, set in the scene

  ChannelObj Config() const;  // a fresh record of the stored configuration

  // --- handlers the host calls by name
  void callMsg(std::string info);
  void callFail(std::string info);
  void callChannel(std::string info);
  void callImgArr(std::string imgStr);
  void callYSVal(std::string text);
  void callAbPath(const std::vector<std::string>& paths);
  void abMask(std::string val);
  void callAcceptOperate(std::string type);
  void callNaviteData(std::string ad);
  void callIconNaviteData(std::string ad);
  void hideNavite();
  void hideIconNavite();
  void IconSetActive(std::string type);
  void callSHowPP(std::string j);
  // The host message form of callAbPath: a JSON list of texts (["a","b"]).
  void callAbPathText(std::string paths);

  // "jump" without a consent screen in the scene: opens the scene of build index 1 (set by the app,
  // which owns the scene list).
  static inline std::function<void()> OpenGame;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetConfig(const ChannelObj& c);
};

}  // namespace velmo

/*
 * Receives the host's answers as text and passes them to callbacks left by earlier requests, or to
 * the view or mask that the scene has at that moment. Action, ActionString and ActionAb hold one
 * callback each, while ActionIMG and ActionCh are queues answered oldest first. A callback is
 * taken out of its holder before it runs, so a request it makes itself is not lost. Awake keeps
 * one instance, sets the default configuration and then tells the host it is ready.
 */
#include "host/ClientIdeMessage.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "host/ClientIdeSystem.h"
#include "host/HostParse.h"
#include "host/HostPicture.h"
#include "host/HostViews.h"
#include "host/JADMask.h"
#include "host/NativeAdData.h"

namespace velmo {

void ClientIdeMessage::Describe(ClassBuilder<ClientIdeMessage>& c) {
  c.VELMO_STATIC(Instance)
      .VELMO_FIELD(customizeImgArr)
      .VELMO_MEMBER(initChannel)
      .VELMO_MEMBER(mail)
      .VELMO_MEMBER(showMail)
      .VELMO_MEMBER(moreGames)
      .VELMO_MEMBER(ysclBtn)
      .VELMO_MEMBER(showAdIcon)
      .VELMO_MEMBER(showLogout)
      .VELMO_MEMBER(showExit)
      .VELMO_MEMBER(showSideCard)
      .getter("entranceArr", [](const Self& m) { return Json(std::vector<bool>(m.entranceArr)); })
      .VELMO_MEMBER(platform)
      .VELMO_MEMBER(safeSize)
      // The holders as inspection sees them: whether a callback waits, and how many are queued.
      .getter("Action", [](const Self& m) { return static_cast<bool>(m.Action); })
      .getter("ActionIMG", [](const Self& m) { return m.ActionIMG.size(); })
      .getter("ActionCh", [](const Self& m) { return m.ActionCh.size(); })
      .getter("ActionString", [](const Self& m) { return static_cast<bool>(m.ActionString); })
      .getter("ActionAb", [](const Self& m) { return static_cast<bool>(m.ActionAb); })
      .VELMO_OP(callMsg)
      .VELMO_OP(callFail)
      .VELMO_OP(callChannel)
      .VELMO_OP(callImgArr)
      .VELMO_OP(callYSVal)
      .op("callAbPath", &Self::callAbPathText)  // the host sends the list as one text
      .VELMO_OP(abMask)
      .VELMO_OP(callAcceptOperate)
      .VELMO_OP(callNaviteData)
      .VELMO_OP(callIconNaviteData)
      .VELMO_OP(hideNavite)
      .VELMO_OP(hideIconNavite)
      .VELMO_OP(IconSetActive)
      .VELMO_OP(callSHowPP);
}

void ClientIdeMessage::Awake() {
  // A second component on the same object passes this test and becomes the instance, since
  // destroying the object would take both.
  if (Instance && Instance != this && Instance->gameObject() != gameObject()) {
    Log::Info("销毁自身");
    Runtime::Destroy(gameObject());
    return;
  }
  Log::Info("赋值自身instance");
  Instance = this;
  SceneManager::Get().DontDestroyOnLoad(gameObject());
  // Defaults go in before Ready is sent; an answer arriving during that call would otherwise be
  // overwritten.
  SetConfig(ChannelObj{});
  ClientIdeSystem::Control(ClientIde::Ready, "");
}

void ClientIdeMessage::OnDestroy() {
  // A destroyed duplicate leaves the surviving instance in place.
  if (Instance == this) Instance = nullptr;
}

// Mirrors SetConfig. callChannel sends the settings through both, so a field missing from either
// would be lost on the way.
ChannelObj ClientIdeMessage::Config() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit,
                    showSideCard, safeSize, entranceArr);
}

void ClientIdeMessage::SetConfig(const ChannelObj& c) {
  initChannel = c.initChannel;
  mail = c.mail;
  moreGames = c.moreGames;
  ysclBtn = c.ysclBtn;
  showMail = c.showMail;
  showAdIcon = c.showAdIcon;
  showLogout = c.showLogout;
  showExit = c.showExit;
  showSideCard = c.showSideCard;
  platform = c.platform;
  entranceArr = c.entranceArr;
  safeSize = c.safeSize;
}

void ClientIdeMessage::callMsg(std::string info) {
  Log::Info("接收成功");
  // An empty text does not use up the callback: it keeps waiting for a later callMsg or callFail.
  if (info.empty() || !Action) return;
  BoolCallback cb = std::move(Action);
  // A moved-from function has an unspecified state, so the holder is emptied explicitly. Doing it
  // after the call would wipe a request the callback had just stored.
  Action = nullptr;
  cb(true);
}

void ClientIdeMessage::callFail(std::string info) {
  Log::Info("err：" + Log::Cut(info));
  // Unlike callMsg, an empty text still delivers the failure.
  if (!Action) return;
  BoolCallback cb = std::move(Action);
  Action = nullptr;
  cb(false);
}

void ClientIdeMessage::callChannel(std::string info) {
  // The read works on a copy, so an answer that is not an object leaves the settings untouched.
  ChannelObj cfg = Config();
  const ChannelRead r = ReadChannelInfo(info, cfg);
  if (r == ChannelRead::NotObject) return;
  SetConfig(cfg);  // a stopped read keeps the keys read before the bad one
  // The queue is not touched, so the oldest request goes on waiting for the next complete answer.
  if (r == ChannelRead::Stopped) return;
  if (ActionCh.empty()) return;  // an answer nobody asked for only updates the configuration
  ChannelCallback cb = std::move(ActionCh.front());
  ActionCh.pop_front();
  // An empty entry still uses up its answer, which keeps later requests paired with theirs.
  if (cb) cb(Config());
}

void ClientIdeMessage::callImgArr(std::string imgStr) {
  std::string why;
  auto answer = SplitImgAnswer(imgStr, why);
  if (!answer) {
    Log::Warn("callImgArr: " + why + "; the answer is dropped");
    return;
  }
  // Tested before decoding, so an answer nobody waits for costs no decoding. Each early return up
  // to the pop leaves the request at the front of the queue.
  if (ActionIMG.empty()) {
    Log::Warn("callImgArr: no image request waits; the answer for image " + std::to_string(answer->index) +
              " is dropped");
    return;
  }
  if (!answer->data.empty()) {
    // The limit applies to the encoded text, before memory is spent on the decoded bytes.
    if (answer->data.size() > kHostBase64MaxBytes) {
      Log::Warn("callImgArr: " + std::to_string(answer->data.size()) + " bytes of Base64 is over the limit of " +
                std::to_string(kHostBase64MaxBytes) + "; the answer is dropped");
      return;
    }
    auto bytes = Base64Decode(answer->data);
    if (!bytes) {
      Log::Warn("callImgArr: the data of image " + std::to_string(answer->index) +
                " is not valid Base64; the answer is dropped");
      return;
    }
    // From here the request is used up, and whichever branch follows, its callback runs: with the
    // host's picture, the default one, or an empty reference.
    ImageCallback cb = std::move(ActionIMG.front());
    ActionIMG.pop_front();
    SpriteRef picture;
    // Image numbers start at 1: with three defaults, image 3 uses element 2 and image 4 has none.
    // The lower bound is tested before the cast, which would turn a negative number into a huge
    // index.
    const int i = answer->index;
    if (SpriteRef kept = HostPictures::AddFile(bytes->data(), bytes->size(), "CustomizeImg/" + std::to_string(i), why);
        !kept.empty()) {
      picture = std::move(kept);
    } else if (i >= 1 && static_cast<size_t>(i) <= customizeImgArr.size()) {
      // A picture we cannot use is answered as an empty one is, so the screen that waits goes on.
      picture = customizeImgArr[static_cast<size_t>(i) - 1];
      Log::Warn("callImgArr: image " + std::to_string(i) + ": " + why + "; the default picture is used");
    } else {
      Log::Warn("callImgArr: image " + std::to_string(i) + ": " + why + "; no default picture " + std::to_string(i) +
                " either, the request gets no image");
    }
    if (cb) cb(picture);
    return;
  }
  const int i = answer->index;
  // Empty data asks for the default picture. Here a bad number is refused before the pop, so the
  // request stays queued, whereas the branch above answers it with no picture.
  if (i < 1 || static_cast<size_t>(i) > customizeImgArr.size()) {
    Log::Warn("callImgArr: no default picture " + std::to_string(i) + " in customizeImgArr (" +
              std::to_string(customizeImgArr.size()) + " set); the answer is dropped");
    return;
  }
  ImageCallback cb = std::move(ActionIMG.front());
  ActionIMG.pop_front();
  // Copied out first, so the callback may change the array without affecting its own argument.
  const SpriteRef picture = customizeImgArr[static_cast<size_t>(i) - 1];
  if (cb) cb(picture);
  Log::Info("没有自定义图片使用默认参数");
}

void ClientIdeMessage::callYSVal(std::string text) {
  // Only logged: the empty text is still delivered and uses up the callback.
  if (text.empty()) Log::Info("没有接收到参数");
  if (!ActionString) return;
  StringCallback cb = std::move(ActionString);
  ActionString = nullptr;
  cb(text);
}

void ClientIdeMessage::callAbPath(const std::vector<std::string>& paths) {
  if (!ActionAb) return;
  StringListCallback cb = std::move(ActionAb);
  ActionAb = nullptr;
  cb(paths);
}

void ClientIdeMessage::callAbPathText(std::string text) {
  std::string why;
  auto j = ParseHostJson(text, why);
  // The parser gives the reason for broken JSON; valid JSON of another kind gets its reason here.
  if (j && !j->is_array()) why = "not a JSON list";
  std::vector<std::string> paths;
  if (j && j->is_array()) {
    for (auto& e : *j) {
      // One wrong entry refuses the whole list: ["a", 5] delivers nothing, not even "a". The reset
      // destroys the list being walked, so the break must follow at once.
      if (!e.is_string()) {
        why = "an entry is not a text";
        j.reset();
        break;
      }
      paths.push_back(e.get<std::string>());
    }
  }
  // Returning here leaves ActionAb waiting, so a later well-formed answer can still complete the
  // request.
  if (!j || !j->is_array()) {
    Log::Warn("callAbPath: " + why + "; the answer is dropped");
    return;
  }
  callAbPath(paths);
}

void ClientIdeMessage::abMask(std::string) {
  if (auto* mask = SceneManager::Get().FindObjectOfType<JADMask>()) mask->HideView();
  else Log::Warn("abMask: no JADMask in the scene");
}

void ClientIdeMessage::callAcceptOperate(std::string type) {
  // Views are looked up on each call instead of being kept, as they come and go with their scenes.
  if (auto* op = HostViews::Operate().Find()) op->AcceptOperate(type);
  else Log::Warn("callAcceptOperate: no JOperateFunction in the scene; \"" + Log::Cut(type) + "\" is dropped");
}

void ClientIdeMessage::callNaviteData(std::string ad) {
  Log::Info("接受到调用命令================>");
  std::string why;
  // The record is read before the view is looked up, so a bad one leaves an ad already on screen
  // as it is.
  auto record = ReadNativeAdData(ad, why);
  if (!record) {
    Log::Warn("原生加载失败");
    Log::Info("callNaviteData: " + why);
    return;
  }
  if (auto* view = HostViews::Native().Find()) view->showNativeAD(*record);
  else Log::Warn("请添加广告预制体");
}

void ClientIdeMessage::callIconNaviteData(std::string ad) {
  Log::Info("接受到调用命令================>");
  std::string why;
  // Same reader as for the native ad; only the receiving view and the log texts differ.
  auto record = ReadNativeAdData(ad, why);
  if (!record) {
    Log::Warn("原生ICON加载失败");
    Log::Info("callIconNaviteData: " + why);
    return;
  }
  if (auto* view = HostViews::Icon().Find()) view->showNativeAD(*record);
  else Log::Warn("请添加广告预制体");
}

void ClientIdeMessage::hideNavite() {
  if (auto* view = HostViews::Native().Find()) view->onCallNativeClose();
  else Log::Warn("请添加广告预制体");
}

void ClientIdeMessage::hideIconNavite() {
  if (auto* view = HostViews::Icon().Find()) view->onCallNativeClose();
  else Log::Warn("请添加ICON广告预制体");
}

// With no icon view present this does nothing and logs nothing, unlike the hide calls above.
void ClientIdeMessage::IconSetActive(std::string type) {
  // Exactly "true" shows the group; "True" and anything else hide it.
  if (auto* view = HostViews::Icon().Find()) view->setIconShow(type == "true");
}

void ClientIdeMessage::callSHowPP(std::string j) {
  PrivacyScreen* screen = HostViews::Privacy().Find();
  // A privacy screen in the scene takes precedence and OpenGame is the fallback. Any other text,
  // even an empty one, asks for the privacy screen to be shown.
  if (j == "jump") {
    if (screen) screen->openGame();
    else if (OpenGame) OpenGame();
    else Log::Warn("callSHowPP: \"jump\" but no scene list to open the game from");
    return;
  }
  if (screen) screen->showPPScene();
  else Log::Warn("callSHowPP: no JPrivacyPolicy in the scene");
}

}  // namespace velmo

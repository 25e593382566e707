// Fuzzes the receiver as the host reaches it: any handler name and argument, delivered as a host
// message between frames, with one request of every kind waiting (the game's commands go to a host
// that answers nothing, so the fuzz input is the only answer).
// Input: handler name, a NUL byte, the argument (no NUL: the whole input is the argument of a handler
// picked by its first byte).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzHostSupport.h"
#include "host/ClientIdeSystem.h"

namespace {
const char* const kHandlers[] = {"callMsg",        "callFail",           "callChannel", "callImgArr",
                                 "callYSVal",      "callAbPath",         "abMask",      "callAcceptOperate",
                                 "callNaviteData", "callIconNaviteData", "hideNavite",  "hideIconNavite",
                                 "IconSetActive",  "callSHowPP"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  ClientIdeMessage* r = fuzz::Receiver();
  const char* p = reinterpret_cast<const char*>(data);
  std::string handler, arg;
  if (const void* nul = std::memchr(p, 0, size)) {
    const size_t n = static_cast<const char*>(nul) - p;
    handler.assign(p, n);
    arg.assign(p + n + 1, size - n - 1);
  } else if (size > 0) {
    handler = kHandlers[data[0] % (sizeof kHandlers / sizeof kHandlers[0])];
    arg.assign(p + 1, size - 1);
  }
  // One request of each kind waits (the queues stay bounded: at most one each).
  if (!r->Action) ClientIdeSystem::Control("ADShowVideo", "buy", true, BoolCallback([](bool) {}));
  if (r->ActionIMG.empty()) ClientIdeSystem::Control("CustomizeImg", 2, ImageCallback([](const SpriteRef&) {}));
  if (r->ActionCh.empty()) ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {}));
  if (!r->ActionString) ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([](const std::string&) {}));
  if (!r->ActionAb) ClientIdeSystem::Control("onAbPath", StringListCallback([](const std::vector<std::string>&) {}));
  DesktopHost::Get().Deliver(handler, arg);
  Runtime::Get().Frame(1.0 / 60);
  if (ClientIdeMessage::Instance != r) __builtin_trap();  // the receiver survives any message
  if (r->ActionIMG.size() > 1 || r->ActionCh.size() > 1) __builtin_trap();
  Log::TakeLines();
  return 0;
}

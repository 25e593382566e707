#include "host/CustomImage.h"

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "host/ClientIde.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

namespace {

struct Pending {
  bool shown = false;     // `show` ran once
  bool answered = false;  // the host's answer came
};

Task WaitThenDefault(std::shared_ptr<Pending> pending, int index, std::function<void(const SpriteRef&, bool)> show) {
  co_await WaitForSecondsRealtime{kCustomImageWaitSeconds};
  if (pending->shown) co_return;
  pending->shown = true;
  Log::Warn("CustomizeImg " + std::to_string(index) + ": no answer from the host after " +
            std::to_string(static_cast<int>(kCustomImageWaitSeconds)) + " s; the default picture is shown");
  show(DefaultCustomImage(index), true);
}

}  // namespace

SpriteRef DefaultCustomImage(int index) {
  const ClientIdeMessage* r = ClientIdeMessage::Instance;
  if (!r || index < 1 || static_cast<size_t>(index) > r->customizeImgArr.size()) return {};
  return r->customizeImgArr[static_cast<size_t>(index) - 1];
}

void RequestCustomImage(Behaviour& owner, int index, std::function<void(const SpriteRef&, bool first)> show) {
  auto pending = std::make_shared<Pending>();
  Handle<Behaviour> me(&owner);
  // The answer may come after the owner is gone (the handle drops it) or after the default (it
  // replaces the default; an empty answer then leaves the default alone).
  ClientIdeSystem::Control(ClientIde::Img, index, ImageCallback([me, pending, show](const SpriteRef& picture) {
                             if (!me.get() || pending->answered) return;
                             pending->answered = true;
                             if (!pending->shown) {
                               pending->shown = true;
                               show(picture, true);
                             } else if (!picture.empty()) {
                               show(picture, false);
                             }
                           }));
  owner.StartCoroutine(WaitThenDefault(pending, index, std::move(show)), "CustomizeImg" + std::to_string(index));
}

}  // namespace velmo

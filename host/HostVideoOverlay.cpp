#include "host/HostVideoOverlay.h"

#include <cmath>
#include <memory>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/DesktopHost.h"
#include "host/HostOverlay.h"

namespace velmo {

void HostVideoOverlay::Describe(ClassBuilder<HostVideoOverlay>& c) {
  c.VELMO_MEMBER(remaining)
      .getter("state",
              [](const Self& o) {
                return o.state == State::Counting ? "Counting" : o.state == State::Earned ? "Earned" : "Skipped";
              })
      .VELMO_OP(Skip);
}

HostVideoOverlay* HostVideoOverlay::Create(float seconds) {
  using namespace hostui;
  auto root = MakeRoot("HostVideoOverlay", kVideoOrder);
  GameObject* shade = Child(*root, "Shade", {0, 0}, {1, 1}, {}, {0, 0});
  shade->AddComponent<Image>()->setColor({0, 0, 0, 0.85f});  // takes the taps meant for the game
  Label(*Child(*root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 100}), Say("Rewarded video", "激励视频"),
        64);
  Label(*Child(*root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 100}), "", 48);
  GameObject* skip = Child(*root, "SkipButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {420, 100});
  skip->AddComponent<Image>()->setColor({0.3f, 0.3f, 0.3f, 1});
  Label(*Child(*skip, "Text", {0, 0}, {1, 1}, {}, {0, 0}), Say("Skip (no reward)", "跳过（没有奖励）"), 36);
  auto* overlay = root->AddComponent<HostVideoOverlay>();
  overlay->remaining = seconds;
  auto* button = skip->AddComponent<Button>();
  Handle<HostVideoOverlay> self(overlay);
  button->AddListener([self] {
    if (HostVideoOverlay* o = self.get()) o->Skip();
  });
  Place(std::move(root));
  overlay->Refresh();
  Log::Info("desktop host: rewarded video shown for " + std::to_string(static_cast<int>(seconds)) + " s");
  return overlay;
}

void HostVideoOverlay::Update() {
  if (state != State::Counting) return;
  remaining -= Time::unscaledDeltaTime();  // real time: a paused game does not stop the video
  if (remaining <= 0) {
    remaining = 0;
    Finish(true);
    return;
  }
  Refresh();
}

void HostVideoOverlay::Refresh() {
  const int secs = static_cast<int>(std::ceil(remaining));
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  if (GameObject* c = gameObject() ? go().Find("Countdown") : nullptr)
    if (auto* t = c->GetComponent<Text>()) t->setText(std::to_string(secs) + hostui::Say(" s", " 秒"));
}

void HostVideoOverlay::Skip() {
  if (state != State::Counting) return;
  Finish(false);
}

void HostVideoOverlay::Cancel() {
  if (state != State::Counting) return;
  state = State::Skipped;
  Runtime::Destroy(gameObject());
}

void HostVideoOverlay::Finish(bool earned) {
  state = earned ? State::Earned : State::Skipped;
  Log::Info(earned ? "desktop host: rewarded video watched" : "desktop host: rewarded video skipped");
  DesktopHost::Get().VideoFinished(earned);
  Runtime::Destroy(gameObject());
}

}  // namespace velmo

#include "host/HostVideoOverlay.h"

#include <cmath>
#include <memory>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/DesktopHost.h"

namespace velmo {

void HostVideoOverlay::Describe(ClassBuilder<HostVideoOverlay>& c) {
  c.VELMO_MEMBER(remaining)
      .getter("state",
              [](const Self& o) {
                return o.state == State::Counting ? "Counting" : o.state == State::Earned ? "Earned" : "Skipped";
              })
      .VELMO_OP(Skip);
}

namespace {
GameObject* Child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  auto g = std::make_unique<GameObject>(name);
  RectTransform& r = g->rect();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return parent.AddChild(std::move(g));
}

Text* Label(GameObject& go, const std::string& text, int size) {
  auto* t = go.AddComponent<Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->setColor({1, 1, 1, 1});
  t->setRaycastTarget(false);
  return t;
}
}  // namespace

HostVideoOverlay* HostVideoOverlay::Create(float seconds) {
  auto root = std::make_unique<GameObject>("HostVideoOverlay");
  root->AddComponent<Canvas>()->setSortingOrder(32000);  // above every game canvas
  GameObject* shade = Child(*root, "Shade", {0, 0}, {1, 1}, {}, {0, 0});
  shade->AddComponent<Image>()->setColor({0, 0, 0, 0.85f});  // takes the taps meant for the game
  Label(*Child(*root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 100}), "Rewarded video", 64);
  Label(*Child(*root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 100}), "", 48);
  GameObject* skip = Child(*root, "SkipButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {320, 100});
  skip->AddComponent<Image>()->setColor({0.3f, 0.3f, 0.3f, 1});
  Label(*Child(*skip, "Text", {0, 0}, {1, 1}, {}, {0, 0}), "Skip (no reward)", 36);
  auto* overlay = root->AddComponent<HostVideoOverlay>();
  overlay->remaining = seconds;
  auto* button = skip->AddComponent<Button>();
  Handle<HostVideoOverlay> self(overlay);
  button->AddListener([self] {
    if (HostVideoOverlay* o = self.get()) o->Skip();
  });
  SceneManager::Get().persistentScene().AddRoot(std::move(root));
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
    if (auto* t = c->GetComponent<Text>()) t->setText(std::to_string(secs) + " s");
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

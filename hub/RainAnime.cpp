/*
 * Runs the falling-button game of the rain form with two coroutines that share `time`. Rain makes
 * a button at each turn and tweens it down, while CountDown lowers `time`, which ends both loops,
 * then hides the panel and clears the buttons. Taps go through UIManager to FDYPanel, not through
 * this object.
 */
#include "hub/RainAnime.h"

#include <string>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "hub/panels/FDYPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void RainAnime::Describe(ClassBuilder<RainAnime>& c) {
  c.VELMO_FIELD(downPostions)
      .VELMO_FIELD(italicPostions)
      .VELMO_FIELD(timeText)
      .VELMO_FIELD(minDownSpeed)
      .VELMO_FIELD(maxDownSpeed)
      .VELMO_FIELD(createSpeed)
      .VELMO_FIELD(time)
      .VELMO_FIELD(index)
      .VELMO_FIELD(DownLine)
      .VELMO_FIELD(DidLine)
      .VELMO_FIELD(DownType)
      .VELMO_MEMBER(buttons)
      .VELMO_OP(ClearBtn);
}

void RainAnime::Start() {
  StartCoroutine(Rain(), "Rain");
  StartCoroutine(CountDown(), "CountDown");
}

void RainAnime::OnDestroy() {
  // Buttons sit on the canvas, which outlives the panel: left behind, a tap on one would reach a
  // panel that is no longer there.
  ClearBtn();
}

void RainAnime::ClearBtn() {
  for (auto& b : buttons)
    if (GameObject* g = b.get()) Runtime::Destroy(g);
  buttons.clear();
}

// Places the button before working out DownLine, because the end point is measured from where the
// button starts.
GameObject* RainAnime::NewBtn() {
  auto& points = DownType ? italicPostions : downPostions;
  if (points.empty()) {
    Log::Warn("RainAnime: no start points for the " + std::string(DownType ? "diagonal" : "vertical") +
              " rain; no button falls");
    return nullptr;
  }
  GameObject* canvas = UIManager::Instance().canvas();
  GameObject* btn = Resources::Instantiate(kButtonTemplate, canvas);
  if (!btn) return nullptr;
  const float s = Random::Float(0.8f, 1.2f);
  btn->setLocalScale({s, s, 0});
  // Wraps round to the first point: with 5 points, index 5 becomes 0. The check is made here
  // because Rain raises the index without a limit.
  if (index >= static_cast<int>(points.size())) index = 0;
  if (GameObject* start = points[static_cast<size_t>(index)].get()) btn->setPosition(start->position());
  else Log::Warn("RainAnime: start point " + std::to_string(index) + " is gone; the button starts where it was made");
  if (Button* b = btn->GetComponent<Button>()) {
    Handle<GameObject> self(btn);
    b->AddListener([self] {
      // Only a panel that is still there counts the tap; a hidden one is not made again for it.
      if (auto* p = dynamic_cast<FDYPanel*>(UIManager::Instance().Live(FDYPanel::kClassName))) p->FDBtnClick();
      if (GameObject* g = self.get()) Runtime::Destroy(g);
    });
  } else {
    Log::Warn(std::string("RainAnime: \"") + kButtonTemplate + "\" has no Button; its taps count for nothing");
  }
  const Vec3 p = btn->position();
  // From (300, 1800) with DidLine 1400 the end point is (-1100, 400). The next button overwrites
  // it, so Rain has to start the tween before calling NewBtn again.
  DownLine = {p.x - DidLine, p.y - DidLine, 0};
  buttons.emplace_back(btn);
  return btn;
}

// With the default 20 s and 0.4 s, at most 48 buttons are made, as `time` reaches 0 after 19 s.
Task RainAnime::Rain() {
  while (time > 0) {
    if (GameObject* btn = NewBtn()) {
      const float fall = Random::Float(minDownSpeed, maxDownSpeed);
      Handle<GameObject> h(btn);
      // A diagonal button that lands is destroyed but leaves its dead handle in `buttons` until
      // ClearBtn.
      if (DownType) {
        Tweens::Move(btn, DownLine, fall).SetEase(Ease::Linear).SetUpdate(true).OnComplete([h] {
          if (GameObject* g = h.get()) Runtime::Destroy(g);
        });
      } else {
        Handle<RainAnime> me(this);
        // Only y changes here, so the x part of DownLine goes unused. The entry is erased before
        // the button is destroyed, while its handle can still be matched.
        Tweens::MoveY(btn, DownLine.y, fall).SetEase(Ease::Linear).SetUpdate(true).OnComplete([h, me] {
          if (RainAnime* r = me.get())
            std::erase_if(r->buttons, [&](const Handle<GameObject>& b) { return b.get() == h.get(); });
          if (GameObject* g = h.get()) Runtime::Destroy(g);
        });
      }
    }
    // Moves on even when no button was made.
    ++index;
    co_await WaitForSecondsRealtime{createSpeed};
  }
}

// Lowers `time` before showing it: from 20 the first text is 19, and 0 stays up for the last
// second.
Task RainAnime::CountDown() {
  while (time > 0) {
    --time;
    if (Text* t = timeText.get()) t->setText(std::to_string(time));
    co_await WaitForSecondsRealtime{1};
  }
  Log::Info("红包雨结束");
  UIManager::Instance().HidePanel<FDYPanel>();
  // Hiding the panel does not remove the buttons, which sit on the canvas.
  ClearBtn();
}

}  // namespace velmo

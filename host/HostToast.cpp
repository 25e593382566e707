#include "host/HostToast.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/text/TextRender.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/HostOverlay.h"

namespace velmo {

namespace {
constexpr float kMaxTextWidth = 1100;  // reference pixels; longer messages wrap
constexpr float kPadX = 48, kPadY = 26;
}  // namespace

void HostToast::Describe(ClassBuilder<HostToast>& c) { c.VELMO_MEMBER(message).VELMO_MEMBER(age); }

std::string HostToast::Cut(const std::string& text) {
  if (text.size() <= kMaxBytes) return text;
  size_t end = kMaxBytes;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

HostToast* HostToast::Show(const std::string& text) {
  using namespace hostui;
  auto root = MakeRoot("HostToast", kToastOrder);
  auto* group = root->AddComponent<CanvasGroup>();
  group->setBlocksRaycasts(false);  // a toast never takes a tap meant for the game
  GameObject* box = Child(*root, "Box", {0.5f, 0}, {0.5f, 0}, {0, 170}, {400, 100});
  box->AddComponent<Image>()->setColor({0.12f, 0.1f, 0.09f, 0.88f});
  GameObject* label = Child(*box, "Text", {0, 0}, {1, 1}, {}, {-2 * kPadX, -2 * kPadY});
  auto* toast = root->AddComponent<HostToast>();
  toast->message = Cut(text);
  Text* t = Label(*label, toast->message, 40);
  t->setWrapping(true);
  // The box hugs the message: as wide as its longest line, as tall as its lines.
  const auto layout = SharedLayout(t->Block(kMaxTextWidth, 0));
  const float w = layout->lines.empty() ? kMaxTextWidth : std::min(kMaxTextWidth, std::ceil(layout->width) + 2);
  const float h = layout->lines.empty() ? t->PreferredHeight(kMaxTextWidth) : layout->height;
  box->setSizeDelta({w + 2 * kPadX, h + 2 * kPadY});
  Place(std::move(root));
  return toast;
}

void HostToast::Update() {
  age += Time::unscaledDeltaTime();  // real time: a paused game still sees its alert go
  if (age >= kSeconds + kFadeSeconds) {
    Runtime::Destroy(gameObject());
    return;
  }
  if (age > kSeconds)
    if (auto* g = go().GetComponent<CanvasGroup>()) g->setAlpha(1 - (age - kSeconds) / kFadeSeconds);
}

}  // namespace velmo

/*
 * Builds the page as a detached tree of UI objects, hooks its button to Close, then places the
 * tree in the persistent scene and settles the scroll area. The page component sits on the root,
 * so destroying its object takes the whole page away.
 */
#include "host/HostPolicyPage.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "host/HostOverlay.h"

namespace velmo {

void HostPolicyPage::Describe(ClassBuilder<HostPolicyPage>& c) { c.VELMO_OP(Close); }

HostPolicyPage* HostPolicyPage::Show(const std::string& text) {
  using namespace hostui;
  auto root = MakeRoot("HostPolicyPage", kPageOrder);
  GameObject* shade = Child(*root, "Shade", {0, 0}, {1, 1}, {}, {0, 0});
  shade->AddComponent<Image>()->setColor({0, 0, 0, 0.6f});  // the game below takes no taps meanwhile
  GameObject* page = Child(*root, "Page", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 920});
  page->AddComponent<Image>()->setColor({0.98f, 0.98f, 0.97f, 1});
  GameObject* bar = Child(*page, "TitleBar", {0, 1}, {1, 1}, {0, -55}, {0, 110});
  bar->AddComponent<Image>()->setColor({0.24f, 0.55f, 0.85f, 1});
  Label(*Child(*bar, "Title", {0, 0}, {1, 1}, {}, {-400, 0}), Say("Privacy policy", "隐私政策"), 48);
  GameObject* close = Child(*bar, "CloseButton", {1, 0.5f}, {1, 0.5f}, {-120, 0}, {200, 80});
  close->AddComponent<Image>()->setColor({1, 1, 1, 0.22f});
  Label(*Child(*close, "Text", {0, 0}, {1, 1}, {}, {0, 0}), Say("Close", "关闭"), 38);

  // Stretched over the page but 100 narrower and 170 shorter: 1400 x 920 leaves 1300 x 750.
  // Shifted down by 55, it clears the 110-high title bar with a margin of 30 above and below.
  GameObject* scroll = Child(*page, "Scroll", {0, 0}, {1, 1}, {0, -55}, {-100, -170});
  scroll->AddComponent<Image>()->setColor({1, 1, 1, 0});  // catches drags between the lines
  scroll->AddComponent<RectMask>();
  GameObject* content = Child(*scroll, "Text", {0, 1}, {1, 1}, {0, 0}, {0, 100});
  // With the pivot on the top edge, a change of height extends the text downwards and its first
  // line stays in place.
  content->rect().pivot = {0.5f, 1};
  Text* t = Label(*content, text, 32, {0.2f, 0.2f, 0.22f, 1});
  t->setAlignment(TextAnchor::UpperLeft);
  t->setWrapping(true);
  t->setLineSpacing(1.15f);
  t->setRichText(false);  // the host's text is shown as written
  auto* sr = scroll->AddComponent<ScrollRect>();
  sr->content = content;
  sr->fitTextHeight = true;

  auto* p = root->AddComponent<HostPolicyPage>();
  Handle<HostPolicyPage> self(p);
  // The listener holds a handle and tests it on each click, rather than keeping a raw pointer to
  // the page.
  close->AddComponent<Button>()->AddListener([self] {
    if (HostPolicyPage* q = self.get()) q->Close();
  });
  // Ownership leaves this function here; `sr` and `p` still point into the tree. The content is
  // fitted before the position is set, because a normalized position is a fraction of a scroll
  // range that depends on the text's height.
  Place(std::move(root));
  sr->FitContent();
  sr->setVerticalNormalizedPosition(1);
  Log::Info("desktop host: privacy policy page shown (" + std::to_string(text.size()) + " bytes)");
  return p;
}

void HostPolicyPage::Close() {
  // A second call while destruction is pending does nothing, so the closing is logged and
  // requested once.
  if (!gameObject() || pendingDestroy()) return;
  Log::Info("desktop host: privacy policy page closed");
  Runtime::Destroy(gameObject());
}

}  // namespace velmo

/*
 * Asks the host for the privacy text and opens the view from the answer's callback, not from show
 * itself. The callback sets the text, activates the view and then scrolls to the top, so each
 * opening starts at the first line.
 */
#include "hub/JPPDetails.h"

#include "engine/Describe.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void JPPDetails::Describe(ClassBuilder<JPPDetails>& c) {
  c.VELMO_FIELD(contetText)
      .VELMO_FIELD(View)
      .VELMO_FIELD(scrollView)
      .VELMO_MEMBER(verticalNormalizedPosition)
      .VELMO_OP(show)
      .VELMO_OP(hide);
}

void JPPDetails::show() {
  Handle<JPPDetails> self(this);
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([self](const std::string& text) {
                             JPPDetails* d = self.get();
                             if (!d) return;  // its scene went before the host answered
                             // An answer of "-1" keeps the text already there, and the view still
                             // opens.
                             if (text != "-1")
                               if (Text* t = d->contetText.get()) t->setText(text);
                             if (GameObject* v = d->View.get()) v->SetActive(true);
                             d->ScrollToTop();
                           }));
}

void JPPDetails::hide() {
  if (GameObject* v = View.get()) v->SetActive(false);
}

void JPPDetails::ScrollToTop() {
  verticalNormalizedPosition = 1;
  if (GameObject* area = scrollView.get())
    if (auto* scroll = area->GetComponent<ScrollRect>()) {
      scroll->FitContent();  // the new text's height first
      // Ends any leftover scrolling motion, which could carry the content away from the top again.
      scroll->StopMovement();
      scroll->setVerticalNormalizedPosition(verticalNormalizedPosition);
      return;
    }
  // No scroll view around it: the text's object is pinned to the top.
  if (Text* t = contetText.get()) {
    // Only y is reset to 0; x keeps its value, and an object without a rect is left alone.
    GameObject& content = t->go();
    if (content.hasRect()) content.setAnchoredPosition({content.anchoredPosition().x, 0});
  }
}

}  // namespace velmo

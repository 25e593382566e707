/*
 * Lets the player switch three assists on and off. Init wires the buttons, each tap flips one
 * setting in Assists, and the labels are then written anew from there. The panel keeps no copy of
 * the settings.
 */
#include "hub/panels/AssistPanel.h"

#include "engine/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "hub/Assists.h"
#include "hub/panels/UIManager.h"

namespace velmo {

namespace {

// Builds the whole label in both languages, such as "More time: on", and leaves the choice of text
// to AdFanYi.
void ShowSwitch(Text* label, bool on, const char* chinese, const char* english) {
  if (!label) return;
  label->setText(
      AdShow::AdFanYi(std::string(chinese) + (on ? "：开" : "：关"), std::string(english) + (on ? ": on" : ": off")));
}

// The listener holds a handle, not a raw pointer, so a tap after the panel is gone does nothing.
// An unset button is skipped.
template <class F>
void Wire(Handle<Button>& button, Handle<AssistPanel> self, F f) {
  if (Button* b = button.get())
    b->AddListener([self, f] {
      if (auto* p = self.get()) (p->*f)();
    });
}

}  // namespace

void AssistPanel::Describe(ClassBuilder<AssistPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(closeBtn)
      .VELMO_FIELD(patienceBtn)
      .VELMO_FIELD(timeBtn)
      .VELMO_FIELD(wrongTapsBtn)
      .VELMO_FIELD(patienceLabel)
      .VELMO_FIELD(timeLabel)
      .VELMO_FIELD(wrongTapsLabel)
      .VELMO_OP(OnMorePatience)
      .VELMO_OP(OnMoreTime)
      .VELMO_OP(OnNoWrongTaps);
}

// Meant to run once per panel: a second listener on a button would flip its setting twice per tap,
// back to where it was.
void AssistPanel::Init() {
  Handle<AssistPanel> self(this);
  Wire(patienceBtn, self, &AssistPanel::OnMorePatience);
  Wire(timeBtn, self, &AssistPanel::OnMoreTime);
  Wire(wrongTapsBtn, self, &AssistPanel::OnNoWrongTaps);
  Wire(closeBtn, self, &AssistPanel::OnClose);
  ShowSwitches();
}

void AssistPanel::OnMorePatience() {
  Assists::Set(Assists::kMorePatienceKey, !Assists::MorePatience());
  ShowSwitches();
}

void AssistPanel::OnMoreTime() {
  Assists::Set(Assists::kMoreTimeKey, !Assists::MoreTime());
  ShowSwitches();
}

void AssistPanel::OnNoWrongTaps() {
  Assists::Set(Assists::kNoWrongTapsKey, !Assists::NoWrongTaps());
  ShowSwitches();
}

void AssistPanel::OnClose() { UIManager::Instance().HidePanel<AssistPanel>(); }

void AssistPanel::ShowSwitches() {
  ShowSwitch(patienceLabel.get(), Assists::MorePatience(), "更多耐心", "More patience");
  ShowSwitch(timeLabel.get(), Assists::MoreTime(), "更多时间", "More time");
  ShowSwitch(wrongTapsLabel.get(), Assists::NoWrongTaps(), "点错不算", "No wrong taps");
}

}  // namespace velmo

/*
 * Lets the player leave, log out, open the assist options and switch tap-to-carry. Init asks the
 * channel for its configuration and wires the buttons without waiting, so a click can come before
 * the answer and then works with the defaults. Other panels are opened and this one is closed
 * through UIManager, which owns the registry of live panels. The tap-to-carry state lives only in
 * the store: the click handler writes it and the label is read back from it.
 */
#include "hub/panels/SettingPanel.h"

#include "engine/Describe.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "hub/panels/AssistPanel.h"
#include "hub/panels/ExitPanel.h"
#include "hub/panels/LogoutPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void SettingPanel::Describe(ClassBuilder<SettingPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(closeBtn)
      .VELMO_FIELD(exitBtn)
      .VELMO_FIELD(logoutBtn)
      .VELMO_MEMBER(exitbool)
      .VELMO_FIELD(email)
      .VELMO_FIELD(tapToCarryBtn)
      .VELMO_FIELD(tapToCarryLabel)
      .VELMO_FIELD(assistsBtn)
      .VELMO_OP(OnTapToCarry)
      .VELMO_OP(OnAssists);
}

void SettingPanel::Init() {
  Handle<SettingPanel> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             SettingPanel* p = self.get();
                             if (!p) return;  // closed before the host answered
                             // Kept for OnExit, which reads it at click time; a click before this
                             // answer still sees false.
                             p->exitbool = c.showExit;
                             if (Button* b = p->logoutBtn.get()) b->go().SetActive(c.showLogout);
                             if (Text* t = p->email.get()) {
                               t->go().SetActive(c.showMail);
                               t->setText(AdShow::AdFanYi("客服邮箱:", "Email:") + c.mail);
                               // Fitting comes after setText because it has to measure the new
                               // address, not the text that was there before.
                               FitTextInBox(*t, kEmailMinFontSize);  // a long address stays in the card
                             }
                           }));
  if (Button* b = tapToCarryBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->OnTapToCarry();
    });
  // Sets the label from the stored value at once, so it is right before the first click.
  ShowTapToCarry();
  if (Button* b = assistsBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->OnAssists();
    });
  if (Button* b = closeBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->OnClose();
    });
  if (Button* b = exitBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->OnExit();
    });
  if (Button* b = logoutBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->OnLogout();
    });
}

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  ClientIdeSystem::Control("ADShowNative", std::string("101"), true);  // sent as "TestADShowNative"
}

void SettingPanel::HidePanel(std::function<void()> callback) {
  BasePanel::HidePanel(std::move(callback));
  AdShow::AdHome();
}

// Goes through UIManager and not straight to HidePanel: the manager supplies the callback that
// destroys the panel, and it ignores a second click while the fade-out is running.
void SettingPanel::OnClose() { UIManager::Instance().HidePanel<SettingPanel>(); }

void SettingPanel::OnExit() {
  if (exitbool) UIManager::Instance().ShowPanel<ExitPanel>();
  else AdShow::AdQuit();
}

void SettingPanel::OnTapToCarry() {
  Store& store = Store::Get();
  // Only 1 means on, so a stored 0 becomes 1, 1 becomes 0, and a stray value such as 5 counts as
  // off and becomes 1.
  store.SetInt(kTapToCarryKey, store.GetInt(kTapToCarryKey) == 1 ? 0 : 1);
  store.Save();
  ShowTapToCarry();
}

void SettingPanel::ShowTapToCarry() {
  // Must use the same test as OnTapToCarry, or the label and the next flip would disagree.
  const bool on = Store::Get().GetInt(kTapToCarryKey) == 1;
  if (Text* t = tapToCarryLabel.get())
    t->setText(on ? AdShow::AdFanYi("点击拿取：开", "Tap to carry: on")
                  : AdShow::AdFanYi("点击拿取：关", "Tap to carry: off"));
}

void SettingPanel::OnAssists() { UIManager::Instance().ShowPanel<AssistPanel>(); }

void SettingPanel::OnLogout() { UIManager::Instance().ShowPanel<LogoutPanel>(); }

}  // namespace velmo

/*
 * Translates moments of the games into host commands, all sent through ClientIdeSystem::Control.
 * Most operations send a code or an empty string and expect no answer. AdQuitFrom and AdIsOppo
 * pass a callback instead and decide only when the channel configuration arrives, so their callers
 * must not count on a result at return.
 */
#include "host/AdShow.h"

#include "engine/Log.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "i18n/LanguageManager.h"

namespace velmo {

namespace {
// The code tells one moment from another; Native and TestNative differ only in the command name
// that carries it.
void Native(const char* code) { ClientIdeSystem::Control(ClientIde::Native, std::string(code)); }
void TestNative(const char* code) { ClientIdeSystem::Control(ClientIde::TestNative, std::string(code)); }
void Plain(const char* name) { ClientIdeSystem::Control(name, std::string()); }
bool Chinese() { return LanguageManager::mLanguage == Language::Chinese; }
}  // namespace

void AdShow::AdCom() { Native("101"); }
void AdShow::AdPause() {
  AdCom();
  Plain(ClientIde::TestInterstitial);
}
void AdShow::AdLoad() { Native("102"); }
void AdShow::AdLoadEnd() { Native("144"); }
void AdShow::AdWin() { TestNative("103"); }
void AdShow::AdLost() { TestNative("104"); }
void AdShow::AdLevelChoose() { Native("105"); }
void AdShow::AdHome() { Native("106"); }
void AdShow::AdOther() { Native("107"); }
void AdShow::AdInGame() { Native("108"); }
void AdShow::AdInGamePause() { Native("109"); }
void AdShow::AdStartToGame() { Native("110"); }
void AdShow::AdQuit() { Plain(ClientIde::Quit); }
void AdShow::AdLogout() { Plain(ClientIde::Logout); }
void AdShow::AdYscl() { Plain(ClientIde::Yscl); }
void AdShow::AdMore() { Plain(ClientIde::MoreExciting); }
void AdShow::AdAlert(const std::string& ch, const std::string& en) {
  // The language is read at the moment of the call, so a later switch does not alter an alert
  // already sent.
  ClientIdeSystem::Control(ClientIde::Alert, Chinese() ? ch : en);
}
void AdShow::AdSideBar() { Plain(ClientIde::onSideBar); }
void AdShow::AdVibLong() { Plain(ClientIde::vibLong); }
void AdShow::AdvibShort() { Plain(ClientIde::vibShort); }

std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) { return Chinese() ? ch : en; }

void AdShow::AdQuitFrom(std::function<void()> action) {
  // The callback holds its own copy of action, but whatever action refers to must still exist when
  // the answer comes. With showExit false, action is not run. The null test is needed because
  // calling an empty std::function throws.
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([action](const ChannelObj& c) {
                             if (!c.showExit) AdQuit();
                             else if (action) action();
                           }));
}

void AdShow::AdIsOppo(std::function<void()> action) {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([action](const ChannelObj& c) {
                             Log::Info(std::string(ChannelName(c.initChannel)));
                             // On other channels action is dropped without a call, so it must not
                             // hold work that has to happen everywhere.
                             if (c.initChannel == Channel::oppo && action) action();
                           }));
}

int AdShow::AdDayDiff(const DateTime& dateStart, const DateTime& dateEnd) {
  // Dropping the time of day first makes the result count date changes, not elapsed 24-hour spans:
  // 28 February 2024 23:00 to 1 March 2024 01:00 is 26 hours but gives 2, and the reverse gives
  // -2.
  auto dayOf = [](const DateTime& d) {
    const DateTime midnight{d.year, d.month, d.day, 0, 0, 0};
    return midnight.EpochSeconds() / 86400;  // exact: midnights are whole days apart
  };
  const int days = static_cast<int>(dayOf(dateEnd) - dayOf(dateStart));
  Log::Info(dateEnd.Text() + "-" + dateStart.Text() + "=" + std::to_string(days));
  return days;
}

}  // namespace velmo

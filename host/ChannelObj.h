// The channel configuration the host sends: which buttons, texts and insets the hub, the games and the
// ad views show. A plain record; a fresh one is built for every answer and callers may keep it.
#pragma once

#include <string>
#include <vector>

#include "host/ClientIde.h"

namespace velmo {

struct ChannelObj {
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;           // carried; nothing reads it
  Platform platform = Platform::Null;  // carried; nothing reads it
  std::vector<bool> entranceArr;       // entry i shows or hides game entrance i of the main panel
  int safeSize = 0;                    // inset of panel forms from the screen edge, canvas units

  ChannelObj() = default;
  ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn, bool showMail,
             bool showAdIcon, bool showLogout, bool showExit, bool showSideCard, int safeSize,
             std::vector<bool> entranceArr)
      : initChannel(initChannel),
        mail(std::move(mail)),
        moreGames(moreGames),
        ysclBtn(ysclBtn),
        showMail(showMail),
        showAdIcon(showAdIcon),
        showLogout(showLogout),
        showExit(showExit),
        showSideCard(showSideCard),
        platform(platform),
        entranceArr(std::move(entranceArr)),
        safeSize(safeSize) {}

  friend bool operator==(const ChannelObj&, const ChannelObj&) = default;
};

}  // namespace velmo

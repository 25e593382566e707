// The native-ad record the host sends as JSON (callNaviteData / callIconNaviteData) and its reader.
// - Keys are the field names; keys not listed are ignored, missing keys give 0, "" or an empty list,
//   and null counts as missing. A value of another kind makes the whole record unreadable.
// - Read within the host JSON limits (1 MiB, nesting 64); pure, so the fuzz target calls it directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmo {

struct NativeAdConfig {
  bool closeBgBtn = false;  // a tap on the close background counts as a click on the ad
  bool isTest = false;      // tint the close button so it can be seen
  bool isTextBtn = false;   // a tap on the text group counts as a click on the ad
  int closeBtnWidth = 0;    // canvas units
  int closeBtnHeight = 0;
  int closePosX = 0;  // the close button sits at (closePosX, -closePosY) from its anchor
  int closePosY = 0;
};

struct NativeAdItem {
  std::string adId;  // echoed in every report
  std::string title;
  std::string desc;  // carried, not read
  std::string source;
  std::string icon;  // picture address of the floating icon
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;  // carried, not read
  std::vector<std::string> videoRatio;    // carried, not read
  std::string logoUrl;                    // carried, not read
  std::string clickBtnTxt;
  int creativeType = 0;     // chooses the layout
  int interactionType = 0;  // carried, not read
};

struct IconAdLayout {
  int type = 0;            // 2: the floating icon
  std::string horizontal;  // "left", "right", anything else: the centre
  std::string vertical;    // "top", "bottom", anything else: the middle
  int horizontal_num = 0;  // canvas units
  int vertical_num = 0;
};

struct NativeAdData {
  std::vector<NativeAdItem> adList;  // only the first is shown
  int code = 0;                      // 200: an ad is delivered
  NativeAdConfig config;
  IconAdLayout icon;
};

// nullopt with `why` when the text is not a JSON object of this shape.
std::optional<NativeAdData> ReadNativeAdData(std::string_view text, std::string& why);

// Back to JSON (for the views' log lines).
nlohmann::json ToJson(const NativeAdData& d);
nlohmann::json ToJson(const NativeAdConfig& c);

}  // namespace velmo

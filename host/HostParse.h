// Readers for the texts the host sends: the channel answer, the custom-image answer, the bool list of
// "entrance", Base64, JSON with limits, and the header of a picture file.
// - Host texts are outside input: every reader is bounded (size, nesting, picture dimensions) and
//   reports a refusal with one log line; none throws and none touches game state.
// - Pure functions (they only log), so the fuzz targets and tests call them without a runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/ChannelObj.h"

namespace velmo {

inline constexpr size_t kHostJsonMaxBytes = 1u << 20;     // one JSON message
inline constexpr int kHostJsonMaxDepth = 64;              // nesting of arrays and objects
inline constexpr size_t kHostBase64MaxBytes = 16u << 20;  // Base64 text of one picture
inline constexpr int kHostPictureMaxSide = 4096;          // pixels, each side

// Parses `text` as JSON within the limits above; nullopt with `why` set when it is too large, too deep
// or not JSON. `what` names the message in the reason.
std::optional<nlohmann::json> ParseHostJson(std::string_view text, std::string& why);

// How a callChannel text was taken.
enum class ChannelRead {
  Empty,      // "": the stored configuration stays ("使用默认参数")
  Applied,    // every key read; the answer serves one waiting request
  NotObject,  // not a JSON object (or over the limits): nothing changed
  Stopped,    // a value of the wrong kind or an unknown enumerator: earlier keys applied, later kept
};
// Reads a channel answer into `cfg` in the host's key order (see ClientIdeMessage::callChannel).
ChannelRead ReadChannelInfo(std::string_view info, ChannelObj& cfg);

// "true_false_true" -> {true, false, true}. Each piece is "true" or "false" in any letter case with
// white space around allowed; any other piece adds false. One line names the first such piece (cut
// by Log::Cut) and how many more there were. "" gives an empty list.
std::vector<bool> StringToBoolList(std::string_view input, char separator = '_');

// A callImgArr text split at "_QEV_": the image index (decimal) and the data after it.
struct ImgAnswer {
  int index = 0;
  std::string_view data;  // Base64 of a picture file, or "" for the default picture
};
std::optional<ImgAnswer> SplitImgAnswer(std::string_view text, std::string& why);
inline constexpr std::string_view kImgSeparator = "_QEV_";

// Standard Base64 (with padding; white space between characters ignored). nullopt when invalid.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
std::string Base64Encode(const uint8_t* data, size_t size);

// What the first bytes of a picture file say.
enum class PictureFormat { None, Png, Jpeg };
struct PictureHeader {
  PictureFormat format = PictureFormat::None;
  int width = 0;  // pixels; 0 when the header could not be read
  int height = 0;
};
// Reads the PNG IHDR or the JPEG start-of-frame without decoding any pixel.
PictureHeader SniffPicture(const uint8_t* data, size_t size);

}  // namespace velmo

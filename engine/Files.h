// Whole files read and written in one go.
// - Reading a file whose path comes from outside (a configuration the user names, the pictures it
//   points at): only regular files. A FIFO, a device or a folder under that name is refused instead of
//   waited on, and so is a file over the caller's limit.
// - Writing a file that must be complete or absent (a screenshot): the bytes go to a temporary file
//   beside it, which replaces the target only once every byte is on disk. No folder is created.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The bytes of `file`; nullopt with `why` set ("not a regular file", "over N bytes", the system's
// reason) when it can't be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& why);

// Replaces `file` with `bytes`; false with `why` set (a missing folder, a full disk) and `file` as it
// was.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace velmo

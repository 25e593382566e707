/*
 * Turns asset names into templates, text, and facts about pictures and sounds, looking under one
 * root folder. SceneLoader builds a template on first request; the prototype then stays in a
 * process-wide cache, and Runtime::Instantiate copies it into a scene. Picture and sound checks
 * keep their answers in a second cache with its own mutex, while text is looked up again on each
 * call. Both caches and the list of reported pictures are keyed by name without the root, so a new
 * root must go through SetRoot, which empties them.
 */
#include "engine/Resources.h"

#include "engine/AssetMounts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

std::string& RootOverride() {
  static std::string dir;
  return dir;
}

// Missing pictures already reported under the current root (main thread, as the loader and painter).
std::set<std::string>& ReportedPictures() {
  static std::set<std::string> names;
  return names;
}

// What the pictures and sounds under the current root were found to be: every scene load asks for
// each picture and sound it names, and the files do not change while the game runs.
struct AssetChecks {
  std::mutex mutex;
  std::unordered_map<std::string, bool> pictures;
  // A stored nullopt is an answer too: the sound was looked for and gave no length, so the disk is
  // not asked again.
  std::unordered_map<std::string, std::optional<double>> sounds;
  void Clear() {
    std::lock_guard lock(mutex);
    pictures.clear();
    sounds.clear();
  }
};

AssetChecks& Checks() {
  static auto* c = new AssetChecks();  // never freed, as the template cache
  return *c;
}

struct TemplateCache {
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> protos;
  std::vector<std::unique_ptr<GameObject>> retired;  // kept alive: TemplateRefs may point at them
};

TemplateCache& Cache() {
  // Never freed: prototypes hold components that other statics (language lists, say) know about,
  // and the order statics die in at exit would decide whether those still exist.
  static auto* c = new TemplateCache();
  return *c;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file is no error: copying nothing sets the fail bit on `ss`, not the bad bit on `in`,
  // so the result is an empty string.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// "UI//MainPanel/" -> "UI/MainPanel": one cache entry per template whatever the caller's spelling.
std::string NormalisePath(std::string_view path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    const size_t slash = path.find('/', i);
    const std::string_view step = path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
    // Doubled, leading and trailing slashes give empty steps, which are dropped. In
    // "UI//MainPanel/" the steps start at 0 ("UI"), 3 (empty) and 4 ("MainPanel").
    if (!step.empty()) {
      if (!out.empty()) out += '/';
      out += step;
    }
    if (slash == std::string_view::npos) break;
    i = slash + 1;
  }
  return out;
}

// Lowest byte first, whatever the host's byte order: hex 44 AC 00 00 gives 0xAC44 = 44100. The top
// byte is made unsigned before the shift, because 128 or more shifted by 24 does not fit a signed
// int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Length of a RIFF/WAVE file from its "fmt " and "data" chunks; nullopt when the header is not one.
std::optional<double> WavLength(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;
  if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(head + 8), 4) != "WAVE")
    return std::nullopt;
  uint32_t byteRate = 0;
  // Chunks are walked by their sizes; a broken size ends the walk at the end of the file.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return std::nullopt;
    const std::string_view id(reinterpret_cast<char*>(ch), 4);
    const uint32_t size = Le32(ch + 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byteRate = Le32(fmt + 8);
      // Sixteen bytes are already read, so the rest is skipped, plus the pad byte after an
      // odd-sized chunk: size 18 skips 2, size 16 skips 0.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      // The byte rate must be known by now, so "fmt " has to come before "data". 352800 bytes at
      // 176400 bytes a second give 2.0 seconds.
      if (byteRate == 0) return std::nullopt;
      return static_cast<double>(size) / byteRate;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Compares whole steps between slashes, so "a/../b" is refused while "a..b" passes. A leading
// slash is refused because std::filesystem drops the root when an absolute path is joined onto it.
bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t i = 0;
  while (i <= path.size()) {
    const size_t slash = path.find('/', i);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (path.substr(i, end - i) == "..") return false;
    if (slash == std::string_view::npos) break;
    i = slash + 1;
  }
  return true;
}

void Resources::SetRoot(std::string dir) {
  RootOverride() = std::move(dir);
  ReportedPictures().clear();
  ClearCache();
}

void Resources::ReportMissingPicture(std::string_view name, std::string_view where) {
  if (!ReportedPictures().emplace(name).second) return;
  std::string line = "picture '" + std::string(name) + "' not found under " + Root() + "/art";
  if (!where.empty()) line += " (wanted by " + std::string(where) + ")";
  Log::Warn(line + ": drawn as a plain rectangle");
}

const std::string& Resources::Root() {
  if (!RootOverride().empty()) return RootOverride();
  // Worked out once, on the first call without an override; later changes to the environment
  // variable go unnoticed. An empty variable counts as unset.
  static const std::string fallback = [] {
    if (const char* env = std::getenv("VELMO_ASSETS"); env && *env) return std::string(env);
    return std::string(VELMO_SOURCE_ASSETS);
  }();
  return fallback;
}

// A failed build is not cached, so the next call tries again and reports its errors again. The
// cache owns the returned prototype.
const GameObject* Resources::LoadTemplate(std::string_view path, std::vector<LoadError>& errors) {
  const std::string key = NormalisePath(path);
  auto& cache = Cache();
  if (auto it = cache.protos.find(key); it != cache.protos.end()) return it->second.get();
  std::unique_ptr<GameObject> proto = SceneLoader::BuildTemplate(key, errors);
  if (!proto) return nullptr;
  GameObject* raw = proto.get();
  cache.protos.emplace(key, std::move(proto));
  return raw;
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
  std::vector<LoadError> errors;
  const GameObject* proto = LoadTemplate(path, errors);
  for (auto& e : errors) Log::Error(e.ToString());
  if (!proto) Log::Error("Resources: template '" + std::string(path) + "' could not be loaded");
  return proto;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  const GameObject* proto = LoadTemplate(path);
  if (!proto) return nullptr;
  return Runtime::Instantiate(*proto, parent);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused data file path '" + std::string(path) + "'");
    return std::nullopt;
  }
  // The mounts are asked for all four spellings before the disk is looked at, so text found there
  // wins even over a disk file with an earlier extension.
  for (const char* ext : {".xml", ".txt", ".json", ""})
    if (auto text = AssetMounts::Read("resources/" + std::string(path) + ext)) return text;
  const fs::path base = fs::path(Root()) / "resources";
  for (const char* ext : {".xml", ".txt", ".json"}) {
    const fs::path p = base / (std::string(path) + ext);
    // The first extension that exists decides: an unreadable items.xml ends the search with an
    // error and is not quietly replaced by items.txt.
    if (IsFile(p)) {
      if (auto text = ReadWhole(p)) return text;
      Log::Error("Resources: data file '" + p.string() + "' cannot be read");
      return std::nullopt;
    }
  }
  // Comes last, so "items.json" is first tried as items.json.xml, items.json.txt and
  // items.json.json.
  if (const fs::path exact = base / std::string(path); IsFile(exact))
    if (auto text = ReadWhole(exact)) return text;
  Log::Warn("Resources: no data file '" + std::string(path) + "' (.xml, .txt or .json)");
  return std::nullopt;
}

bool Resources::PictureExists(std::string_view name) {
  if (!IsSafePath(name)) return false;
  AssetChecks& checks = Checks();
  std::string key(name);
  {
    // Held for the look-up and dropped during the disk check. Two threads may then check the same
    // name; `emplace` keeps the entry that went in first.
    std::lock_guard lock(checks.mutex);
    if (auto it = checks.pictures.find(key); it != checks.pictures.end()) return it->second;
  }
  const fs::path art = fs::path(Root()) / "art";
  const bool found = IsFile(art / (key + ".svg")) || IsFile(art / (key + ".png"));
  std::lock_guard lock(checks.mutex);
  checks.pictures.emplace(std::move(key), found);
  return found;
}

std::optional<double> Resources::SoundLength(std::string_view name) {
  if (!IsSafePath(name)) return std::nullopt;
  AssetChecks& checks = Checks();
  std::string key(name);
  {
    std::lock_guard lock(checks.mutex);
    if (auto it = checks.sounds.find(key); it != checks.sounds.end()) return it->second;
  }
  const std::optional<double> length = ReadSoundLength(key);
  std::lock_guard lock(checks.mutex);
  checks.sounds.emplace(std::move(key), length);
  return length;
}

std::optional<double> Resources::ReadSoundLength(const std::string& name) {
  const fs::path dir = fs::path(Root()) / "sounds";
  const fs::path recipe = dir / (std::string(name) + ".sound");
  if (IsFile(recipe)) {
    if (auto text = ReadWhole(recipe)) {
      try {
        const auto j = nlohmann::json::parse(*text, nullptr, true, true);
        if (j.is_object() && j.contains("seconds") && j["seconds"].is_number()) {
          const double s = j["seconds"].get<double>();
          // Zero is a valid length, a negative one counts as missing. After a failed recipe
          // control falls through to the .wav below, so a faulty recipe does not hide a usable
          // wave file.
          if (std::isfinite(s) && s >= 0) return s;
        }
        Log::Warn("Resources: sound recipe '" + recipe.string() + "' has no \"seconds\" length");
      } catch (const std::exception& e) {
        Log::Warn("Resources: sound recipe '" + recipe.string() + "' is not JSON: " + e.what());
      }
    }
  }
  const fs::path wav = dir / (std::string(name) + ".wav");
  if (IsFile(wav)) {
    if (auto len = WavLength(wav)) return len;
    Log::Warn("Resources: '" + wav.string() + "' is not a WAV file with a data chunk");
  }
  return std::nullopt;
}

void Resources::ClearCache() {
  Checks().Clear();
  auto& cache = Cache();
  // Moving the unique_ptr leaves the object at its address, so pointers handed out earlier stay
  // valid.
  for (auto& [_, proto] : cache.protos) cache.retired.push_back(std::move(proto));
  cache.protos.clear();
}

}  // namespace velmo

// Fuzzes the automation driver's command lines: each input is up to eight lines, run one after another
// against the demo scene, fresh for every input (runtime reset, store emptied, "Demo" loaded again).
// Every line gets exactly one answer, a JSON object that starts with "ok" and, when it is false,
// carries a non-empty "error"; the answer always prints.
// Not run: `screenshot` (it would write files wherever the input names), `quit`, and `frames` or
// `advance` asking for more than 10 frames or seconds (their bounds are still read and refused).
// Seeds: tests/fuzz/seeds/driver_commands. Dictionary: driver_commands.dict.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "app/Driver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

fs::path& DataDir() {
  static fs::path dir;
  return dir;
}

void RemoveDataDir() {
  std::error_code ec;
  if (!DataDir().empty()) fs::remove_all(DataDir(), ec);
}

bool Setup() {
  using namespace velmo;
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / "velmo-fuzz-driver-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  DataDir() = tmpl;
  std::atexit(RemoveDataDir);
  Options options;
  options.dataDir = tmpl;
  options.drive = true;
  options.seed = 7;
  options.scene = "Demo";
  Log::SetConsole(false);
  if (!Boot(options)) std::abort();  // a fresh folder is never in use
  // Nothing on disk per input: no log file to append to, no store file to commit to.
  Log::CloseFile();
  Store::Get().Close();
  return true;
}

// The first two words of a line.
void Words(std::string_view line, std::string& first, std::string& second) {
  auto word = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    size_t n = 0;
    while (n < line.size() && line[n] != ' ' && line[n] != '\t') ++n;
    std::string w(line.substr(0, n));
    line.remove_prefix(n);
    return w;
  };
  first = word();
  second = word();
}

bool Skipped(std::string_view line) {
  std::string cmd, arg;
  Words(line, cmd, arg);
  if (cmd == "screenshot" || cmd == "quit") return true;
  if (cmd == "frames" || cmd == "advance") {
    char* end = nullptr;
    const double v = std::strtod(arg.c_str(), &end);
    return end != arg.c_str() && v > 10;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  static const bool ready = Setup();
  (void)ready;
  static std::FILE* sink = std::fopen("/dev/null", "w");

  Runtime::Get().Reset();
  Store::Get().DeleteAll();
  if (!SceneManager::Get().LoadSceneNow("Demo")) __builtin_trap();

  std::istringstream none;
  Driver driver(none, sink);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int lines = 0; lines < 8 && !rest.empty(); ++lines) {
    const size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (Skipped(line)) continue;
    const auto answer = driver.Execute(line);
    if (!answer.is_object() || answer.empty() || answer.begin().key() != "ok" || !answer["ok"].is_boolean())
      __builtin_trap();
    if (!answer["ok"].get<bool>()) {
      const auto error = answer.find("error");
      if (error == answer.end() || !error->is_string() || error->get<std::string>().empty()) __builtin_trap();
    }
    (void)answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  Log::TakeLines();
  return 0;
}

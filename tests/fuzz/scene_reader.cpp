// Fuzzes the scene files' own reader against the JSON reader it stands in for: whatever text ours
// takes, the JSON reader (comments allowed) must take too, with the same values, keys in the same
// order and the same kinds of number. Ours may refuse more (the loader then asks the JSON reader).
// Seeds: as scene_file (tests/fixtures/scenes, tests/fixtures/resources/Loader, seeds/scene_file).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SceneValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  std::string text(reinterpret_cast<const char*>(data), size);
  SceneDoc doc;
  if (!doc.Parse(text, 256)) return 0;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (j.is_discarded()) __builtin_trap();  // ours took what the JSON reader refuses
  // Equal values of the same kinds: 1 and 1.0 compare equal, so the texts of both are compared too.
  const nlohmann::json ours = ToJson(doc.root());
  if (ours != j || ours.dump() != j.dump()) __builtin_trap();
  return 0;
}

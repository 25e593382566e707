// Fuzzes the stored star record ("AllLevels") as the burger game reads it at start, then records one
// won level from the first bytes (level, world code, stars) as the level end would. Whatever was
// stored, the three worlds read as 60 entries of "-1" or "0".."3", the totals stay within the stars a
// world can hold, and what is stored afterwards reads back unchanged and undamaged.
// Seeds: tests/fuzz/seeds/star_record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "burger/BurgerClasses.h"
#include "burger/play/GlobalVariables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace {

using velmo::GlobalVariables;

bool Valid(const std::vector<std::string>& world) {
  if (world.size() != GlobalVariables::kLevelsPerWorld) return false;
  for (const std::string& e : world)
    if (e != "-1" && e != "0" && e != "1" && e != "2" && e != "3") return false;
  return true;
}

bool Damaged(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (l.find("was damaged") != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  // Never opened: the store lives in memory and a save writes nothing.
  static GlobalVariables* g = [] {
    Log::SetConsole(false);
    RegisterBurgerClasses();
    static auto holder = std::make_unique<GameObject>("GlobalVariables");
    return holder->AddComponent<GlobalVariables>();
  }();
  Store& store = Store::Get();
  const std::string record(reinterpret_cast<const char*>(data), size);
  GlobalVariables::numberOfWorldUnlocked = 1;
  store.SetString("AllLevels", record);
  g->ReadLevels();
  for (const auto* w : {&g->world1Stars, &g->world2Stars, &g->world3Stars})
    if (!Valid(*w)) __builtin_trap();
  for (int stars :
       {GlobalVariables::currentStarsWorld1, GlobalVariables::currentStarsWorld2, GlobalVariables::currentStarsWorld3})
    if (stars < 0 || stars > 3 * GlobalVariables::kLevelsPerWorld) __builtin_trap();
  if (GlobalVariables::numberOfWorldUnlocked < 1 || GlobalVariables::numberOfWorldUnlocked > 3) __builtin_trap();
  if (store.GetString("AllLevels") != GlobalVariables::JoinLevels(g->world1Stars, g->world2Stars, g->world3Stars))
    __builtin_trap();

  if (size >= 3) {
    store.SetInt("currentLevel", static_cast<int8_t>(data[0]));
    // Any level and world code; the stars of a won level are 1 to 3, as the level end passes them.
    g->ChangeStarsOnWorld(static_cast<int8_t>(data[1]) % 5, 1 + data[2] % 3);
  }
  Log::TakeLines();
  const std::string stored = store.GetString("AllLevels");
  g->ReadLevels();
  if (Damaged(Log::TakeLines()) || store.GetString("AllLevels") != stored) __builtin_trap();
  return 0;
}

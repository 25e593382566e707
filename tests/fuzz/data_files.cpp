// Fuzzes the level and customer readers: any bytes, read as a level file and as a customer file.
// Whatever the file, every record read has its numbers inside the reader's ranges, and there are no
// more records than elements.
// Seeds: tests/fixtures/burger/resources/Levels, tests/fixtures/burger/resources/Characters,
// assets/resources/Levels, assets/resources/Characters. Dictionary: data_files.dict.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "burger/play/CharacterParser.h"
#include "burger/play/LevelsParser.h"
#include "engine/Log.h"

namespace {

size_t Count(std::string_view text, std::string_view tag) {
  size_t n = 0;
  for (size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  static bool quiet = (Log::SetConsole(false), true);
  (void)quiet;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);

  LevelsParser::ParseText(xml, "fuzz");
  if (LevelsParser::ListOfLevels.size() > Count(xml, "<level")) __builtin_trap();
  for (const LevelStruct& l : LevelsParser::ListOfLevels) {
    if (l.levelNumber < 1 || l.levelNumber > LevelStruct::kMaxNumber) __builtin_trap();
    if (l.levelGoal < 0 || l.levelGoal > LevelStruct::kMaxGoal) __builtin_trap();
    if (l.levelUnlockedItem < 0 || l.levelUnlockedItem > LevelStruct::kMaxUnlockedItem) __builtin_trap();
  }

  CharacterParser::ParseText(xml, "fuzz");
  if (CharacterParser::ListOfCharacters.size() > Count(xml, "<character")) __builtin_trap();
  for (const CharacterStruct& c : CharacterParser::ListOfCharacters) {
    if (c.maxTip < 0 || c.maxTip > CharacterStruct::kMaxTip) __builtin_trap();
    if (c.patience < 0 || c.patience > CharacterStruct::kMaxPatience) __builtin_trap();
  }
  Log::TakeLines();
  return 0;
}

// One customer kind of the customer data file ("Characters/Characters", "Characters/CharactersCH"):
// its name, the coins of its tip and its patience. A plain value record, filled by CharacterParser.
#pragma once
#include <string>

namespace velmo {

struct CharacterStruct {
  // What the reader accepts; a number outside is held at the nearest bound (with a log line). Tips
  // are summed into the coin balance, so a bound here keeps one customer from flooding it.
  static constexpr int kMaxTip = 1'000;
  static constexpr int kMaxPatience = 3'600;  // seconds

  std::string characterName;  // attribute "name"
  int maxTip = 0;             // coins of the tip this kind leaves
  int patience = 0;
  friend bool operator==(const CharacterStruct&, const CharacterStruct&) = default;
};

}  // namespace velmo

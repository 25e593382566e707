// One customer kind of the customer data file ("Characters/Characters", "Characters/CharactersCH"):
// its name, the coins of its tip and its patience. A plain value record, filled by CharacterParser.
#pragma once
#include <string>

namespace velmo {

struct CharacterStruct {
  std::string characterName;  // attribute "name"
  int maxTip = 0;             // coins of the tip this kind leaves
  int patience = 0;
  friend bool operator==(const CharacterStruct&, const CharacterStruct&) = default;
};

}  // namespace velmo

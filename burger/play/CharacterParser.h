// Reads the customer data file into the class-wide list of customer kinds (kind c of an order is
// ListOfCharacters[c]).
// - A behaviour on a scene object; parses when its scene starts. The file follows the language:
//   "Characters/CharactersCH" in Chinese, else "Characters/Characters" ("/xml/character").
// - The list is cleared before each parse, so a reader that starts again never leaves copies.
#pragma once
#include <string_view>
#include <vector>

#include "burger/play/CharacterStruct.h"
#include "engine/Component.h"

namespace velmo {

class CharacterParser : public Behaviour {
  VELMO_CLASS(CharacterParser)
 public:
  static inline std::vector<CharacterStruct> ListOfCharacters;

  void ParseXML();
  // As LevelsParser::ParseText, for "/xml/character" elements.
  static bool ParseText(std::string_view xml, std::string_view source);
  static std::string_view ResourcePath();

  void Start() override { ParseXML(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo

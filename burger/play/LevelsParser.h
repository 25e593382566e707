// Reads the level data file into the class-wide list every burger Part looks levels up in
// (level L of any world is ListOfLevels[L - 1]).
// - A behaviour on a scene object; parses when its scene starts. The file follows the language:
//   "Levels/LevelsCH" in Chinese, else "Levels/Levels" (root "xml", elements "/xml/level").
// - The list is cleared before each parse, so a reader that starts again never leaves copies.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "burger/play/LevelStruct.h"
#include "engine/Component.h"

namespace velmo {

class LevelsParser : public Behaviour {
  VELMO_CLASS(LevelsParser)
 public:
  static inline std::vector<LevelStruct> ListOfLevels;

  // Loads the file of the current language and fills ListOfLevels.
  void ParseXML();
  // Replaces ListOfLevels with the levels of `xml`. A missing child or a number that is not a decimal
  // integer stops at that element with one error line; the levels before it stay. `source` names the
  // file in log lines. False when the parse stopped early or the document is not XML.
  static bool ParseText(std::string_view xml, std::string_view source);
  static std::string_view ResourcePath();  // by the current language
  // Level L of the list (ListOfLevels[L - 1]); null when the list has no such level.
  static const LevelStruct* Level(int L) {
    return L >= 1 && static_cast<size_t>(L) <= ListOfLevels.size() ? &ListOfLevels[static_cast<size_t>(L - 1)] : nullptr;
  }

  void Start() override { ParseXML(); }
  bool WantsUpdate() const override { return false; }
};

// Helpers both data-file readers use.
namespace xmlread {
// Every text below `node`, in document order (the element's whole inner text).
std::string InnerText(const pugi::xml_node& node);
// Decimal integer, surrounding white space allowed.
bool ParseDecimal(std::string_view text, int& out);
// Child `name` as a decimal integer / as inner text; false with `err` set when it is missing or not
// a number.
bool ChildInt(const pugi::xml_node& node, const char* name, int& out, std::string& err);
bool ChildText(const pugi::xml_node& node, const char* name, std::string& out, std::string& err);
}  // namespace xmlread

}  // namespace velmo

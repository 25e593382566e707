// Reads the level data file into the class-wide list every burger Part looks levels up in
// (level L of any world is ListOfLevels[L - 1]).
// - A behaviour on a scene object; parses when its scene starts. The file follows the language:
//   "Levels/LevelsCH" in Chinese, else "Levels/Levels" (root "xml", elements "/xml/level").
// - The list is cleared before each parse, so a reader that starts again never leaves copies.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "burger/play/LevelStruct.h"
#include "engine/Component.h"
#include "engine/Log.h"

namespace velmo {

class LevelsParser : public Behaviour {
  VELMO_CLASS(LevelsParser)
 public:
  static inline std::vector<LevelStruct> ListOfLevels;

  // Loads the file of the current language and fills ListOfLevels.
  void ParseXML();
  // Replaces ListOfLevels with the levels of `xml`. A missing child, a number that is not a decimal
  // integer or a field nested too deep stops at that element with one error line; the levels before
  // it stay. Numbers outside their range (LevelStruct) are held at the bound with a log line.
  // `source` names the file in log lines. False when the parse stopped early or the document is not XML.
  static bool ParseText(std::string_view xml, std::string_view source);
  static std::string_view ResourcePath();  // by the current language
  // Level L of the list (ListOfLevels[L - 1]); null when the list has no such level.
  static const LevelStruct* Level(int L) {
    return L >= 1 && static_cast<size_t>(L) <= ListOfLevels.size() ? &ListOfLevels[static_cast<size_t>(L - 1)]
                                                                   : nullptr;
  }

  void Start() override { ParseXML(); }
  bool WantsUpdate() const override { return false; }
};

// Helpers both data-file readers use.
namespace xmlread {
// Deepest nesting read inside one field; a file that goes deeper is refused at that element.
inline constexpr int kMaxNesting = 64;
// Every text below `node`, in document order (the element's whole inner text); false with `err` set
// when it is nested more than kMaxNesting elements deep.
bool InnerText(const pugi::xml_node& node, std::string& out, std::string& err);
// Decimal integer, surrounding white space allowed.
bool ParseDecimal(std::string_view text, int& out);
// Child `name` as a decimal integer / as inner text; false with `err` set when it is missing, not a
// number or nested too deep.
bool ChildInt(const pugi::xml_node& node, const char* name, int& out, std::string& err);
bool ChildText(const pugi::xml_node& node, const char* name, std::string& out, std::string& err);
// Holds `v` inside lo..hi; a value outside logs one line naming `where` and the field `name`.
void Bound(int& v, int lo, int hi, std::string_view where, std::string_view name);
// The data file at `path`; nullopt with one error line ("<who>: no <what> file ...") when it is missing.
std::optional<std::string> LoadFile(std::string_view path, std::string_view who, std::string_view what);
// Parses `xml` into `doc`; false with one error line ("<who>: <source> is not XML: ...").
bool Load(pugi::xml_document& doc, std::string_view xml, std::string_view who, std::string_view source);

// Replaces `list` with one record per "/xml/<element>" element, read by `read(node, record, err,
// where)`. The first element `read` refuses stops the parse with one error line; the records before
// it stay. False when stopped early or not XML.
template <class Record, class Read>
bool ReadRecords(std::string_view xml, std::string_view source, const char* who, const char* element,
                 std::vector<Record>& list, Read read) {
  list.clear();
  pugi::xml_document doc;
  if (!Load(doc, xml, who, source)) return false;
  for (const pugi::xpath_node& x : doc.select_nodes((std::string("/xml/") + element).c_str())) {
    const std::string where =
        std::string(who) + ": " + std::string(source) + ": " + element + " element " + std::to_string(list.size() + 1);
    Record r;
    std::string err;
    if (!read(x.node(), r, err, where)) {
      Log::Error(where + ": " + err + "; reading stopped there");
      return false;
    }
    list.push_back(std::move(r));
  }
  return true;
}
}  // namespace xmlread

}  // namespace velmo

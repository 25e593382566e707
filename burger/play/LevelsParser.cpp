#include "burger/play/LevelsParser.h"

#include <charconv>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "i18n/LanguageManager.h"

namespace velmo {

// Write-only: the levels are read from the XML file, never from scenes.
template <>
struct FieldTraits<LevelStruct> {
  static Json Write(const LevelStruct& l) {
    return {{"levelNumber", l.levelNumber},
            {"levelGoal", l.levelGoal},
            {"levelUnlockedItem", l.levelUnlockedItem},
            {"levelUnlockedTitleWorld1", l.levelUnlockedTitleWorld1},
            {"levelUnlockedMessageWorld1", l.levelUnlockedMessageWorld1},
            {"levelUnlockedTitleWorld2", l.levelUnlockedTitleWorld2},
            {"levelUnlockedMessageWorld2", l.levelUnlockedMessageWorld2},
            {"levelUnlockedTitleWorld3", l.levelUnlockedTitleWorld3},
            {"levelUnlockedMessageWorld3", l.levelUnlockedMessageWorld3}};
  }
};

void LevelsParser::Describe(ClassBuilder<LevelsParser>& c) {
  c.VELMO_STATIC(ListOfLevels)
      .VELMO_OP(ParseXML);
}

namespace xmlread {

std::string InnerText(const pugi::xml_node& node) {
  std::string out;
  for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    else if (n.type() == pugi::node_element) out += InnerText(n);
  }
  return out;
}

bool ParseDecimal(std::string_view text, int& out) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool ChildText(const pugi::xml_node& node, const char* name, std::string& out, std::string& err) {
  pugi::xml_node c = node.child(name);
  if (!c) return err = std::string("missing element \"") + name + "\"", false;
  out = InnerText(c);
  return true;
}

bool ChildInt(const pugi::xml_node& node, const char* name, int& out, std::string& err) {
  std::string text;
  if (!ChildText(node, name, text, err)) return false;
  if (!ParseDecimal(text, out)) return err = std::string("\"") + name + "\" is not a whole number: '" + text + "'", false;
  return true;
}

}  // namespace xmlread

std::string_view LevelsParser::ResourcePath() {
  return LanguageManager::mLanguage == Language::Chinese ? "Levels/LevelsCH" : "Levels/Levels";
}

void LevelsParser::ParseXML() {
  const std::string_view path = ResourcePath();
  std::optional<std::string> text = Resources::LoadText(path);
  ListOfLevels.clear();
  if (!text) {
    Log::Error("LevelsParser: no level file \"" + std::string(path) + "\"; the level list stays empty");
    return;
  }
  ParseText(*text, path);
}

bool LevelsParser::ParseText(std::string_view xml, std::string_view source) {
  ListOfLevels.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Log::Error("LevelsParser: " + std::string(source) + " is not XML: " + parsed.description());
    return false;
  }
  for (const pugi::xpath_node& x : doc.select_nodes("/xml/level")) {
    const pugi::xml_node n = x.node();
    LevelStruct l;
    std::string err;
    const pugi::xml_attribute number = n.attribute("number");
    bool ok = number ? xmlread::ParseDecimal(number.value(), l.levelNumber)
                     : (err = "missing attribute \"number\"", false);
    if (number && !ok) err = std::string("attribute \"number\" is not a whole number: '") + number.value() + "'";
    ok = ok && xmlread::ChildInt(n, "goal", l.levelGoal, err) &&
         xmlread::ChildInt(n, "unlockedItem", l.levelUnlockedItem, err) &&
         xmlread::ChildText(n, "unlockedTitleWorld1", l.levelUnlockedTitleWorld1, err) &&
         xmlread::ChildText(n, "unlockedMessageWorld1", l.levelUnlockedMessageWorld1, err) &&
         xmlread::ChildText(n, "unlockedTitleWorld2", l.levelUnlockedTitleWorld2, err) &&
         xmlread::ChildText(n, "unlockedMessageWorld2", l.levelUnlockedMessageWorld2, err) &&
         xmlread::ChildText(n, "unlockedTitleWorld3", l.levelUnlockedTitleWorld3, err) &&
         xmlread::ChildText(n, "unlockedMessageWorld3", l.levelUnlockedMessageWorld3, err);
    if (!ok) {
      Log::Error("LevelsParser: " + std::string(source) + ": level element " +
                 std::to_string(ListOfLevels.size() + 1) + ": " + err + "; reading stopped there");
      return false;
    }
    ListOfLevels.push_back(std::move(l));
  }
  return true;
}

}  // namespace velmo

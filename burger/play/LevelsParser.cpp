/*
 * Turns the level data file into the static ListOfLevels and holds the XML helpers that do the
 * reading. ParseXML picks the path by language and loads the text; ParseText then hands
 * ReadRecords a lambda that fills one LevelStruct per element. Within an element the number
 * attribute and every child must be present and well formed before the ranges are applied.
 * Malformed data ends the reading, while a number that is merely out of range is clamped and
 * reading goes on. The helpers report a failure through `err`, which ReadRecords logs together
 * with the element's position.
 */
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
  // The keys follow the struct's field names, not the file's element names: "levelGoal" here is
  // "goal" in the XML.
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

void LevelsParser::Describe(ClassBuilder<LevelsParser>& c) { c.VELMO_STATIC(ListOfLevels).VELMO_OP(ParseXML); }

namespace xmlread {

// Goes depth first with `n` as the only cursor, down by first_child and back up by parent. For
// <goal>1<b>2</b>3</goal> it gathers "123". When it returns false, `out` holds the text gathered
// so far.
bool InnerText(const pugi::xml_node& node, std::string& out, std::string& err) {
  // A walk, not a recursion: the depth of a file is the file's to choose, the stack's size is not.
  out.clear();
  // Direct children count as 1, so reaching 0 on the way up means `n` is `node` itself.
  int depth = 1;  // of `n` below `node`
  pugi::xml_node n = node.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      out += n.value();
    } else if (n.type() == pugi::node_element && n.first_child()) {
      // Only stepping into an element that has content is limited: text at depth 64 is still read,
      // and an empty element there is passed over, but one with children is refused.
      if (depth >= kMaxNesting) {
        err = std::string("\"") + node.name() + "\" is nested more than " + std::to_string(kMaxNesting) +
              " elements deep";
        return false;
      }
      n = n.first_child();
      ++depth;
      continue;
    }
    // Climbs until some ancestor has a next sibling. The depth test comes before the loop looks
    // for a sibling again, so the walk never runs on into the siblings of `node`.
    while (!n.next_sibling()) {
      n = n.parent();
      if (--depth == 0) return true;
    }
    n = n.next_sibling();
  }
  // Reached only when `node` has no children: an empty element is a success with empty text.
  return true;
}

// from_chars skips no white space, so it is trimmed here: " +12\n" gives 12. On false `out` must
// not be used, since "12a" writes 12 before it is refused.
bool ParseDecimal(std::string_view text, int& out) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: `ec` catches text without digits and values too large for an int, the
  // pointer catches anything left over after the digits.
  return ec == std::errc() && p == text.data() + text.size();
}

// Takes the first child of that name. A missing element is an error, but an empty one gives an
// empty string and succeeds.
bool ChildText(const pugi::xml_node& node, const char* name, std::string& out, std::string& err) {
  pugi::xml_node c = node.child(name);
  if (!c) return err = std::string("missing element \"") + name + "\"", false;
  return InnerText(c, out, err);
}

// Unlike ChildText, an empty element fails here, because ParseDecimal refuses empty text.
bool ChildInt(const pugi::xml_node& node, const char* name, int& out, std::string& err) {
  std::string text;
  if (!ChildText(node, name, text, err)) return false;
  if (!ParseDecimal(text, out))
    return err = std::string("\"") + name + "\" is not a whole number: '" + text + "'", false;
  return true;
}

// Needs lo <= hi. Both bounds are allowed values; with 0..10, -5 becomes 0, 12 becomes 10, and 10
// passes without a log line.
void Bound(int& v, int lo, int hi, std::string_view where, std::string_view name) {
  if (v >= lo && v <= hi) return;
  const int held = v < lo ? lo : hi;
  Log::Warn(std::string(where) + ": \"" + std::string(name) + "\" " + std::to_string(v) + " is outside " +
            std::to_string(lo) + ".." + std::to_string(hi) + "; " + std::to_string(held) + " is used");
  v = held;
}

std::optional<std::string> LoadFile(std::string_view path, std::string_view who, std::string_view what) {
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Log::Error(std::string(who) + ": no " + std::string(what) + " file \"" + std::string(path) + "\"; the " +
               std::string(what) + " list stays empty");
  }
  return text;
}

// load_buffer parses a private copy, so `xml` need not outlive the call.
bool Load(pugi::xml_document& doc, std::string_view xml, std::string_view who, std::string_view source) {
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (parsed) return true;
  Log::Error(std::string(who) + ": " + std::string(source) + " is not XML: " + parsed.description());
  return false;
}

}  // namespace xmlread

std::string_view LevelsParser::ResourcePath() {
  return LanguageManager::mLanguage == Language::Chinese ? "Levels/LevelsCH" : "Levels/Levels";
}

void LevelsParser::ParseXML() {
  const std::string_view path = ResourcePath();
  // ReadRecords clears the list too, but it is not reached when the file is missing; without this
  // line the levels of the previous parse would remain.
  ListOfLevels.clear();
  if (std::optional<std::string> text = xmlread::LoadFile(path, "LevelsParser", "level")) ParseText(*text, path);
}

bool LevelsParser::ParseText(std::string_view xml, std::string_view source) {
  return xmlread::ReadRecords(
      xml, source, "LevelsParser", "level", ListOfLevels,
      [](const pugi::xml_node& n, LevelStruct& l, std::string& err, const std::string& where) {
        const pugi::xml_attribute number = n.attribute("number");
        if (!number) return err = "missing attribute \"number\"", false;
        if (!xmlread::ParseDecimal(number.value(), l.levelNumber))
          return err = std::string("attribute \"number\" is not a whole number: '") + number.value() + "'", false;
        // The && chain stops at the first child that fails, so `err` describes that one and the
        // later children are not read.
        const bool ok = xmlread::ChildInt(n, "goal", l.levelGoal, err) &&
                        xmlread::ChildInt(n, "unlockedItem", l.levelUnlockedItem, err) &&
                        xmlread::ChildText(n, "unlockedTitleWorld1", l.levelUnlockedTitleWorld1, err) &&
                        xmlread::ChildText(n, "unlockedMessageWorld1", l.levelUnlockedMessageWorld1, err) &&
                        xmlread::ChildText(n, "unlockedTitleWorld2", l.levelUnlockedTitleWorld2, err) &&
                        xmlread::ChildText(n, "unlockedMessageWorld2", l.levelUnlockedMessageWorld2, err) &&
                        xmlread::ChildText(n, "unlockedTitleWorld3", l.levelUnlockedTitleWorld3, err) &&
                        xmlread::ChildText(n, "unlockedMessageWorld3", l.levelUnlockedMessageWorld3, err);
        if (!ok) return false;
        // Ranges are applied once the whole element has been read, so a refused element logs no
        // range warnings. The number does not place the level: Level(L) goes by position in the
        // file.
        xmlread::Bound(l.levelNumber, 1, LevelStruct::kMaxNumber, where, "number");
        xmlread::Bound(l.levelGoal, 0, LevelStruct::kMaxGoal, where, "goal");
        xmlread::Bound(l.levelUnlockedItem, 0, LevelStruct::kMaxUnlockedItem, where, "unlockedItem");
        return true;
      });
}

}  // namespace velmo

#include "burger/play/CharacterParser.h"

#include "burger/play/LevelsParser.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "i18n/LanguageManager.h"

namespace velmo {

// Write-only: the customer kinds are read from the XML file, never from scenes.
template <>
struct FieldTraits<CharacterStruct> {
  static Json Write(const CharacterStruct& c) {
    return {{"characterName", c.characterName}, {"maxTip", c.maxTip}, {"patience", c.patience}};
  }
};

void CharacterParser::Describe(ClassBuilder<CharacterParser>& c) {
  c.VELMO_STATIC(ListOfCharacters)
      .VELMO_OP(ParseXML);
}

std::string_view CharacterParser::ResourcePath() {
  return LanguageManager::mLanguage == Language::Chinese ? "Characters/CharactersCH" : "Characters/Characters";
}

void CharacterParser::ParseXML() {
  const std::string_view path = ResourcePath();
  std::optional<std::string> text = Resources::LoadText(path);
  ListOfCharacters.clear();
  if (!text) {
    Log::Error("CharacterParser: no customer file \"" + std::string(path) + "\"; the customer list stays empty");
    return;
  }
  ParseText(*text, path);
}

bool CharacterParser::ParseText(std::string_view xml, std::string_view source) {
  ListOfCharacters.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Log::Error("CharacterParser: " + std::string(source) + " is not XML: " + parsed.description());
    return false;
  }
  for (const pugi::xpath_node& x : doc.select_nodes("/xml/character")) {
    const pugi::xml_node n = x.node();
    CharacterStruct c;
    std::string err;
    const pugi::xml_attribute name = n.attribute("name");
    bool ok = name ? true : (err = "missing attribute \"name\"", false);
    if (ok) c.characterName = name.value();
    ok = ok && xmlread::ChildInt(n, "maxtip", c.maxTip, err) && xmlread::ChildInt(n, "patience", c.patience, err);
    if (!ok) {
      Log::Error("CharacterParser: " + std::string(source) + ": character element " +
                 std::to_string(ListOfCharacters.size() + 1) + ": " + err + "; reading stopped there");
      return false;
    }
    ListOfCharacters.push_back(std::move(c));
  }
  return true;
}

}  // namespace velmo

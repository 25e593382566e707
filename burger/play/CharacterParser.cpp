/*
 * Fills the shared list of customer kinds from the XML file of the current language. ParseXML
 * picks the path, empties the list and loads the text, and ParseText turns each element into a
 * record through the xmlread helpers.
 */
#include "burger/play/CharacterParser.h"

#include "burger/play/LevelsParser.h"
#include "engine/Describe.h"
#include "engine/Log.h"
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
  c.VELMO_STATIC(ListOfCharacters).VELMO_OP(ParseXML);
}

// The language is looked up on each call, so a change of language reaches the list only at the
// next ParseXML.
std::string_view CharacterParser::ResourcePath() {
  return LanguageManager::mLanguage == Language::Chinese ? "Characters/CharactersCH" : "Characters/Characters";
}

// Clearing comes before loading, so a file that can't be loaded leaves an empty list, not the
// previous kinds.
void CharacterParser::ParseXML() {
  const std::string_view path = ResourcePath();
  ListOfCharacters.clear();
  if (std::optional<std::string> text = xmlread::LoadFile(path, "CharacterParser", "customer")) ParseText(*text, path);
}

bool CharacterParser::ParseText(std::string_view xml, std::string_view source) {
  return xmlread::ReadRecords(
      xml, source, "CharacterParser", "character", ListOfCharacters,
      [](const pugi::xml_node& n, CharacterStruct& c, std::string& err, const std::string& where) {
        const pugi::xml_attribute name = n.attribute("name");
        // Only a missing attribute is refused; name="" passes and gives an empty name.
        if (!name) return err = "missing attribute \"name\"", false;
        c.characterName = name.value();
        if (!xmlread::ChildInt(n, "maxtip", c.maxTip, err) || !xmlread::ChildInt(n, "patience", c.patience, err))
          return false;
        // Limits are applied once both numbers have been read; a maxtip of 5000 is held at 1000.
        xmlread::Bound(c.maxTip, 0, CharacterStruct::kMaxTip, where, "maxtip");
        xmlread::Bound(c.patience, 0, CharacterStruct::kMaxPatience, where, "patience");
        return true;
      });
}

}  // namespace velmo

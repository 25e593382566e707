// The level and customer readers on small files: record order, language, damaged files, re-parsing.
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

class DataFilesTest : public BurgerTest {
 protected:
  void SetUp() override {
    BurgerTest::SetUp();
    Resources::SetRoot(std::string(VELMO_FIXTURES) + "/burger");
  }
  static std::string Fixture(const std::string& path) { return *Resources::LoadText(path); }
};

TEST_F(DataFilesTest, SixtyLevelElementsGiveSixtyRecordsInOrder) {
  LevelsParser p;
  p.ParseXML();
  ASSERT_EQ(LevelsParser::ListOfLevels.size(), 60u);
  const LevelStruct& first = LevelsParser::ListOfLevels[0];
  EXPECT_EQ(first.levelNumber, 1);
  EXPECT_EQ(first.levelGoal, 10);
  EXPECT_EQ(first.levelUnlockedItem, 1);
  EXPECT_EQ(first.levelUnlockedTitleWorld1, "Title 1 A");
  EXPECT_EQ(first.levelUnlockedMessageWorld1, "Message 1 A") << "nested elements count as inner text";
  EXPECT_EQ(first.levelUnlockedMessageWorld3, "Message 1 C");
  EXPECT_EQ(LevelsParser::ListOfLevels[59].levelNumber, 60);
  EXPECT_EQ(LevelsParser::ListOfLevels[59].levelGoal, 600);
}

TEST_F(DataFilesTest, ReadersFollowTheLanguage) {
  LanguageManager::mLanguage = Language::Chinese;
  LevelsParser lp;
  lp.ParseXML();
  CharacterParser cp;
  cp.ParseXML();
  ASSERT_EQ(LevelsParser::ListOfLevels.size(), 1u);
  EXPECT_EQ(LevelsParser::ListOfLevels[0].levelUnlockedTitleWorld1, "标题 1");
  ASSERT_EQ(CharacterParser::ListOfCharacters.size(), 1u);
  EXPECT_EQ(CharacterParser::ListOfCharacters[0].characterName, "顾客");
  EXPECT_EQ(CharacterParser::ListOfCharacters[0].maxTip, 9) << "white space around a number is allowed";

  LanguageManager::mLanguage = Language::English;
  cp.ParseXML();
  ASSERT_EQ(CharacterParser::ListOfCharacters.size(), 7u);
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].characterName, "Kind6");
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].maxTip, 35);
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].patience, 26);
}

TEST_F(DataFilesTest, ASecondParseReplacesTheListInsteadOfAppendingACopy) {
  LevelsParser lp;
  lp.ParseXML();
  const auto firstParse = LevelsParser::ListOfLevels;
  lp.ParseXML();
  EXPECT_EQ(LevelsParser::ListOfLevels, firstParse);
  CharacterParser cp;
  cp.ParseXML();
  cp.ParseXML();
  EXPECT_EQ(CharacterParser::ListOfCharacters.size(), 7u);
}

TEST_F(DataFilesTest, ADamagedElementStopsTheParseKeepingTheRecordsBeforeIt) {
  EXPECT_FALSE(LevelsParser::ParseText(Fixture("Levels/LevelsBroken"), "LevelsBroken"));
  ASSERT_EQ(LevelsParser::ListOfLevels.size(), 2u);
  EXPECT_EQ(LevelsParser::ListOfLevels[1].levelGoal, 20);
  EXPECT_TRUE(Logged("\"goal\" is not a whole number: 'thirty'"));

  EXPECT_FALSE(CharacterParser::ParseText(Fixture("Characters/CharactersBroken"), "CharactersBroken"));
  ASSERT_EQ(CharacterParser::ListOfCharacters.size(), 1u);
  EXPECT_TRUE(Logged("missing element \"patience\""));

  struct Case {
    const char* xml;
    size_t records;
  };
  const Case cases[] = {
      {"not xml <", 0},
      {"<xml><level><goal>1</goal></level></xml>", 0},  // no "number"
      {"<other><level number='1'/></other>", 0},          // wrong root: nothing selected, not an error
      {"<xml><level number='1'><goal>12abc</goal></level></xml>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    LevelsParser::ParseText(c.xml, "inline");
    EXPECT_EQ(LevelsParser::ListOfLevels.size(), c.records);
  }
}

TEST_F(DataFilesTest, AMissingFileLeavesAnEmptyListAndALogLine) {
  Resources::SetRoot(std::string(VELMO_FIXTURES) + "/burger/none");
  LevelsParser lp;
  lp.ParseXML();
  EXPECT_TRUE(LevelsParser::ListOfLevels.empty());
  EXPECT_TRUE(Logged("no level file \"Levels/Levels\""));
}

}  // namespace
}  // namespace velmo::burgertest

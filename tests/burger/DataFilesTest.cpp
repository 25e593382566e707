// The level and customer readers on small files: record order, language, damaged files, re-parsing.
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

// Feeds fixture files and inline XML to the level and customer readers and checks the static lists
// ListOfLevels and ListOfCharacters that they fill. ParseXML finds its file under the Resources
// root by the current language, while ParseText takes the text directly along with a label. Both
// paths replace the reader's static list, so a test must look at a result before it parses again.
// Refused or adjusted input is also checked through the log.
class DataFilesTest : public BurgerTest {
 protected:
  // The fixture root is set after the base SetUp, so no root chosen there can replace it.
  void SetUp() override {
    BurgerTest::SetUp();
    Resources::SetRoot(std::string(VELMO_FIXTURES) + "/burger");
  }
  // The path is relative to the current root, has no extension and must name an existing fixture,
  // because the loaded text is dereferenced directly.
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
  // Looking at both ends of the list catches a reversed or shifted order that the count of 60
  // would let through.
  EXPECT_EQ(LevelsParser::ListOfLevels[59].levelNumber, 60);
  EXPECT_EQ(LevelsParser::ListOfLevels[59].levelGoal, 600);
}

TEST_F(DataFilesTest, ReadersFollowTheLanguage) {
  // The language must be set before ParseXML. The Chinese fixtures hold one record each against 60
  // levels and 7 customers in English, so the count already tells which file was read.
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
  // The same parser object is used again, so the language has to be looked up at each parse and
  // not kept from construction.
  cp.ParseXML();
  ASSERT_EQ(CharacterParser::ListOfCharacters.size(), 7u);
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].characterName, "Kind6");
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].maxTip, 35);
  EXPECT_EQ(CharacterParser::ListOfCharacters[6].patience, 26);
}

TEST_F(DataFilesTest, ASecondParseReplacesTheListInsteadOfAppendingACopy) {
  LevelsParser lp;
  lp.ParseXML();
  // Plain auto makes a copy here. A reference would compare the list with itself and could not
  // fail.
  const auto firstParse = LevelsParser::ListOfLevels;
  lp.ParseXML();
  EXPECT_EQ(LevelsParser::ListOfLevels, firstParse);
  CharacterParser cp;
  cp.ParseXML();
  cp.ParseXML();
  EXPECT_EQ(CharacterParser::ListOfCharacters.size(), 7u);
}

TEST_F(DataFilesTest, ADamagedElementStopsTheParseKeepingTheRecordsBeforeIt) {
  // A false result does not mean an empty list: the third level's goal stops the parse and the two
  // levels before it remain.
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
  // The list still holds two levels from the broken fixture when the first case runs, so expecting
  // 0 also proves that text which is not XML clears old records. The last case shows that "12abc"
  // is refused whole and not read as 12.
  const Case cases[] = {
      {"not xml <", 0},
      {"<xml><level><goal>1</goal></level></xml>", 0},  // no "number"
      {"<other><level number='1'/></other>", 0},        // wrong root: nothing selected, not an error
      {"<xml><level number='1'><goal>12abc</goal></level></xml>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // The return value is left unchecked because the cases differ in it: a wrong root is not an
    // error, the others are.
    LevelsParser::ParseText(c.xml, "inline");
    EXPECT_EQ(LevelsParser::ListOfLevels.size(), c.records);
  }
}

TEST_F(DataFilesTest, ElementsNestedBeyondTheLimitStopTheParseInsteadOfTheGame) {
  // 300,000 levels deep inside one field: read by recursion this overflows the stack.
  std::string deep;
  // The opening and closing tags balance, so the text is well-formed and depth alone must be the
  // reason it is refused.
  for (int i = 0; i < 300'000; ++i) deep += "<a>";
  deep += "7";
  for (int i = 0; i < 300'000; ++i) deep += "</a>";
  const std::string level =
      "<level number='%'><goal>%</goal><unlockedItem>0</unlockedItem>"
      "<unlockedTitleWorld1/><unlockedMessageWorld1/><unlockedTitleWorld2/>"
      "<unlockedMessageWorld2/><unlockedTitleWorld3/><unlockedMessageWorld3/></level>";
  // Fills the two '%' marks from left to right: the first search finds the level number, and once
  // that is replaced the second finds the goal.
  auto levelWith = [&](const std::string& goal) {
    std::string l = level;
    l.replace(l.find('%'), 1, "1");
    l.replace(l.find('%'), 1, goal);
    return l;
  };
  EXPECT_FALSE(LevelsParser::ParseText("<xml>" + levelWith("5") + levelWith(deep) + "</xml>", "deep"));
  ASSERT_EQ(LevelsParser::ListOfLevels.size(), 1u) << "the level before the deep one stays";
  EXPECT_EQ(LevelsParser::ListOfLevels[0].levelGoal, 5);
  // Both levels carry number 1, so the 2 in this message is the element's position counted from
  // one.
  EXPECT_TRUE(Logged("level element 2: \"goal\" is nested more than"));

  EXPECT_FALSE(CharacterParser::ParseText(
      "<xml><character name='a'><maxtip>" + deep + "</maxtip><patience>1</patience></character></xml>", "deep"));
  EXPECT_TRUE(CharacterParser::ListOfCharacters.empty());
  EXPECT_TRUE(Logged("\"maxtip\" is nested more than"));

  // Nesting within the limit is still read as the element's whole inner text.
  ASSERT_TRUE(LevelsParser::ParseText("<xml>" + levelWith("<b>1<i>2</i></b><b>3</b>") + "</xml>", "nested"));
  // The text pieces 1, 2 and 3 are joined in document order before the number is read, giving 123
  // and not a sum of 6.
  EXPECT_EQ(LevelsParser::ListOfLevels[0].levelGoal, 123);
}

TEST_F(DataFilesTest, NumbersOutsideTheirRangeAreHeldAtTheNearestBoundWithALogLine) {
  struct Case {
    const char* maxtip;
    const char* patience;
    int tip, wait;
  };
  // 2147483647 is the largest 32-bit int, so it still parses and meets the range check. The last
  // row lies within both ranges and must pass unchanged.
  const Case cases[] = {
      {"2147483647", "12", CharacterStruct::kMaxTip, 12},
      {"-5", "-1", 0, 0},
      {"22", "99999999", 22, CharacterStruct::kMaxPatience},
      {"22", "12", 22, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxtip);
    ASSERT_TRUE(CharacterParser::ParseText(std::string("<xml><character name='k'><maxtip>") + c.maxtip +
                                               "</maxtip><patience>" + c.patience + "</patience></character></xml>",
                                           "range"));
    ASSERT_EQ(CharacterParser::ListOfCharacters.size(), 1u);
    EXPECT_EQ(CharacterParser::ListOfCharacters[0].maxTip, c.tip);
    EXPECT_EQ(CharacterParser::ListOfCharacters[0].patience, c.wait);
    // A log line is expected exactly when a wanted value differs from the raw number: -5 against 0
    // needs one, 22 and 12 against themselves do not.
    const bool clamped = c.tip != std::atoi(c.maxtip) || c.wait != std::atoi(c.patience);
    EXPECT_EQ(Logged("is outside"), clamped);
  }

  ASSERT_TRUE(LevelsParser::ParseText(
      "<xml><level number='-3'><goal>2147483647</goal><unlockedItem>-1</unlockedItem><unlockedTitleWorld1/>"
      "<unlockedMessageWorld1/><unlockedTitleWorld2/><unlockedMessageWorld2/><unlockedTitleWorld3/>"
      "<unlockedMessageWorld3/></level></xml>",
      "range"));
  ASSERT_EQ(LevelsParser::ListOfLevels.size(), 1u);
  const LevelStruct& l = LevelsParser::ListOfLevels[0];
  // The lower bounds differ: a level number of -3 becomes 1, while an unlocked item of -1 becomes
  // 0.
  EXPECT_EQ(l.levelNumber, 1);
  EXPECT_EQ(l.levelGoal, LevelStruct::kMaxGoal);
  EXPECT_EQ(l.levelUnlockedItem, 0);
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

// The expressions of repeated scene entries as a scene author writes them: "{expr}" inside a text,
// the numbers they make, and the error each mistake reports instead of a value.
#include <climits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneExpr.h"

namespace velmo {
namespace {

using expr::Env;
using expr::Num;
using Json = nlohmann::json;
using ::testing::HasSubstr;

// Each value is an integer flag, the integer and the real. Lookup lets the last entry of a name
// win, so i is 7 in every test here, not 3, and x is the real 0.5.
const Env kEnv = {{"i", {true, 3, 0}}, {"x", {false, 0, 0.5}}, {"i", {true, 7, 0}}};  // the inner i shadows

TEST(SceneExpr, ArithmeticKeepsIntegersWholeAndTurnsRealWithARealOnEitherSide) {
  struct Case {
    const char* expr;
    Json value;  // an integer or a real, as the text "{expr}" becomes
  };
  // Integer division and remainder cut toward zero as in C++: -7 / 2 is -3 and -7 % 3 is -1. One
  // real operand makes the result real, even a whole one: 7 % 2.5 is 7 - 2 * 2.5 = 2.0. With i =
  // 7, (i-1)*(i+1) is 6 * 8 = 48.
  const Case cases[] = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"7 / 2", 3},
      {"-7 / 2", -3},
      {"-7 % 3", -1},
      {"7.0 / 2", 3.5},
      {"7 % 2.5", 2.0},
      {"--4", 4},
      {"+4 - -1", 5},
      {"i", 7},
      {"i * 10 + 5", 75},
      {"x * 4", 2.0},
      {"  ( i-1 )*(i+1) ", 48},
      {"9223372036854775807", LLONG_MAX},
      {"0.25 + 0.5", 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    Num n;
    std::string err;
    ASSERT_TRUE(expr::Evaluate(c.expr, kEnv, n, err)) << err;
    // The kind is checked before the value, so a real 2.0 cannot pass for the integer 2.
    EXPECT_EQ(n.isInt, c.value.is_number_integer());
    if (n.isInt) EXPECT_EQ(n.i, c.value.get<long long>());
    else EXPECT_DOUBLE_EQ(n.d, c.value.get<double>());
  }
}

TEST(SceneExpr, EachMistakeIsAnErrorNamingTheExpressionNotAValue) {
  struct Case {
    std::string expr;
    const char* error;
  };
  // The overflow cases sit right at the edge: 4611686018427387904 is 2^62, so doubling it gives
  // 2^63, one more than a signed 64-bit integer holds, and -9223372036854775807 - 2 is one below
  // the smallest. Reals overflow too: 10^300 * 10^300 is past the range of a double. Exponents are
  // not part of the syntax, so 1e308 stops at the 'e'.
  const Case cases[] = {
      {"j + 1", "unknown variable 'j' in {j + 1}"},
      {"i / 0", "division by zero in {i / 0}"},
      {"i % 0", "division by zero"},
      {"1.5 / 0", "division by zero"},
      {"9223372036854775807 + 1", "number too large"},
      {"-9223372036854775807 - 2", "number too large"},
      {"4611686018427387904 * 2", "number too large"},
      {"99999999999999999999", "bad number '99999999999999999999'"},
      {"1.2.3", "bad number '1.2.3'"},
      {"(1 + 2", "missing ')'"},
      {"1 +", "expression ends too early"},
      {"", "expression ends too early"},
      {"2 3", "unexpected '3'"},
      {"i # 2", "unexpected '#'"},
      {"1e308 * 10.0", "unexpected 'e'"},
      {"1" + std::string(300, '0') + ".0 * 1" + std::string(300, '0') + ".0", "number too large"},
      {"1" + std::string(400, '0') + ".0", "bad number"},
      {std::string(100, '(') + "1" + std::string(100, ')'), "expression nested too deeply"},
      {std::string(100, '-') + "1", "expression nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    Num n;
    std::string err;
    EXPECT_FALSE(expr::Evaluate(c.expr, kEnv, n, err));
    // A substring match, so a case may give just the telling part; the first two also pin the "in
    // {...}" tail.
    EXPECT_THAT(err, HasSubstr(c.error));
  }
}

TEST(SceneExpr, ATextThatIsOneExpressionBecomesANumberAndOtherTextsTakeTheValueWritten) {
  struct Case {
    const char* text;
    Json out;
  };
  // Only a text that is a single expression and nothing else yields a number; "{i}{i}" is two, so
  // it is joined as the string "77". A doubled "{{" stands for one brace, and a '}' outside an
  // expression is kept as it is.
  const Case cases[] = {
      {"Level{i}", "Level7"},
      {"{i}", 7},
      {"{x}", 0.5},
      {"{i}{i}", "77"},
      {"x={x * 3}", "x=1.5"},
      {"{{i}", "{i}"},
      {"plain text", "plain text"},
      {"{i} and {{literal}", "7 and {literal}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Json out;
    std::string err;
    ASSERT_TRUE(expr::SubstText(c.text, kEnv, out, err)) << err;
    EXPECT_EQ(out, c.out);
  }
  Json out;
  std::string err;
  // An unclosed brace has no complete expression to quote, so the message quotes the whole text;
  // the evaluation error further down quotes just the expression.
  EXPECT_FALSE(expr::SubstText("Level{i", kEnv, out, err));
  EXPECT_EQ(err, "unclosed '{' in 'Level{i'");
  EXPECT_FALSE(expr::SubstText("L{j}", kEnv, out, err));
  EXPECT_EQ(err, "unknown variable 'j' in {j}");
}

TEST(SceneExpr, EveryTextOfAValueIsExpandedKeysIncludedUpToTheNestingLimit) {
  // The plain 5 and true must come through unchanged, while "{i * 100}" becomes the number 700 and
  // the key "Label{i}" is renamed.
  Json j = Json::parse(R"({"name": "Level{i}", "pos": ["{i * 100}", 5, true], "Label{i}": {"text": "{i}"}})");
  std::string err;
  ASSERT_TRUE(expr::SubstJson(j, kEnv, 8, err)) << err;
  EXPECT_EQ(j, Json::parse(R"({"name": "Level7", "pos": [700, 5, true], "Label7": {"text": 7}})"));

  Json deep = "{i}";
  // Json::array is spelled out so that each pass adds exactly one list around the last, ten in
  // all.
  for (int k = 0; k < 10; ++k) deep = Json::array({deep});
  // SubstJson rewrites its argument in place, so the passing call works on a copy and the refused
  // one still gets the unexpanded value. Ten lists fit a limit of 10 and exceed a limit of 9.
  Json copy = deep;
  EXPECT_TRUE(expr::SubstJson(copy, kEnv, 10, err)) << err;
  EXPECT_FALSE(expr::SubstJson(deep, kEnv, 9, err));
  EXPECT_EQ(err, "values nested too deeply");

  Json bad = Json::parse(R"({"a": ["ok", "{i / 0}"]})");
  EXPECT_FALSE(expr::SubstJson(bad, kEnv, 8, err));
  EXPECT_EQ(err, "division by zero in {i / 0}");
}

TEST(SceneExpr, OnlyAValueThatSubstitutionCouldChangeOrRefuseIsCopiedToBeExpanded) {
  // The innermost text holds no brace, so only its ten levels, against the limit of 9 below, can
  // make this value need substitution. That way the refusal is still reached instead of being
  // skipped.
  Json deep = "plain";
  for (int k = 0; k < 10; ++k) deep = Json::array({deep});
  const struct {
    const char* what;
    Json value;
    bool needs;
  } cases[] = {
      {"a plain text", "Button", false},
      {"numbers, flags and plain lists", Json::parse(R"([1, 2.5, true, null, ["a", {"b": "c"}]])"), false},
      {"a variable in a text", "Level{i}", true},
      {"an escaped brace", "{{", true},
      {"a variable deep in a list", Json::parse(R"([1, [2, ["x{i}"]]])"), true},
      {"a variable in a key", Json::parse(R"({"Label{i}": 1})"), true},
      {"nesting past the limit, to be refused", deep, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expr::NeedsSubst(c.value, 9), c.needs) << c.what;
    Json copy = c.value;
    std::string err;
    // When no substitution is needed, running it anyway must succeed and change nothing; this is
    // what makes it valid for a caller to skip the copy.
    if (!c.needs) {
      EXPECT_TRUE(expr::SubstJson(copy, kEnv, 9, err) && copy == c.value) << c.what << ": " << err;
    }
  }
}

}  // namespace
}  // namespace velmo

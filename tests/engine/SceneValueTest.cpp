// The scene files' own reader against the JSON reader it stands in for.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneLoader.h"
#include "engine/SceneValue.h"

namespace velmo {
namespace {

using Json = nlohmann::json;

// What ours takes it reads as the JSON reader does: the same values, kinds of number, key order and
// the last of a repeated key.
TEST(SceneValue, WhatOurReaderTakesItReadsAsTheJsonReaderDoes) {
  const char* const texts[] = {
      R"({"b": 1, "a": [true, false, null], "c": {"z": "x", "y": -2}})",
      R"([0, -0, 7, -7, 1.5, -2.5e3, 1E2, 18446744073709551615, 18446744073709551616, -9223372036854775809])",
      R"(["plain", "esc \"q\" \\ \/ \b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "raw é中😀", ""])",
      R"({"k": 1, "k": 2, "a": 0})",
      "// a comment\n{ /* here */ \"a\" : [ 1 , /* and */ 2 ] // there\n }\r\n",
      "\xEF\xBB\xBF{\"bom\": true}",
      "  42  ",
      R"({"deep": [[[[{"x": [[]]}]]]]})",
  };
  for (const char* t : texts) {
    SceneDoc doc;
    ASSERT_TRUE(doc.Parse(t, 256)) << t;
    const Json j = Json::parse(t, nullptr, true, true);
    const Json ours = ToJson(doc.root());
    EXPECT_EQ(ours, j) << t;
    EXPECT_EQ(ours.dump(), j.dump()) << t;
  }
  SceneDoc doc;
  ASSERT_TRUE(doc.Parse(R"({"u": 3, "i": -3, "f": 3.0, "k": 1, "k": 2})", 256));
  const SceneValue& r = doc.root();
  EXPECT_TRUE(r.find("u")->is_number_unsigned());
  EXPECT_TRUE(r.find("i")->is_number_integer() && !r.find("i")->is_number_unsigned());
  EXPECT_TRUE(r.find("f")->is_number_float());
  EXPECT_EQ(r.find("k")->get<int>(), 2);
  EXPECT_EQ(r.size(), 4u);
}

// Texts ours refuses: the JSON reader refuses them too, or takes them (and the loader reads what it
// took); nesting past the limit is refused either way.
TEST(SceneValue, WhatOurReaderRefusesTheJsonReaderJudges) {
  const struct {
    std::string value;
    bool jsonTakes;
  } cases[] = {
      {R"({"a": 1,})", false},
      {R"([1 2])", false},
      {R"({"a": tru})", false},
      {"[\"a\x01\"]", false},
      {"[\"\xC0\xAF\"]", false},  // an overlong form
      {R"(["\udc00"])", false},     // a lone low surrogate
      {"/* open", false},
      {"[1] x", false},
      {"[01]", false},
      {"[1e400]", false},
      {"[1e-400]", true},  // too small for a real: the JSON reader reads 0
  };
  for (const auto& c : cases) {
    const std::string text = R"({"objects": [], "x": )" + c.value + "}";
    SceneDoc doc;
    EXPECT_FALSE(doc.Parse(text, 256)) << text;
    EXPECT_EQ(!Json::parse(text, nullptr, false, true).is_discarded(), c.jsonTakes) << text;
    const auto b = SceneLoader::ParseText("T", text);
    if (c.jsonTakes) {
      EXPECT_TRUE(b->parsed) << text;
      EXPECT_TRUE(b->doc.root().contains("x")) << text;
    } else {
      ASSERT_EQ(b->errors.size(), 1u) << text;
      EXPECT_EQ(b->errors[0].message.rfind("not valid JSON: ", 0), 0u) << b->errors[0].ToString();
    }
  }
  // The JSON reader stops at a NUL byte; ours leaves that to it.
  const auto nul = SceneLoader::ParseText("T", std::string("{\"objects\": []}\0junk", 20));
  EXPECT_TRUE(nul->parsed && nul->doc.root().contains("objects"));
  SceneDoc deep;
  EXPECT_TRUE(deep.Parse(std::string(256, '[') + std::string(256, ']'), 256));
  EXPECT_FALSE(deep.Parse(std::string(257, '[') + std::string(257, ']'), 256));
}

}  // namespace
}  // namespace velmo

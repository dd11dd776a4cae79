/*
 * Parses faulty JSON texts and checks that the resulting message leads with the source name and
 * the place of the fault, either line and column or the path of the key. Most checks compare the
 * start of the message and then look for a telling phrase further on, which leaves the rest of the
 * wording free to change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonDocument.h"

using engine::JsonDocument;
using engine::JsonError;

namespace {

// Returns the message of the JsonError thrown, or a fixed text if parsing succeeds, so a missing
// error shows up as a failed comparison.
std::string ParseError(const char* text, const char* source) {
  try {
    JsonDocument::Parse(text, source);
  } catch (const JsonError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(JsonDocument, MalformedTextReportsSourceLineAndColumn) {
  struct Case {
    const char* text;
    const char* position;
  };
  // Lines and columns count from 1. A text that ends too early is reported one past its last
  // character: the second case has seven characters and gives column 8.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": 2,,\n}", "line 3, column 10: "},  // the second comma
      {"{\"a\": 1", "line 1, column 8: "},                         // ends too early
      {"{\n\"\xC3\xA9\": x}", "line 2, column 6: "},                // columns count characters, not bytes
      {"", "line 1, column 1: "},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = JsonDocument::TryParse(c.text, "JSON/generalData", error);
    EXPECT_FALSE(doc.has_value());
    // rfind with start position 0 can only match at index 0, which makes it a test for a prefix.
    EXPECT_EQ(error.rfind(std::string("JSON/generalData: ") + c.position, 0), 0u) << error;
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
  }
}

TEST(JsonDocument, AKeyGivenTwiceInOneObjectIsAnError) {
  const std::string nested = ParseError(
      R"({"Worlds": {"World_1": {"Waves": {"Wave_1": {}, "Wave_2": {}, "Wave_2": {}}}}})", "JSON/enemySpawnData");
  EXPECT_EQ(nested.rfind("JSON/enemySpawnData: Worlds.World_1.Waves.Wave_2: ", 0), 0u) << nested;
  EXPECT_NE(nested.find("twice"), std::string::npos) << nested;

  // The index counts all elements, so the object after the number 1 and one other object is L[2].
  const std::string inArray = ParseError(R"({"L": [1, {"a": 1}, {"b": 1, "b": 2}]})", "x");
  EXPECT_EQ(inArray.rfind("x: L[2].b: ", 0), 0u) << inArray;

  // The same key in sibling objects is fine.
  const auto doc = JsonDocument::Parse(R"({"A": {"k": 1}, "B": {"k": 2}})", "x");
  EXPECT_EQ(doc["B"]["k"].AsInt(), 2);
}

// Numbers no reader can hold and absurd nesting are errors that name the file
// and the key, never a crash or a value read as something else.
TEST(JsonDocument, HugeNumbersAndDeepNestingAreErrorsNamingTheKey) {
  struct Case {
    std::string text;
    std::string start;
    std::string part;
  };
  const std::string manyDigits(5000, '7');
  const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // 255 nested arrays must still parse, which guards against a limit that is too strict.
  const std::string justDeepEnough = std::string(255, '[') + "1" + std::string(255, ']');
  const Case cases[] = {
      {R"({"Gameplay": {"StartFood": 1e400}})", "JSON/generalData: Gameplay.StartFood: ", "the number 1e400 is too large"},
      {"{\"Worlds\": " + manyDigits + "}", "JSON/generalData: Worlds: ", "(5000 digits) is too large"},
      {R"({"L": [1, 2, -1e999]})", "JSON/generalData: L[2]: ", "too large"},
      {"-1e400", "JSON/generalData: (root): ", "too large"},
      {deep, "JSON/generalData: a", "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    const std::string error = ParseError(c.text.c_str(), "JSON/generalData");
    // Cut to 200 characters because some inputs here are thousands of characters long.
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << error.substr(0, 200);
    EXPECT_NE(error.find(c.part), std::string::npos) << error.substr(0, 200);
  }
  EXPECT_NO_THROW(JsonDocument::Parse(justDeepEnough, "x"));
  // 1e38 is large but below the float maximum of about 3.4e38, so it must be read and not refused.
  EXPECT_EQ(JsonDocument::Parse(R"({"big": 1e38})", "x")["big"].AsFloat(), 1e38f);
}

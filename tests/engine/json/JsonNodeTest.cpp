/*
 * Reads values out of one parsed sample through JsonNode and checks the results, the paths and the
 * error texts. Looking up a key or index does not fail by itself: it yields a node that remembers
 * its path, and only a typed read of a missing or unfitting value throws. The Try reads return
 * nullopt in those cases instead. The tests share the text in kData, so a change to it can affect
 * the counts, orders and messages expected further down.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/JsonDocument.h"

using engine::JsonDocument;
using engine::JsonError;
using engine::JsonNode;

namespace {

// The top-level keys are not in alphabetical order, so a reader that sorted them would fail the
// order test. JustAbove is one more than the largest 32-bit int, and Lowest is exactly the
// smallest.
const char* const kData = R"({
  "zeta": 1,
  "Gameplay": {
    "StartFood": 3.0,
    "Half": 3.5,
    "Huge": 1e12,
    "JustAbove": 2147483648,
    "Lowest": -2147483648,
    "Name": "abc",
    "Flag": true,
    "Nothing": null,
    "PlayerTowerStats": { "maxHealth": 250.5, "HealthUpgradeValue": 40 }
  },
  "alpha": [ "Currency", "Card", 7 ],
  "mid": { "Tier": "Rare", "BadTier": "common", "Number": 2 }
})";

JsonDocument Data() { return JsonDocument::Parse(kData, "JSON/generalData"); }

// Runs one read and returns the text of its JsonError, or a fixed text if nothing was thrown, so a
// read that wrongly succeeds fails the search for the expected words.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const JsonError& e) {
    return e.what();
  }
  return "(no error)";
}

enum class Tier { Common, Rare, Epic };
// AsEnum takes only these names, so their order has to match the enumerators of Tier: "Rare" at
// index 1 becomes Tier::Rare.
constexpr std::array<std::string_view, 3> kTierNames{"Common", "Rare", "Epic"};

}  // namespace

TEST(JsonNode, EnumeratesKeysValuesAndElementsInFileOrderWithTheirPaths) {
  const JsonDocument doc = Data();
  EXPECT_EQ(doc.root().Keys(), (std::vector<std::string>{"zeta", "Gameplay", "alpha", "mid"}));
  EXPECT_EQ(doc["Gameplay"]["PlayerTowerStats"].Keys(), (std::vector<std::string>{"maxHealth", "HealthUpgradeValue"}));

  std::vector<std::string> paths;
  for (const JsonNode& v : doc["Gameplay"]["PlayerTowerStats"].Values()) paths.push_back(v.path());
  EXPECT_EQ(paths, (std::vector<std::string>{"Gameplay.PlayerTowerStats.maxHealth",
                                             "Gameplay.PlayerTowerStats.HealthUpgradeValue"}));

  const auto items = doc["alpha"].Elements();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].TextEquals("Currency"));
  EXPECT_FALSE(items[1].TextEquals("Currency"));
  EXPECT_FALSE(items[2].TextEquals("7"));  // a number is never equal to a text
  EXPECT_EQ(items[2].path(), "alpha[2]");
  EXPECT_EQ(doc["alpha"].Count(), 3u);
  // Counts direct members only: the null counts as one, and so does the nested object, whose own
  // two keys are left out.
  EXPECT_EQ(doc["Gameplay"].Count(), 9u);
  // A plain number has no children, so its count is 0 and not an error.
  EXPECT_EQ(doc["zeta"].Count(), 0u);
}

TEST(JsonNode, TypedReadsAcceptWhatTheyPromise) {
  const JsonDocument doc = Data();
  const JsonNode g = doc["Gameplay"];
  EXPECT_EQ(g["StartFood"].AsInt(), 3);  // 3.0 is a whole number
  EXPECT_EQ(g["Lowest"].AsInt(), -2147483648);
  EXPECT_EQ(g["PlayerTowerStats"]["HealthUpgradeValue"].AsInt(), 40);
  EXPECT_FLOAT_EQ(g["PlayerTowerStats"]["maxHealth"].AsFloat(), 250.5f);
  EXPECT_FLOAT_EQ(g["PlayerTowerStats"]["HealthUpgradeValue"].AsFloat(), 40.0f);
  EXPECT_EQ(g["Name"].AsString(), "abc");
  EXPECT_TRUE(g["Flag"].AsBool());
  EXPECT_TRUE(g["Nothing"].IsNull());
  // A key whose value is null exists, unlike a key that is not there.
  EXPECT_TRUE(g["Nothing"].exists());

  EXPECT_EQ(g["StartFood"].TryInt(), 3);
  // 3.5 is refused for its fraction, the next two for lying outside the range of int.
  EXPECT_EQ(g["Half"].TryInt(), std::nullopt);
  EXPECT_EQ(g["Huge"].TryInt(), std::nullopt);
  EXPECT_EQ(g["JustAbove"].TryInt(), std::nullopt);
  EXPECT_EQ(g["Name"].TryFloat(), std::nullopt);
  EXPECT_EQ(g["Half"].TryFloat(), 3.5f);
  // Nothing is converted: a bool does not turn into the text "true".
  EXPECT_EQ(g["Flag"].TryString(), std::nullopt);
  EXPECT_EQ(g["Missing"].TryString(), std::nullopt);
  EXPECT_EQ(g["Name"].TryString(), "abc");
}

TEST(JsonNode, ReadErrorsNameSourcePathExpectationAndFinding) {
  const JsonDocument doc = Data();
  const JsonNode root = doc.root();
  struct Case {
    const char* what;
    std::function<void()> read;
    std::vector<std::string> parts;
  };
  // The reads are stored as lambdas that hold root by reference and run later in the loop, so root
  // has to outlive this list. Each listed part may appear anywhere in the message.
  const std::vector<Case> cases = {
      {"missing key", [&] { root["Gameplay"]["PlayerTowerStats"]["maxHealthh"].AsFloat(); },
       {"JSON/generalData: Gameplay.PlayerTowerStats.maxHealthh: expected a number, found nothing"}},
      {"key below a missing key", [&] { root["Nope"]["Deeper"][2].AsInt(); }, {": Nope.Deeper[2]: ", "found nothing"}},
      {"index past the end", [&] { root["alpha"][3].AsString(); }, {": alpha[3]: expected a text, found nothing"}},
      {"wrong type", [&] { root["Gameplay"]["Name"].AsInt(); },
       {": Gameplay.Name: expected a whole number, found the text \"abc\""}},
      {"text read from a number", [&] { root["alpha"][2].AsString(); }, {": alpha[2]: ", "found the number 7"}},
      {"bool read from an object", [&] { root["mid"].AsBool(); }, {": mid: expected true or false, found an object"}},
      {"non-integral int", [&] { root["Gameplay"]["Half"].AsInt(); },
       {": Gameplay.Half: ", "whole number (no fraction)", "found the number 3.5"}},
      {"int far out of range", [&] { root["Gameplay"]["Huge"].AsInt(); },
       {": Gameplay.Huge: ", "from -2147483648 to 2147483647", "1000000000000"}},
      {"int just out of range", [&] { root["Gameplay"]["JustAbove"].AsInt(); },
       {": Gameplay.JustAbove: ", "from -2147483648 to 2147483647", "2147483648"}},
      {"keys of an array", [&] { root["alpha"].Keys(); }, {": alpha: expected an object, found an array of 3"}},
      {"elements of an object", [&] { root.Elements(); }, {": (root): expected an array"}},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf(c.read);
    for (const std::string& part : c.parts) {
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": \"" << message << "\" lacks \"" << part << "\"";
    }
  }
}

TEST(JsonNode, EnumNamesMatchExactlyAndErrorsListTheAllowedNames) {
  const JsonDocument doc = Data();
  EXPECT_EQ(doc["mid"]["Tier"].AsEnum<Tier>(kTierNames), Tier::Rare);
  // Yields the position in the given list, here 1 for "Rare".
  EXPECT_EQ(doc["mid"]["Tier"].AsEnumIndex({"Common", "Rare"}), 1u);

  enum class Sparse { None = 0, Rare = 20 };
  // The values of Sparse are not positions, so each name is paired with its value: "Rare" is at
  // index 1 here but has to give 20.
  constexpr std::array<std::pair<std::string_view, Sparse>, 2> table{{{"none", Sparse::None}, {"Rare", Sparse::Rare}}};
  EXPECT_EQ(doc["mid"]["Tier"].AsEnum<Sparse>(table), Sparse::Rare);

  // Matching is case-sensitive, so "common" is not accepted for "Common".
  const std::string wrongCase = ErrorOf([&] { doc["mid"]["BadTier"].AsEnum<Tier>(kTierNames); });
  EXPECT_NE(wrongCase.find("JSON/generalData: mid.BadTier: expected one of \"Common\", \"Rare\", \"Epic\", "
                           "found the text \"common\""),
            std::string::npos)
      << wrongCase;
  // A number is not taken as an index either; 2 would otherwise pass as Epic.
  const std::string notText = ErrorOf([&] { doc["mid"]["Number"].AsEnum<Tier>(kTierNames); });
  EXPECT_NE(notText.find("mid.Number: expected one of"), std::string::npos) << notText;
}

TEST(JsonNode, AbsentNodesAreSafeAtAnyDepthAndNodesOutliveTheirDocument) {
  JsonNode kept;
  EXPECT_FALSE(kept.exists());
  EXPECT_EQ(kept.Count(), 0u);
  // A default node has no source or path, so fixed placeholders stand in for both in the message.
  EXPECT_NE(ErrorOf([&] { kept.AsInt(); }).find("(no document): (root): expected a whole number"), std::string::npos);
  {
    const JsonDocument doc = Data();
    // Lookups through a number, a text, an array by key and an object by index.
    const JsonNode deep = doc["zeta"]["x"]["Gameplay"][0]["alpha"]["y"];
    EXPECT_FALSE(deep.exists());
    EXPECT_EQ(deep.path(), "zeta.x.Gameplay[0].alpha.y");
    // A text key does not index an array, even if it looks like a number.
    EXPECT_FALSE(doc["alpha"]["0"].exists());
    EXPECT_FALSE(doc["Gameplay"][0].exists());
    EXPECT_FALSE(doc.root().Has("Zeta"));
    EXPECT_TRUE(doc.root().Has("zeta"));
    // doc is destroyed at the end of this block while kept is read after it, so a node must keep
    // the parsed data and the source name alive by itself.
    kept = doc["Gameplay"]["PlayerTowerStats"];
  }
  EXPECT_EQ(kept["HealthUpgradeValue"].AsInt(), 40);
  EXPECT_EQ(kept.source(), "JSON/generalData");
}

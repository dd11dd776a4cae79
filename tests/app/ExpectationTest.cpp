/*
 * Pins down the rules behind a script's expect command: how an operator is read, how a written
 * value is compared with a JSON field, and how a dotted path finds that field. A missing field is
 * an empty optional throughout, distinct from a JSON null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Expectation.h"

using app::ExpectOp;
using app::Expectation;
using nlohmann::ordered_json;

TEST(ExpectationTest, OperatorTable) {
  struct Case {
    const char* actual;  // JSON; nullptr: the field is missing
    const char* op;
    const char* expected;  // as written after the operator
    bool holds;
  };
  // 9007199254740993 is 2^53 + 1, which a double would round to 2^53, making the two sides equal.
  // The row with 2^64 - 1 and -1 fails if the signed side is converted to unsigned, since -1 would
  // become that same number.
  const std::vector<Case> cases = {
      {"1", "==", "1", true},
      {"1", "==", "1.0", true},  // numbers compare by value
      {"1", "!=", "1.0", false},
      {"0.1", "==", "0.1", true},
      {"-1.5", "<", "-1", true},
      {"2", "<", "2", false},
      {"2", "<=", "2", true},
      {"3", ">", "2.999", true},
      {"3", ">=", "3.5", false},
      {"9007199254740993", ">", "9007199254740992", true},  // past double precision
      {"18446744073709551615", ">", "-1", true},
      {"\"Rare\"", "==", "Rare", true},  // a bare word is a string
      {"\"Rare\"", "==", "\"Rare\"", true},
      {"\"abc\"", "<", "abd", true},
      {"\"10\"", "==", "10", false},  // a string is not the number
      {"true", "==", "true", true},
      {"true", "!=", "false", true},
      {"true", "<", "false", false},  // booleans have no order
      {"null", "==", "null", true},
      {"[1,2]", "==", "[1, 2]", true},
      {"{\"a\":1}", "!=", "{\"a\":2}", true},
      {nullptr, "==", "1", false},  // a missing field fails every comparison
      {nullptr, "!=", "1", false},
  };
  for (const Case& c : cases) {
    // Stays empty for a nullptr row, so that a missing field is tested apart from the "null" row.
    std::optional<ordered_json> actual;
    if (c.actual) actual = ordered_json::parse(c.actual);
    const auto op = Expectation::ParseOp(c.op);
    ASSERT_TRUE(op.has_value()) << c.op;
    EXPECT_EQ(Expectation::Holds(actual, *op, Expectation::ParseValue(c.expected)), c.holds)
        << (c.actual ? c.actual : "(missing)") << " " << c.op << " " << c.expected;
  }
  EXPECT_FALSE(Expectation::ParseOp("=").has_value());
}

TEST(ExpectationTest, LookupFollowsKeysAndIndices) {
  const auto state = ordered_json::parse(R"({"frame":3,"chests":[{"type":"Epic"},{"type":"Rare"}],"a":{"b":{"c":false}}})");
  // Indices count from 0, so 1 is the second chest.
  EXPECT_EQ(Expectation::Lookup(state, "chests.1.type"), ordered_json("Rare"));
  EXPECT_EQ(Expectation::Lookup(state, "a.b.c"), ordered_json(false));
  EXPECT_EQ(Expectation::Lookup(state, "a.b"), ordered_json::parse(R"({"c":false})"));
  // In order: an index past the end, a word and a negative number as index, a step into a plain
  // number, an empty path part, an unknown key and an empty path.
  for (const char* missing : {"chests.2.type", "chests.x", "chests.-1", "frame.0", "a..b", "nope", ""}) {
    EXPECT_FALSE(Expectation::Lookup(state, missing).has_value()) << missing;
  }
}

/*
 * Pins the storage layouts that StoredSettingsForms builds from plain integer and text entries:
 * yes/no as an integer, a 64-bit number as two integers, and a text list as one packed text. Tests
 * write through the forms and read the raw entries back, or plant raw entries and read them
 * through the forms, so the layout is checked as well as the round trip. The store is a single
 * shared instance, which is why the fixture empties it before and after a test. Logged errors are
 * part of the contract and are gathered by capturing the log while a call runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

using engine::Debug;
using engine::LogLevel;
using engine::StoredSettings;
using Utilities::StoredSettingsForms;

namespace {

class StoredSettingsFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { store().DeleteAll(); }
  void TearDown() override { store().DeleteAll(); }
  static StoredSettings& store() { return StoredSettings::instance(); }

  // The only error lines logged while fn ran.
  template <typename Fn>
  static std::vector<std::string> ErrorsOf(Fn&& fn) {
    // The capture opens before fn and closes on return, so lines logged earlier are not counted.
    // Comparing the result with a whole list also checks how many errors came and in which order.
    Debug::Capture capture;
    fn();
    std::vector<std::string> errors;
    for (const auto& line : capture.lines()) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }
};

TEST_F(StoredSettingsFormsTest, YesNoIsTheIntegerOneOrZeroAndOnlyOneReadsAsYes) {
  EXPECT_TRUE(StoredSettingsForms::SetBool("Music", true));
  // The default -5 is neither of the two stored forms, so a missing entry cannot pass for a 1 or a
  // 0.
  EXPECT_EQ(store().GetInt("Music", -5), 1);
  EXPECT_TRUE(StoredSettingsForms::GetBool("Music"));
  EXPECT_TRUE(StoredSettingsForms::SetBool("Music", false));
  EXPECT_EQ(store().GetInt("Music", -5), 0);
  // The default is the opposite of the stored value; a reader that ignored the entry would return
  // true here.
  EXPECT_FALSE(StoredSettingsForms::GetBool("Music", true));

  // Absent: the default; written by another program: only 1 is yes.
  EXPECT_TRUE(StoredSettingsForms::GetBool("SoundEffects", true));
  EXPECT_FALSE(StoredSettingsForms::GetBool("SoundEffects"));
  for (int stored : {2, -1, 100}) {
    store().SetInt("Vibrations", stored);
    // With true as the default, a false result shows that the stored integer was read and judged,
    // not replaced by the default.
    EXPECT_FALSE(StoredSettingsForms::GetBool("Vibrations", true)) << stored;
  }
  // A text under the name is not an integer: the default decides.
  store().SetString("Vibrations", "1");
  // Asking with both defaults shows that the text "1" has no say: the answer simply follows the
  // default.
  EXPECT_TRUE(StoredSettingsForms::GetBool("Vibrations", true));
  EXPECT_FALSE(StoredSettingsForms::GetBool("Vibrations", false));
}

TEST_F(StoredSettingsFormsTest, LongIsStoredAsTwoSignedHalvesAndNeverUnderItsName) {
  struct Case {
    std::int64_t value;
    std::int32_t low, high;
  };
  // The value is high * 2^32 plus the low half taken as unsigned. For 123456789012345 the high
  // half is 28744 and the remainder 2249056121, which as a signed 32-bit integer is 2249056121 -
  // 4294967296 = -2045911175.
  const std::vector<Case> cases = {
      {0, 0, 0},
      {4294967296LL, 0, 1},
      {-1, -1, -1},
      {4294967295LL, -1, 0},
      {2147483648LL, INT32_MIN, 0},
      {-4294967296LL, 0, -1},
      {INT64_MAX, -1, INT32_MAX},
      {INT64_MIN, 0, INT32_MIN},
      {123456789012345LL, -2045911175, 28744},
  };
  for (const Case& c : cases) {
    store().DeleteAll();
    StoredSettingsForms::SetLong("Gems", c.value);
    // No row expects a half of 7, so an entry that was not written shows up as a mismatch.
    EXPECT_EQ(store().GetInt("Gems_lowBits", 7), c.low) << c.value;
    EXPECT_EQ(store().GetInt("Gems_highBits", 7), c.high) << c.value;
    EXPECT_FALSE(store().HasKey("Gems")) << c.value;
    // The low half must be widened without its sign. For 4294967295 the halves are -1 and 0, and a
    // sign-extended low half would read back as -1.
    EXPECT_EQ(StoredSettingsForms::GetLong("Gems", 99), c.value);
  }
}

TEST_F(StoredSettingsFormsTest, EachHalfOfALongFallsBackOnTheMatchingHalfOfTheDefault) {
  // The halves 7 and 9 differ, so the results below tell which half came from the default and
  // which from the store.
  const std::int64_t fallback = (std::int64_t{7} << 32) | 9;
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins", fallback), fallback);
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins"), 0);
  EXPECT_EQ(StoredSettingsForms::GetLong("ChestOpenTime_0", -1), -1);
  EXPECT_FALSE(StoredSettingsForms::HasLong("CurrentCoins"));

  store().SetInt("CurrentCoins_lowBits", 5);
  // One half is enough for the number to count as present, although the reader still fills the
  // other half from the default.
  EXPECT_TRUE(StoredSettingsForms::HasLong("CurrentCoins"));
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins", fallback), (std::int64_t{7} << 32) | 5);
  store().DeleteKey("CurrentCoins_lowBits");
  store().SetInt("CurrentCoins_highBits", 2);
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins", fallback), (std::int64_t{2} << 32) | 9);

  // Both halves exist again before the delete, so the next checks prove that neither is left
  // behind to mix with a later default.
  StoredSettingsForms::SetLong("CurrentCoins", 42);
  StoredSettingsForms::DeleteLong("CurrentCoins");
  EXPECT_FALSE(store().HasKey("CurrentCoins_lowBits"));
  EXPECT_FALSE(store().HasKey("CurrentCoins_highBits"));
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins", -3), -3);
}

TEST_F(StoredSettingsFormsTest, TextListIsBase64HeaderSeparatorAndJoinedElements) {
  // The header is a tag byte followed by one length byte per element, 16 for these names. The
  // elements are joined without anything between them, so the lengths alone tell where one ends
  // and the next begins.
  const std::vector<std::string> deck = {"warrior_1_common", "warrior_2_common", "warrior_3_common"};
  ASSERT_TRUE(StoredSettingsForms::SetStringArray("PlayerDeck_Common", deck));
  // Base64 of the bytes 3, 16, 16, 16.
  EXPECT_EQ(store().GetString("PlayerDeck_Common"),
            "AxAQEA==|warrior_1_commonwarrior_2_commonwarrior_3_common");
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"), deck);

  // Base64 of the single byte 3.
  ASSERT_TRUE(StoredSettingsForms::SetStringArray("PlayerDeck_Epic", std::vector<std::string>{}));
  // An empty list is still written, as a header with the tag and no lengths, which keeps it apart
  // from an absent entry.
  EXPECT_EQ(store().GetString("PlayerDeck_Epic"), "Aw==|");
  EXPECT_TRUE(StoredSettingsForms::GetStringArray("PlayerDeck_Epic").empty());

  // Empty elements keep their place.
  ASSERT_TRUE(StoredSettingsForms::SetStringArray("List", std::vector<std::string>{"", "ab", ""}));
  // The header bytes are 3, 0, 2, 0: the two zero lengths are the only trace of the empty
  // elements.
  EXPECT_EQ(store().GetString("List"), "AwACAA==|ab");
  EXPECT_EQ(StoredSettingsForms::GetStringArray("List"), (std::vector<std::string>{"", "ab", ""}));
}

TEST_F(StoredSettingsFormsTest, LengthsCountUtf16CodeUnitsAndElementsMayHoldTheSeparator) {
  // "é" is one code unit in two bytes, the emoji two code units in four bytes.
  const std::vector<std::string> list = {"\xC3\xA9", "\xF0\x9F\x98\x80", "a|b"};
  ASSERT_TRUE(StoredSettingsForms::SetStringArray("List", list));
  // The header bytes are 3, 1, 2, 3. The literal is split before the last element because a hex
  // escape would otherwise take in the letter a as another digit. The separator inside "a|b" does
  // no harm, since the Base64 alphabet has no such character and the first one in the text ends
  // the header.
  EXPECT_EQ(store().GetString("List"), "AwECAw==|\xC3\xA9\xF0\x9F\x98\x80" "a|b");
  EXPECT_EQ(StoredSettingsForms::GetStringArray("List"), list);
}

TEST_F(StoredSettingsFormsTest, ABadElementWritesNothingAndKeepsThePreviousEntry) {
  const std::vector<std::string> previous = {"warrior_1_rare"};
  ASSERT_TRUE(StoredSettingsForms::SetStringArray("PlayerDeck_Rare", previous));
  // The raw text is kept, not the decoded list, so even a rewrite that decodes to the same
  // elements would be noticed.
  const std::string before = store().GetString("PlayerDeck_Rare");

  std::string e_acute;
  for (int i = 0; i < 200; ++i) e_acute += "\xC3\xA9";  // 400 bytes, 200 code units
  std::string emoji;
  for (int i = 0; i < 128; ++i) emoji += "\xF0\x9F\x98\x80";  // 256 code units
  const std::string tooLong = "Strings cannot be longer than 255 characters when setting PlayerDeck_Rare";
  const std::string null = "Can't save null entries in the string array when setting PlayerDeck_Rare";

  using List = std::vector<std::optional<std::string>>;
  struct Case {
    const char* what;
    List list;
    std::vector<std::string> errors;
  };
  // Several rows put a good element before the bad one, so a writer that stored elements as it
  // went would leave a partial entry. The row with two bad elements expects a single error, so
  // checking stops at the first.
  const std::vector<Case> refused = {
      {"256 characters", List{"ok", std::string(256, 'x')}, {tooLong}},
      {"256 code units", List{emoji}, {tooLong}},
      {"a missing element", List{"ok", std::nullopt}, {null}},
      {"the first bad element decides", List{std::nullopt, std::string(300, 'x')}, {null}},
      // Half a character would join the next element's bytes and read back as another list.
      {"bytes that start no character", List{"\xC3", "\xA9"},
       {"Strings must be valid UTF-8 text when setting PlayerDeck_Rare"}},
  };
  for (const Case& c : refused) {
    // Starts as true so that only a refusal returned by the call can turn it false.
    bool written = true;
    EXPECT_EQ(ErrorsOf([&] { written = StoredSettingsForms::SetStringArray("PlayerDeck_Rare", c.list); }),
              c.errors)
        << c.what;
    EXPECT_FALSE(written) << c.what;
    EXPECT_EQ(store().GetString("PlayerDeck_Rare"), before) << c.what;
  }

  // The limit is inclusive and counts code units: 255 letters pass, and so do 400 bytes that make
  // 200 units. A length up to 255 fits the single header byte.
  const std::vector<std::string> longest = {std::string(255, 'x'), e_acute};
  EXPECT_TRUE(ErrorsOf([&] { EXPECT_TRUE(StoredSettingsForms::SetStringArray("PlayerDeck_Rare", longest)); })
                  .empty());
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Rare"), longest);
}

TEST_F(StoredSettingsFormsTest, UnreadableListsLogTheirErrorAndReadAsEmpty) {
  const std::string corrupt = "Corrupt preference file for Deck";
  struct Case {
    const char* what;
    std::string stored;
    std::string error;
  };
  // The headers that decode fail later, against the text. "AwU=" is 3, 5 and asks for five units
  // of "abc"; "AwED" is 3, 1, 3 and asks for three when two remain; "AwE=" is 3, 1 and would take
  // half of an emoji that counts two. "BAE=" is 4, 1, a valid header whose first byte is not the
  // list tag, hence its own message.
  const std::vector<Case> cases = {
      {"no separator", "AxAQEA==", corrupt},
      {"empty text", "", corrupt},
      {"separator at index 3", "Aw=|abc", corrupt},
      {"separator first", "|AxAQEA==", corrupt},
      {"header not Base64", "Aw*=|abc", corrupt},
      {"header length not a multiple of four", "AwECA|abc", corrupt},
      {"padding inside the header", "Aw==AwEC|abc", corrupt},
      {"wrong tag", "BAE=|x", "Deck is not a string array"},
      {"length past the end", "AwU=|abc", corrupt},
      {"second length past the end", "AwED|abc", corrupt},
      {"cut through a surrogate pair", "AwE=|\xF0\x9F\x98\x80", corrupt},
  };
  for (const Case& c : cases) {
    store().SetString("Deck", c.stored);
    // The sentinel is there so that an empty list can only come from the reader's answer.
    std::vector<std::string> list = {"sentinel"};
    EXPECT_EQ(ErrorsOf([&] { list = StoredSettingsForms::GetStringArray("Deck"); }),
              std::vector<std::string>{c.error})
        << c.what;
    EXPECT_TRUE(list.empty()) << c.what;
  }

  // Another form under the name reads as an empty text: no separator.
  store().SetInt("Deck", 3);
  EXPECT_EQ(ErrorsOf([] { StoredSettingsForms::GetStringArray("Deck"); }), std::vector<std::string>{corrupt});

  // Absent is simply empty, without an error.
  store().DeleteKey("Deck");
  EXPECT_TRUE(ErrorsOf([] { EXPECT_TRUE(StoredSettingsForms::GetStringArray("Deck").empty()); }).empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenuUI/MainMenuFixture.h"

namespace {

using GameManager::ChestType;
using GameManager::RewardList;

class ChestOpening : public MainMenuFixture {
 protected:
  // The popup of a chest won with these contents, ready and tapped in slot 0.
  MainMenuUI::ChestOpenRewardPopup* OpenChestWith(const RewardList& items) {
    LaunchPlayer();
    return OpenReadyChest(items);
  }
  // The same for a player already launched.
  MainMenuUI::ChestOpenRewardPopup* OpenReadyChest(const RewardList& items, ChestType type = ChestType::Common) {
    gm().SetNextRiggedChest(type, items);
    if (!gm().AddChest()) return nullptr;
    gm().StartChestTimer(0);
    MoveClock(24 * 3600);  // past the longest chest timer
    menu().PopulateChests();
    if (!Tap("ChestSlot_0")) return nullptr;
    return Popup();
  }
  std::string Remaining() { return TextOf(Popup()->CardsCountText); }
  engine::Animator& Clip() { return *Popup()->mainAnimation; }
};

TEST_F(ChestOpening, RemainingCountFollowsThePrizes) {
  MainMenuUI::ChestOpenRewardPopup* popup =
      OpenChestWith({{"coins", 100}, {"warrior_1_common", 2}, {"warrior_2_common", 3}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Remaining(), "3");
  EXPECT_TRUE(gm().IsChestSlotFree(0));

  // The chest opens by itself on the first prize, whose count update follows.
  Seconds(1.0f);
  EXPECT_EQ(popup->prizeIndex(), 0);
  EXPECT_EQ(Remaining(), "2");
  ASSERT_TRUE(Tap("NextPrizeArea"));
  EXPECT_EQ(Remaining(), "1");
  Seconds(1.5f);
  ASSERT_TRUE(Tap("NextPrizeArea"));
  EXPECT_EQ(Remaining(), "0");
  Seconds(1.5f);
  ASSERT_TRUE(Tap("NextPrizeArea"));
  EXPECT_EQ(popup->prizeIndex(), 3);
  EXPECT_TRUE(Clip().GetBool("isFinished"));
  Tap("NextPrizeArea");
  EXPECT_EQ(popup->prizeIndex(), 3);

  // The summary lists every prize, then the close button shows.
  Seconds(3);
  EXPECT_EQ(popup->summaryCellCount(), 3);
  EXPECT_TRUE(Shown("Close_Button"));
  ASSERT_TRUE(Tap("Close_Button"));
  Frames(1);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(View(0)->Look(), "empty");
}

// The chest on stage wears its type's tier mark, which goes with it when the summary page comes.
TEST_F(ChestOpening, TheChestOnStageWearsItsTiersMark) {
  LaunchPlayer();
  for (const ChestType type : GameManager::kAllChestTypes) {
    SCOPED_TRACE(GameManager::ToString(type));
    MainMenuUI::ChestOpenRewardPopup* popup = OpenReadyChest({{"coins", 100}}, type);
    ASSERT_NE(popup, nullptr);
    Seconds(1.0f);
    ASSERT_NE(popup->ChestTierMarkText, nullptr);
    EXPECT_TRUE(popup->ChestTierMarkText->gameObject().activeInHierarchy());
    EXPECT_EQ(TextOf(popup->ChestTierMarkText), GameManager::TierMarks::Of(type));
    ASSERT_TRUE(Tap("NextPrizeArea"));
    Seconds(3);
    EXPECT_FALSE(popup->ChestTierMarkText->gameObject().activeInHierarchy());
    ASSERT_TRUE(Tap("Close_Button"));
    Frames(2);
    Seconds(5);  // a chest a battle: the next one may come five seconds later
  }
}

// The reveal's motion: the chest drops in and bounces, each prize rises and
// grows into place, and the bars pulse while they fill. With reduced motion
// everything stands at its place and size from the start.
TEST_F(ChestOpening, WithReducedMotionTheRevealStandsStill) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    Utilities::AccessibilitySettings::SetReducedMotion(reduced);
    MainMenuUI::ChestOpenRewardPopup* popup = OpenChestWith({{"coins", 100}, {"warrior_1_common", 2}});
    ASSERT_NE(popup, nullptr);
    engine::GameObject& chest = popup->ChestImage->transform().parent()->gameObject();
    float highestChest = 1e9f, lowestChest = -1e9f, smallestPrize = 1, largestBar = 1;
    const auto look = [&] {
      if (chest.activeInHierarchy()) {
        const float y = engine::RectTransform::Of(chest)->worldRect().y;
        highestChest = std::min(highestChest, y);
        lowestChest = std::max(lowestChest, y);
      }
      for (engine::GameObject* prize : {popup->CoinsPrizeParent, popup->CardsPrizeParent}) {
        if (prize->activeInHierarchy()) smallestPrize = std::min(smallestPrize, prize->transform().localScale().x);
      }
      for (engine::Text* bar : {popup->CoinsPrizeMyAmountText, popup->CardsPrizeStatusText}) {
        if (bar->gameObject().activeInHierarchy()) {
          largestBar = std::max(largestBar, bar->transform().parent()->localScale().x);
        }
      }
    };
    for (int prize = 0; prize < 2; ++prize) {
      for (int i = 0; i < 150; ++i) {
        Frames(1);
        look();
      }
      ASSERT_TRUE(Tap("NextPrizeArea"));
    }
    const float chestTravel = lowestChest - highestChest;
    if (reduced) {
      EXPECT_LT(chestTravel, 0.5f);
      EXPECT_FLOAT_EQ(smallestPrize, 1);
      EXPECT_FLOAT_EQ(largestBar, 1);
    } else {
      EXPECT_GT(chestTravel, 100);
      EXPECT_LT(smallestPrize, 0.9f);
      EXPECT_GT(largestBar, 1.01f);
    }
  }
  Utilities::AccessibilitySettings::SetReducedMotion(false);
}

TEST_F(ChestOpening, ACardRightAfterACardReplaysItsClip) {
  MainMenuUI::ChestOpenRewardPopup* popup =
      OpenChestWith({{"coins", 100}, {"warrior_1_common", 2}, {"warrior_1_common", 3}});
  ASSERT_NE(popup, nullptr);
  Seconds(2.5f);
  EXPECT_TRUE(Clip().IsInState("ChestPopUp_GoldOpenAnim"));

  // After coins, the card clip comes through its transition.
  ASSERT_TRUE(Tap("NextPrizeArea"));
  Frames(1);
  EXPECT_TRUE(Clip().IsInState("ChestPopUp_CardOpenAnim"));
  Seconds(2.5f);
  ASSERT_GE(Clip().normalizedTime(), 1.0f);  // played through and resting at its end

  // The same clip again, from its start, for the second card.
  ASSERT_TRUE(Tap("NextPrizeArea"));
  Frames(1);
  EXPECT_TRUE(Clip().IsInState("ChestPopUp_CardOpenAnim"));
  EXPECT_LT(Clip().normalizedTime(), 0.2f);
  EXPECT_EQ(popup->prizeIndex(), 2);
}

TEST_F(ChestOpening, CoinsCountUpFromTheOldTotal) {
  LaunchPlayer();
  gm().CollectCoins(8500);
  ASSERT_NE(OpenReadyChest({{"coins", 1500}}), nullptr);
  EXPECT_EQ(gm().CurrentCoins(), 10000);
  Seconds(0.8f);
  EXPECT_EQ(TextOf(Popup()->CoinsPrizeAmountText), "1.5K");
  EXPECT_EQ(TextOf(Popup()->CoinsPrizeMyAmountText), "8.5K");
  Seconds(2.0f);
  EXPECT_EQ(TextOf(Popup()->CoinsPrizeMyAmountText), "10K");
}

TEST_F(ChestOpening, ACardThatCompletesTheLevelIsGreenAtOnce) {
  const engine::Color green = engine::Color::FromHex("#00FF1E");
  struct Case {
    int cardsShort;
    bool green;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.cardsShort);
    engine::StoredSettings::instance().DeleteAll();
    LaunchPlayer();
    const int needed = gm().GetNextLevelCardsCost("warrior_1_common") - gm().GetWarriorCards("warrior_1_common");
    ASSERT_NE(OpenReadyChest({{"warrior_1_common", needed - c.cardsShort}}), nullptr);
    Seconds(0.8f);
    EXPECT_EQ(Popup()->CardsPrizeStatusFiller->color == green, c.green);
    EXPECT_EQ(Popup()->CardsPrizeUpgradeArrow->color == green, c.green);
  }
}

TEST_F(ChestOpening, TheSameWarriorTwiceIsTwoPrizesAndTwoCells) {
  MainMenuUI::ChestOpenRewardPopup* popup = OpenChestWith({{"warrior_5_common", 15}, {"warrior_5_common", 5}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(gm().GetWarriorCards("warrior_5_common"), 20);
  const std::string needed = "/" + std::to_string(gm().GetNextLevelCardsCost("warrior_5_common"));
  // Each card's bar runs over its own part of the total, in the order they come.
  Seconds(2.5f);
  EXPECT_EQ(TextOf(popup->CardsPrizeStatusText), "15" + needed);
  ASSERT_TRUE(Tap("NextPrizeArea"));
  Frames(1);
  EXPECT_EQ(TextOf(popup->CardsPrizeStatusText), "15" + needed);
  Seconds(2.5f);
  EXPECT_EQ(TextOf(popup->CardsPrizeStatusText), "20" + needed);
  ASSERT_TRUE(Tap("NextPrizeArea"));
  Seconds(3);
  EXPECT_EQ(popup->summaryCellCount(), 2);
}

// The summary's rows are centred on the page, a last row that is not full
// too: three prizes make one centred row, six a full row and a centred pair.
TEST_F(ChestOpening, SummaryRowsAreCentred) {
  const RewardList six = {{"coins", 100},         {"warrior_1_common", 2}, {"warrior_2_common", 3},
                          {"warrior_3_common", 4}, {"warrior_1_rare", 5},   {"warrior_1_epic", 6}};
  for (const size_t prizes : {size_t{3}, size_t{6}}) {
    SCOPED_TRACE(prizes);
    engine::StoredSettings::instance().DeleteAll();
    MainMenuUI::ChestOpenRewardPopup* popup = OpenChestWith(RewardList(six.begin(), six.begin() + prizes));
    ASSERT_NE(popup, nullptr);
    Seconds(1.0f);
    for (size_t i = 1; i < prizes; ++i) {
      ASSERT_TRUE(Tap("NextPrizeArea"));
      Seconds(1.5f);
    }
    Tap("NextPrizeArea");
    Seconds(3 + 0.3f * static_cast<float>(prizes));
    ASSERT_EQ(popup->summaryCellCount(), static_cast<int>(prizes));
    ASSERT_TRUE(Shown("Close_Button"));

    // Cells by row (their top edge), each row's span measured against the page's middle.
    std::map<int, std::pair<float, float>> rows;
    for (engine::Transform* child : popup->FinalSummaryGridParent->transform().children()) {
      if (!child->gameObject().activeInHierarchy()) continue;
      const engine::Rect r = engine::RectTransform::Of(child->gameObject())->worldRect();
      auto [it, fresh] = rows.try_emplace(static_cast<int>(r.y + 0.5f), r.x, r.x + r.w);
      it->second.first = std::min(it->second.first, r.x);
      it->second.second = std::max(it->second.second, r.x + r.w);
    }
    ASSERT_EQ(rows.size(), prizes == 3 ? 1u : 2u);
    for (const auto& [top, span] : rows) {
      SCOPED_TRACE(top);
      EXPECT_NEAR((span.first + span.second) / 2, 1080 / 2.0f, 1.0f);
    }
    ASSERT_TRUE(Tap("Close_Button"));
    Frames(2);
  }
}

}  // namespace

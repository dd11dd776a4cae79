#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "WarriorsMenuFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using MainMenuUI::CardUpgradePopup;
using GameManager::WarriorType;

class CardUpgradeFlowTest : public WarriorsMenuFixture {
 protected:
  void SetUp() override {
    WarriorsMenuFixture::SetUp();
    Launch();
  }
  void Prepare(const std::string& id, int level, int cards, std::int64_t coins) {
    gm().UpdateWarriorLevel(id, level);
    gm().UpdateWarriorCards(id, cards);
    gm().SetCurrentCoins(coins);
    ShowTab();
  }
  int Data(const std::string& id, const char* key) { return gm().warriorsData[id][key].AsInt(); }
  int Price(const std::string& id, int level) {
    return Data(id, "UpgradeCostCoinsBase") + Data(id, "UpgradeCostCoinsStep") * (level - 1);
  }
  // From the card: expand it, then its upgrade or info button.
  void OpenInfo(const std::string& id) {
    ASSERT_TRUE(Tap(id + "/ExpandClickArea"));
    Seconds(0.3f);  // a card low in the list scrolls its buttons into sight first
    const bool ready = Cell(id)->warriorCards() >= Cell(id)->warriorUpgradeCardsCost;
    ASSERT_TRUE(Tap(id + (ready ? "/UpgradeButton" : "/InfoButton")));
    ASSERT_TRUE(menu().InfoPopup->activeSelf());
  }
  CardUpgradePopup* Popup() { return menu().upgradePopup(); }
  std::string Row(const char* row) { return TextAt(std::string("CardUpgradePopup/") + row + "/Stat_Amount_Txt"); }
  void RunToEnd() {
    for (int i = 0; i < 600 && Popup() && Popup()->step() != CardUpgradePopup::Step::Counting; ++i) Frames(1);
    Seconds(1.2f);  // the count-up
  }
};

// The info popup for a Common Melee warrior at level 1: the next-level marks,
// the bar's look and the level-up button follow the cards; the price's colour
// and the button's answer follow the coins.
TEST_F(CardUpgradeFlowTest, InfoPopupFollowsCardsAndCoins) {
  const std::string id = "warrior_1_common";
  const int need = Data(id, "UpgradeCardsAmount");
  const int price = Price(id, 1);
  struct Case {
    const char* what;
    int cards;
    std::int64_t coins;
    bool ready, rich;
  };
  const Case cases[] = {
      {"too few cards", need - 1, price, false, true},
      {"exactly the cards", need, price, true, true},
      {"cards but too few coins", need + 3, price - 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(id, 1, c.cards, c.coins);
    OpenInfo(id);
    EXPECT_EQ(menu().CardsCountText->text(), std::to_string(c.cards) + "/" + std::to_string(need));
    EXPECT_EQ(menu().LevelText->text(), "Level 1");
    EXPECT_EQ(menu().AttackTitleText->text(), "ATK");
    EXPECT_EQ(menu().AttackNextText->gameObject().activeSelf(), c.ready);
    EXPECT_EQ(menu().AttackNextText->text(), c.ready ? "+" + std::to_string(Data(id, "UpgradeDamageStep")) : "");
    EXPECT_EQ(menu().HealthNextText->text(), c.ready ? "+" + std::to_string(Data(id, "UpgradeHealthStep")) : "");
    EXPECT_EQ(menu().AttackBackground->sprite, c.ready ? menu().UpgradeGreenBackground : menu().DefaultBackground);
    EXPECT_EQ(menu().LevelUpProgressImage->transform().GetChild(0)->gameObject().activeSelf(), c.ready);
    EXPECT_EQ(menu().UpgradeArrow->gameObject().GetComponent<engine::Animator>()->enabled(), c.ready);
    EXPECT_FALSE(menu().AreaDamageText->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(menu().UpgradeCoinsText->text(), std::to_string(price));
    EXPECT_EQ(menu().UpgradeCoinsText->color, c.rich ? menu().NormalCoinsColor : menu().RedCoinsColor);
    EXPECT_EQ(menu().UpgradeButton->interactable(), c.ready);

    engine::Debug::Capture log;
    const bool reached = Tap("InfoPopup/UpgradeButton");
    EXPECT_EQ(reached, true);
    const bool opens = c.ready && c.rich;
    EXPECT_EQ(Popup() != nullptr, opens);
    EXPECT_EQ(menu().isNoticeShown(), c.ready && !c.rich);
    EXPECT_EQ(log.Contains("Not enough coins. Show popup for coins"), c.ready && !c.rich);
    if (c.ready && !c.rich) {
      Seconds(menu().NoticeSeconds + 0.1f);
      EXPECT_FALSE(menu().isNoticeShown());
      EXPECT_EQ(GameManager::GameManagerController::GetWarriorLevel(id), 1);
      EXPECT_EQ(gm().CurrentCoins(), c.coins);
    }
    if (Popup()) {
      RunToEnd();
      ASSERT_TRUE(Tap("CloseUpgradePopupButton"));
    } else if (menu().InfoPopup->activeSelf()) {
      ASSERT_TRUE(Tap("InfoPopup/Close_Button"));
    }
    EXPECT_FALSE(menu().InfoPopup->activeSelf());
  }
}

// 25 cards against a need of 20 at level 2: the count runs down against 20,
// then reads 5/30, the cards truly left; level 3 is stored with 5 cards left and the price paid
// once; the grown rows count up to their new values and the card shows the
// new level after the close.
TEST_F(CardUpgradeFlowTest, LevelUpKeepsTheCardsLeftOver) {
  const std::string id = "warrior_1_common";
  ASSERT_EQ(Data(id, "UpgradeCardsAmount"), 10);  // so the need at level 2 is 20
  const GameManager::WarriorData before = [&] {
    gm().UpdateWarriorLevel(id, 2);
    return gm().GetWarriorData(id);
  }();
  Prepare(id, 2, 25, 10'000);
  OpenInfo(id);
  ASSERT_TRUE(Tap("InfoPopup/UpgradeButton"));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(menu().InfoPopup->activeSelf());
  EXPECT_EQ(Popup()->CardTierText->text(), "Common Card");
  EXPECT_EQ(Popup()->CardLevelStatusText->text(), "25/20");
  EXPECT_EQ(Row("AttackParent"), std::to_string(before.Attack));

  Seconds(0.8f);
  ASSERT_EQ(Popup()->step(), CardUpgradePopup::Step::Draining);
  EXPECT_FALSE(Popup()->CloseControl->activeSelf());
  EXPECT_TRUE(Popup()->CardLevelStatusText->text().ends_with("/20"));

  RunToEnd();
  EXPECT_EQ(GameManager::GameManagerController::GetWarriorLevel(id), 3);
  EXPECT_EQ(gm().GetWarriorCards(id), 5);
  EXPECT_EQ(gm().CurrentCoins(), 10'000 - Price(id, 2));
  EXPECT_EQ(Popup()->CardLevelStatusText->text(), "5/30");
  EXPECT_FLOAT_EQ(Popup()->CardLevelFillerImage->fillAmount, 5.0f / 30);
  EXPECT_EQ(Popup()->CardLevelText->text(), "Level 3");
  const GameManager::WarriorData after = gm().GetWarriorData(id);
  EXPECT_EQ(Row("AttackParent"), std::to_string(after.Attack));
  EXPECT_EQ(Row("HealthParent"), std::to_string(after.Health));
  EXPECT_EQ(Row("SpeedParent"), std::to_string(before.SpeedInt()));  // did not grow
  EXPECT_FALSE(Shown("CardUpgradePopup/AreaDamageParent"));
  EXPECT_TRUE(Popup()->CloseControl->activeSelf());

  ASSERT_TRUE(Tap("CloseUpgradePopupButton"));
  EXPECT_EQ(Popup(), nullptr);
  Seconds(0.3f);
  EXPECT_EQ(TextAt("warrior_1_common/WarriorLevelText"), "Level 3");
  EXPECT_EQ(TextAt("warrior_1_common/UpgradeCardsPriceText"), "5/30");
}

// The level-up popup stands on a panel of its own: the card, its name and
// every stat row lie on it, so the tab's cards never show through them.
TEST_F(CardUpgradeFlowTest, TheLevelUpPopupHasAPanelUnderItsRows) {
  const std::string id = "warrior_1_common";
  Prepare(id, 1, 10, 10'000);
  OpenInfo(id);
  ASSERT_TRUE(Tap("InfoPopup/UpgradeButton"));
  ASSERT_NE(Popup(), nullptr);
  engine::GameObject* panel = Shown("CardUpgradePopup/Panel");
  ASSERT_NE(panel, nullptr);
  const engine::Rect under = engine::RectTransform::Of(*panel)->worldRect();
  for (const char* part : {"Card", "CardNameText", "AttackParent", "HealthParent", "SpeedParent", "RangeParent",
                           "AttackSpeedParent", "CloseUpgradePopupButton"}) {
    engine::GameObject* object = scene_->FindIncludingInactive(part);
    ASSERT_NE(object, nullptr) << part;
    const engine::Rect r = engine::RectTransform::Of(*object)->worldRect();
    EXPECT_TRUE(r.x >= under.x && r.y >= under.y && r.x + r.w <= under.x + under.w && r.y + r.h <= under.y + under.h)
        << part;
  }
}

// At the highest level the store keeps (1000), more cards and coins than a
// level-up needs buy nothing: the card offers no upgrade, the info popup's
// button takes no tap, and nothing is paid.
TEST_F(CardUpgradeFlowTest, TheHighestLevelIsNotForSale) {
  const std::string id = "warrior_1_common";
  const int cards = 1000 * Data(id, "UpgradeCardsAmount") + 5;
  Prepare(id, 1000, cards, 1'000'000'000);
  ASSERT_TRUE(Tap(id + "/ExpandClickArea"));
  EXPECT_EQ(Shown(id + "/UpgradeButton"), nullptr);
  ASSERT_TRUE(Tap(id + "/InfoButton"));
  ASSERT_TRUE(menu().InfoPopup->activeSelf());
  EXPECT_FALSE(menu().UpgradeButton->interactable());
  Tap("InfoPopup/UpgradeButton");
  Seconds(3);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(GameManager::GameManagerController::GetWarriorLevel(id), 1000);
  EXPECT_EQ(gm().GetWarriorCards(id), cards);
  EXPECT_EQ(gm().CurrentCoins(), 1'000'000'000);
}

// A healer's first row is HEALING with its healing points, its next mark is
// the healing step, and the level-up grows that row by it.
TEST_F(CardUpgradeFlowTest, AHealerLevelsItsHealing) {
  std::string healer;
  for (const std::string& id : gm().WarriorIds()) {
    if (gm().GetWarriorType(id) == WarriorType::Healer) {
      healer = id;
      break;
    }
  }
  ASSERT_FALSE(healer.empty());
  const int step = Data(healer, "UpgradeHealingStep");
  ASSERT_GT(step, 0);
  const int need = Data(healer, "UpgradeCardsAmount");
  Prepare(healer, 1, need, 100'000);
  const GameManager::WarriorData before = gm().GetWarriorData(healer);
  OpenInfo(healer);
  EXPECT_EQ(menu().AttackTitleText->text(), "HEALING");
  EXPECT_EQ(menu().AttackText->text(), std::to_string(before.HealingPoints));
  EXPECT_EQ(menu().AttackNextText->text(), "+" + std::to_string(step));
  EXPECT_EQ(menu().AttackImage->sprite, engine::Sprite::Load("Sprites/UI/UpgradeMenu/StatisticsIcons/Healing_Icon"));

  ASSERT_TRUE(Tap("InfoPopup/UpgradeButton"));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->AttackTitleText->text(), "HEALING");
  RunToEnd();
  EXPECT_EQ(Row("AttackParent"), std::to_string(before.HealingPoints + step));
}

// The back key while the card drains (or before it starts) runs the drain to
// its end first, so the level-up happens exactly once, and closes the popup;
// nothing happens later when its animation would have gone on.
TEST_F(CardUpgradeFlowTest, BackKeyDuringTheDrainLevelsUpExactlyOnce) {
  const std::string id = "warrior_2_common";
  struct Case {
    const char* what;
    float after;
  };
  for (const Case c : {Case{"before the drain starts", 0.0f}, Case{"while draining", 0.7f}}) {
    SCOPED_TRACE(c.what);
    Prepare(id, 1, 12, 5'000);
    OpenInfo(id);
    engine::Debug::Capture log;
    ASSERT_TRUE(Tap("InfoPopup/UpgradeButton"));
    ASSERT_NE(Popup(), nullptr);
    Seconds(c.after);
    engine::Input::PressKey(engine::Key::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::Key::Escape);
    Seconds(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(GameManager::GameManagerController::GetWarriorLevel(id), 2);
    EXPECT_EQ(gm().GetWarriorCards(id), 2);
    EXPECT_EQ(gm().CurrentCoins(), 5'000 - Price(id, 1));
    int upgrades = 0;
    for (const auto& line : log.lines()) upgrades += line.text == "Do upgrade";
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(TextAt(id + "/WarriorLevelText"), "Level 2");
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "WarriorsMenuFixture.h"
#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {

using Face = MainMenuUI::WarriorUpgradeCellController::Face;
using GameManager::WarriorTier;
using Ids = std::vector<std::string>;

class WarriorsMenuTest : public WarriorsMenuFixture {
 protected:
  void SetUp() override {
    WarriorsMenuFixture::SetUp();
    Launch();
  }
  // A warrior outside the deck becomes available with one card.
  void MakeAvailable(const std::string& id) {
    gm().UpdateWarriorCards(id, 1);
    ShowTab();
  }
  Ids StoredDeck(WarriorTier tier) {
    return Utilities::StoredSettingsForms::GetStringArray("PlayerDeck_" + GameManager::ToString(tier));
  }
  std::string ContainerOf(const std::string& id) {
    for (auto* cell : menu().collectionCells()) {
      if (cell->gameObject().name() == id && !cell->gameObject().destroyPending()) {
        return cell->transform().parent()->gameObject().name();
      }
    }
    return "none";
  }
};

// With a free Common slot, use appends the warrior at the end of its tier;
// the card flies in and the slot then shows it; the deck is saved full.
TEST_F(WarriorsMenuTest, UseFillsTheFreeSlotAtTheEndOfItsTier) {
  gm().PlayerDeck[WarriorTier::Common] = {"warrior_1_common", "warrior_3_common"};
  gm().SavePlayerDeck();
  MakeAvailable("warrior_4_common");
  ASSERT_FALSE(gm().IsDeckFull());
  EXPECT_EQ(Cell("EmptySlot_Common_2")->face(), Face::Empty);

  ASSERT_TRUE(Tap("warrior_4_common/ExpandClickArea"));
  ASSERT_TRUE(Tap("warrior_4_common/UseButton"));
  const Ids expected{"warrior_1_common", "warrior_3_common", "warrior_4_common"};
  EXPECT_EQ(Deck(WarriorTier::Common), expected);
  EXPECT_EQ(StoredDeck(WarriorTier::Common), expected);
  EXPECT_TRUE(gm().IsDeckFull());
  EXPECT_EQ(ContainerOf("warrior_4_common"), "PlayerDeckParent");
  EXPECT_EQ(Cell("warrior_4_common")->face(), Face::Empty);  // waiting for the flying card
  Settle();
  EXPECT_EQ(Cell("warrior_4_common")->face(), Face::Normal);
  EXPECT_EQ(Shown("FlyingCard"), nullptr);
}

// A full tier opens the replace view: only that tier's deck cards shake and
// take a tap, the candidate takes none; a swap puts the candidate in the old
// card's place and makes the old card the candidate, so swapping back restores
// the deck. A second tap while a swap flies is ignored, and the confirm shows
// the collection with the deck as left.
TEST_F(WarriorsMenuTest, ReplaceSwapsWithinTheTierAndSwappingBackRestoresTheDeck) {
  MakeAvailable("warrior_4_common");
  const Ids before = Deck(WarriorTier::Common);
  ASSERT_TRUE(Tap("warrior_4_common/ExpandClickArea"));
  ASSERT_TRUE(Tap("warrior_4_common/UseButton"));
  Seconds(0.2f);
  ASSERT_FALSE(menu().isCollectionShown());
  for (auto* cell : menu().replaceCells()) {
    const bool common = cell->tier() == WarriorTier::Common && cell->WarriorId() != "warrior_4_common";
    EXPECT_EQ(cell->allowReplace(), common) << cell->gameObject().name();
    EXPECT_EQ(cell->warriorImage->greyscale, cell->tier() != WarriorTier::Common) << cell->gameObject().name();
  }

  Tap("warrior_1_rare/ExpandClickArea");  // grey, not shaking: nothing happens
  Tap("ReplaceCardNewCardParent/warrior_4_common");
  Seconds(0.6f);
  EXPECT_EQ(Deck(WarriorTier::Common), before);
  EXPECT_EQ(Deck(WarriorTier::Rare), (Ids{"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"}));

  ASSERT_TRUE(Tap("ReplaceCardDeckParent/warrior_2_common/ExpandClickArea"));
  EXPECT_TRUE(Tap("ReplaceCardDeckParent/warrior_3_common/ExpandClickArea"));  // during the swap
  Settle();
  EXPECT_EQ(Deck(WarriorTier::Common), (Ids{"warrior_1_common", "warrior_4_common", "warrior_3_common"}));
  EXPECT_EQ(StoredDeck(WarriorTier::Common), Deck(WarriorTier::Common));
  ASSERT_NE(Cell("ReplaceCardNewCardParent/warrior_2_common"), nullptr);  // the new candidate

  ASSERT_TRUE(Tap("ReplaceCardDeckParent/warrior_4_common/ExpandClickArea"));
  Settle();
  EXPECT_EQ(Deck(WarriorTier::Common), before);

  ASSERT_TRUE(Tap("ReplaceOkButton"));
  Settle();
  EXPECT_TRUE(menu().isCollectionShown());
  EXPECT_EQ(ContainerOf("warrior_4_common"), "AvailableCardsParent");
  EXPECT_EQ(ContainerOf("warrior_2_common"), "PlayerDeckParent");
}

// Remove takes the warrior out of the first tier list holding it: the tier's
// last slot is empty with its tier's text, the deck is no longer full, and the
// card lands among the available ones.
TEST_F(WarriorsMenuTest, RemoveLeavesAnEmptySlotAtTheEndOfTheTier) {
  ASSERT_TRUE(gm().IsDeckFull());
  ASSERT_TRUE(Tap("warrior_1_epic/ExpandClickArea"));
  ASSERT_TRUE(Tap("warrior_1_epic/RemoveButton"));
  EXPECT_EQ(Deck(WarriorTier::Epic), Ids{"warrior_2_epic"});
  EXPECT_EQ(StoredDeck(WarriorTier::Epic), Ids{"warrior_2_epic"});
  EXPECT_FALSE(gm().IsDeckFull());
  ASSERT_NE(Cell("EmptySlot_Epic_1"), nullptr);
  EXPECT_EQ(TextAt("EmptySlot_Epic_1/EmptyCardMainText"), "Equip\nEpic\ncard here");
  EXPECT_EQ(Cell("PlayerDeckParent/warrior_2_epic")->face(), Face::Normal);
  Seconds(0.25f);
  EXPECT_EQ(Cell("AvailableCardsParent/warrior_1_epic")->face(), Face::Invisible);  // its card is flying there
  EXPECT_NE(Shown("AvailableCardsParent/warrior_1_epic/FlyingCard"), nullptr);
  Settle();
  EXPECT_EQ(Cell("AvailableCardsParent/warrior_1_epic")->face(), Face::Normal);
  auto* removed = Cell("AvailableCardsParent/warrior_1_epic");
  EXPECT_TRUE(removed->UseButtonParent->activeSelf());
  EXPECT_FALSE(removed->RemoveButtonParent->activeSelf());
}

// A locked card is grey, shows the padlock, offers neither use nor remove and
// does not expand; an empty slot ignores taps too.
TEST_F(WarriorsMenuTest, LockedCardsAndEmptySlotsDoNotExpand) {
  auto* locked = Cell("LockedCardsParent/warrior_5_epic");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->face(), Face::Locked);
  EXPECT_TRUE(locked->warriorImage->greyscale);
  EXPECT_FALSE(locked->UseButtonParent->activeSelf());
  EXPECT_FALSE(locked->RemoveButtonParent->activeSelf());
  Tap("warrior_5_epic");
  EXPECT_EQ(locked->face(), Face::Locked);
  EXPECT_FALSE(menu().DimMask->activeSelf());

  gm().PlayerDeck[WarriorTier::Rare].pop_back();
  ShowTab();
  auto* empty = Cell("EmptySlot_Rare_2");
  ASSERT_NE(empty, nullptr);
  Tap("EmptySlot_Rare_2");
  EXPECT_EQ(empty->face(), Face::Empty);
  EXPECT_FALSE(menu().DimMask->activeSelf());
}

// Expanding a card collapses the one expanded before and keeps the dim
// overlay, which lets the tap through to the other card; a tap on the
// expanded card puts it back. A fast drag of the list
// collapses an expanded card, a slow one does not.
TEST_F(WarriorsMenuTest, ExpandingIsExclusiveAndAFastScrollCollapses) {
  ASSERT_TRUE(Tap("warrior_1_common/ExpandClickArea"));
  EXPECT_EQ(Cell("warrior_1_common")->face(), Face::Expanded);
  ASSERT_TRUE(Tap("warrior_2_common/ExpandClickArea"));
  EXPECT_EQ(Cell("warrior_1_common")->face(), Face::Normal);
  EXPECT_EQ(Cell("warrior_2_common")->face(), Face::Expanded);
  EXPECT_TRUE(menu().DimMask->activeSelf());
  ASSERT_TRUE(Tap("warrior_2_common/warriorTierBackgroundExtImage"));
  EXPECT_EQ(Cell("warrior_2_common")->face(), Face::Normal);
  EXPECT_FALSE(menu().DimMask->activeSelf());

  struct Case {
    const char* what;
    float pixelsPerFrame;
    bool collapses;
  };
  for (const Case c : {Case{"slow", 0.5f, false}, Case{"fast", 40, true}}) {
    SCOPED_TRACE(c.what);
    menu().scrollView->SetVerticalNormalizedPosition(1);
    menu().scrollView->inertia = false;
    Frames(2);
    ASSERT_TRUE(Tap("warrior_1_common/ExpandClickArea"));
    const float startedAt = menu().scrollView->verticalNormalizedPosition();
    // A drag upwards over the dimmed cards.
    engine::Vector2 at{540, 1500};
    events().PointerDown(at);
    for (int i = 0; i < 40; ++i) {  // past the drag threshold first
      at.y -= i < 1 ? 30 : c.pixelsPerFrame;
      events().PointerMove(at);
      Frames(1);
    }
    events().PointerUp(at);
    Frames(1);
    EXPECT_LT(menu().scrollView->verticalNormalizedPosition(), startedAt);  // the list did scroll
    EXPECT_EQ(Cell("warrior_1_common")->face(), c.collapses ? Face::Normal : Face::Expanded);
    menu().ClearExpandedCards();
  }
}

}  // namespace

namespace {

// A card used while the deck lies scrolled out of sight: the list first
// scrolls back to the top, then the card flies into its slot.
TEST_F(WarriorsMenuTest, UsingACardOutOfSightOfTheDeckScrollsToTheTopFirst) {
  gm().PlayerDeck[WarriorTier::Rare].pop_back();
  gm().SavePlayerDeck();
  gm().UpdateWarriorCards("warrior_5_rare", 1);
  ShowTab();
  menu().scrollView->SetVerticalNormalizedPosition(0);
  Frames(2);
  ASSERT_TRUE(Tap("warrior_5_rare/ExpandClickArea"));
  ASSERT_TRUE(Tap("warrior_5_rare/UseButton"));
  Seconds(0.2f);
  EXPECT_GT(menu().scrollView->verticalNormalizedPosition(), 0.0f);  // on its way up
  EXPECT_EQ(Shown("FlyingCard"), nullptr);                           // no flight before the deck shows
  Settle();
  EXPECT_FLOAT_EQ(menu().scrollView->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(Cell("PlayerDeckParent/warrior_5_rare")->face(), Face::Normal);
  EXPECT_EQ(Deck(WarriorTier::Rare), (Ids{"warrior_1_rare", "warrior_2_rare", "warrior_5_rare"}));
}

// The back key closes the info popup and leaves the tab as it was.
TEST_F(WarriorsMenuTest, BackKeyClosesTheInfoPopup) {
  ASSERT_TRUE(Tap("warrior_3_common/ExpandClickArea"));
  ASSERT_TRUE(Tap("warrior_3_common/InfoButton"));
  ASSERT_TRUE(menu().InfoPopup->activeSelf());
  engine::Input::PressKey(engine::Key::Escape);
  Frames(1);
  engine::Input::ReleaseKey(engine::Key::Escape);
  EXPECT_FALSE(menu().InfoPopup->activeSelf());
  EXPECT_TRUE(menu().gameObject().activeInHierarchy());
  EXPECT_TRUE(menu().isCollectionShown());
}

// The back key leaves the replace view as its DONE button does: the deck as
// the swaps left it, the collection shown again, the tab still open. A swap
// made before the key stays; with a settings popup over the view the key
// closes that popup first.
TEST_F(WarriorsMenuTest, BackKeyLeavesTheReplaceViewAsDoneDoes) {
  const auto backKey = [&] {
    engine::Input::PressKey(engine::Key::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::Key::Escape);
    Frames(1);
  };
  MakeAvailable("warrior_4_common");
  const Ids before = Deck(WarriorTier::Common);
  for (const bool swapFirst : {false, true}) {
    SCOPED_TRACE(swapFirst ? "after a swap" : "without a swap");
    ASSERT_TRUE(Tap("warrior_4_common/ExpandClickArea"));
    ASSERT_TRUE(Tap("warrior_4_common/UseButton"));
    Seconds(0.2f);
    ASSERT_FALSE(menu().isCollectionShown());
    if (swapFirst) {
      ASSERT_TRUE(Tap("ReplaceCardDeckParent/warrior_2_common/ExpandClickArea"));
      Settle();
      ASSERT_EQ(Deck(WarriorTier::Common), (Ids{"warrior_1_common", "warrior_4_common", "warrior_3_common"}));
      // The settings popup opened over the view takes the first press.
      ASSERT_TRUE(Tap("SettingsButton"));
      Seconds(0.5f);
      ASSERT_TRUE(Shown("SettingsPopup"));
      backKey();
      Seconds(0.5f);
      EXPECT_EQ(Shown("SettingsPopup"), nullptr);
      EXPECT_FALSE(menu().isCollectionShown());
    }
    backKey();
    Settle();
    EXPECT_TRUE(menu().isCollectionShown());
    EXPECT_TRUE(menu().gameObject().activeInHierarchy());
    EXPECT_EQ(Deck(WarriorTier::Common),
              swapFirst ? (Ids{"warrior_1_common", "warrior_4_common", "warrior_3_common"}) : before);
    EXPECT_EQ(StoredDeck(WarriorTier::Common), Deck(WarriorTier::Common));
    EXPECT_EQ(ContainerOf("warrior_4_common"), swapFirst ? "PlayerDeckParent" : "AvailableCardsParent");
    // Back in the collection, a further press changes nothing on the tab.
    backKey();
    Settle();
    EXPECT_TRUE(menu().isCollectionShown());
    EXPECT_TRUE(menu().gameObject().activeInHierarchy());
    if (swapFirst) break;
  }
}

}  // namespace

namespace {

// The buttons of an expanded card in a section's last row stay clear of the
// next section's title: the deck's Epic row above "Available", the available
// cards above "Locked".
TEST_F(WarriorsMenuTest, AnExpandedCardsButtonsLeaveTheNextTitleInSight) {
  MakeAvailable("warrior_4_common");
  struct Case {
    const char* card;
    const char* lowestButton;
    const char* nextTitle;
  };
  for (const Case c : {Case{"PlayerDeckParent/warrior_1_epic", "InfoButton", "AvailableTitle"},
                       Case{"AvailableCardsParent/warrior_4_common", "InfoButton", "LockedTitle"}}) {
    SCOPED_TRACE(c.card);
    menu().ClearExpandedCards();
    menu().scrollView->SetVerticalNormalizedPosition(1);
    Frames(2);
    ASSERT_TRUE(Tap(std::string(c.card) + "/ExpandClickArea"));
    Seconds(0.5f);
    engine::GameObject* button = Shown(std::string(c.card) + "/" + c.lowestButton);
    engine::GameObject* title = Shown(c.nextTitle);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(title, nullptr);
    const engine::Rect b = engine::RectTransform::Of(*button)->worldRect();
    const engine::Rect ribbon = engine::RectTransform::Of(title->transform().Find("Ribbon")->gameObject())->worldRect();
    EXPECT_LE(b.y + b.h, ribbon.y);
  }
}

// A card expanded at the bottom edge of the list scrolls into sight with its
// buttons, stays expanded, and its buttons take taps.
TEST_F(WarriorsMenuTest, ExpandingACardAtTheBottomEdgeBringsItsButtonsIntoSight) {
  for (const char* id : {"warrior_4_common", "warrior_5_common", "warrior_4_rare", "warrior_5_rare", "warrior_3_epic"}) {
    gm().UpdateWarriorCards(id, 1);
  }
  ShowTab();
  const engine::Rect view = menu().scrollView->viewport()->worldRect();
  // Scrolled so that the card stands in sight at the viewport's bottom edge.
  for (float at = 1; at >= 0; at -= 0.01f) {
    menu().scrollView->SetVerticalNormalizedPosition(at);
    Frames(1);
    if (Centre(*Shown("warrior_3_epic")).y < view.y + view.h - 80) break;
  }
  Frames(2);
  ASSERT_GT(Centre(*Shown("warrior_3_epic")).y + 300, view.y + view.h);  // its buttons would be cut off

  ASSERT_TRUE(Tap("warrior_3_epic/ExpandClickArea"));
  Seconds(0.5f);
  EXPECT_EQ(Cell("warrior_3_epic")->face(), Face::Expanded);
  const engine::Rect info = engine::RectTransform::Of(*Shown("warrior_3_epic/InfoButton"))->worldRect();
  EXPECT_LE(info.y + info.h, view.y + view.h);
  EXPECT_TRUE(Tap("warrior_3_epic/UseButton"));
}

}  // namespace

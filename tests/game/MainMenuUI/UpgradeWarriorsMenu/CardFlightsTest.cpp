#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "WarriorsMenuFixture.h"
#include "engine/ui/ScrollView.h"

namespace {

using Face = MainMenuUI::WarriorUpgradeCellController::Face;
using GameManager::WarriorTier;

// The flights of cards between the deck and the collection when the player
// removes one card and uses another in quick succession.
class CardFlightsTest : public WarriorsMenuFixture {
 protected:
  void SetUp() override {
    WarriorsMenuFixture::SetUp();
    Launch();
  }
  // How often a card of the warrior set off, counting the frames until `seconds` have passed.
  void Watch(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      std::vector<std::string> flying;
      for (const auto& owned : scene_->objects()) {
        const engine::GameObject& o = *owned;
        if (o.name() != "FlyingCard" || o.destroyPending() || !o.activeInHierarchy()) continue;
        flying.push_back(o.transform().parent()->gameObject().name());
      }
      for (const std::string& id : flying) {
        if (std::find(flyingBefore_.begin(), flyingBefore_.end(), id) == flyingBefore_.end()) ++departures_[id];
      }
      flyingBefore_ = flying;
      Frames(1);
    }
  }
  int Departures(const std::string& id) { return departures_[id]; }

  std::vector<std::string> flyingBefore_;
  std::map<std::string, int> departures_;
};

// Remove, then use (or the reverse) within the time a flight takes: each card
// flies once, and both end up drawn in their new places.
TEST_F(CardFlightsTest, RemoveAndUseInQuickSuccessionFlyEachCardOnce) {
  struct Case {
    bool removeFirst;
    float gap;
  };
  const Case cases[] = {{true, 0.05f}, {true, 0.2f}, {true, 0.4f}, {true, 0.55f},
                        {false, 0.05f}, {false, 0.2f}, {false, 0.4f}, {false, 0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.removeFirst ? "remove, then use " : "use, then remove ") + std::to_string(c.gap));
    departures_.clear();
    flyingBefore_.clear();
    // Epic: warrior_2_epic in the deck with one free slot, warrior_1_epic and warrior_3_epic available.
    gm().PlayerDeck[WarriorTier::Epic] = c.removeFirst ? std::vector<std::string>{"warrior_1_epic", "warrior_2_epic"}
                                                       : std::vector<std::string>{"warrior_2_epic"};
    gm().SavePlayerDeck();
    gm().UpdateWarriorCards("warrior_3_epic", 1);
    ShowTab();
    menu().scrollView->SetVerticalNormalizedPosition(1);
    Frames(2);

    const std::string removed = c.removeFirst ? "warrior_1_epic" : "warrior_2_epic";
    const std::string used = "warrior_3_epic";
    auto remove = [&] {
      ASSERT_TRUE(Tap("PlayerDeckParent/" + removed + "/ExpandClickArea"));
      ASSERT_TRUE(Tap("PlayerDeckParent/" + removed + "/RemoveButton"));
    };
    auto use = [&] {
      ASSERT_TRUE(Tap("AvailableCardsParent/" + used + "/ExpandClickArea"));
      ASSERT_TRUE(Tap("AvailableCardsParent/" + used + "/UseButton"));
    };
    if (c.removeFirst) remove(); else use();
    Watch(c.gap);
    if (c.removeFirst) use(); else remove();
    Watch(1.5f);

    EXPECT_LE(Departures(removed), 1);
    EXPECT_LE(Departures(used), 1);
    ASSERT_NE(Cell("PlayerDeckParent/" + used), nullptr);
    EXPECT_EQ(Cell("PlayerDeckParent/" + used)->face(), Face::Normal);
    ASSERT_NE(Cell("AvailableCardsParent/" + removed), nullptr);
    EXPECT_EQ(Cell("AvailableCardsParent/" + removed)->face(), Face::Normal);
    EXPECT_EQ(Shown("FlyingCard"), nullptr);
  }
}

}  // namespace

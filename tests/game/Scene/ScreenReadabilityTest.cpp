#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameSceneFixture.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/Utilities/OddsTexts.h"
#include "engine/platform/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// At 540x960 the canvas is drawn at half size: a smaller label cannot be
// read, a smaller button cannot be hit with a finger.
constexpr float kSmallestText = 28;
constexpr float kSmallestTarget = 96;
// How far a button's caption keeps from the button's left and right edges (its face's rim).
constexpr float kCaptionMargin = 14;

std::string PathOf(engine::GameObject& object) {
  std::string path = object.name();
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

class ScreenReadability : public GameSceneFixture {};

// Every label and every button of every screen, popup and overlay the game
// builds, shown or not yet shown.
TEST_F(ScreenReadability, EveryLabelReadsAndEveryButtonTakesAFingerAtHalfSize) {
  PresetTutorialDone();
  Launch();
  int texts = 0;
  for (engine::Text* text : scene().FindObjectsOfType<engine::Text>(true)) {
    engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject());
    const float size = text->fontSize * (rect ? rect->worldScale().y : 1.0f);
    EXPECT_GE(size, kSmallestText) << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
    ++texts;
  }
  int buttons = 0;
  for (engine::Button* button : scene().FindObjectsOfType<engine::Button>(true)) {
    engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject());
    ASSERT_NE(rect, nullptr) << PathOf(button->gameObject());
    const engine::Rect r = rect->worldRect();
    EXPECT_GE(r.w, kSmallestTarget) << PathOf(button->gameObject());
    EXPECT_GE(r.h, kSmallestTarget) << PathOf(button->gameObject());
    ++buttons;
  }
  // The scan found the screens at all.
  EXPECT_GT(texts, 50);
  EXPECT_GT(buttons, 30);
}

// Every text fits its box at the UI font: the authored labels, and what the
// data puts on screen: each world's name and boss on the battle screen, each
// warrior's name, type, description and level-up gains in its info popup, and
// the odds popups of the summon and of each chest type. At the player's text
// sizes too: a text grows as far as its box allows, never past it.
class TextFit : public ScreenReadability {
 protected:
  void TearDown() override {
    engine::Text::SetSizeScale(1);
    ScreenReadability::TearDown();
  }
  void CheckEveryScreen(int textSizePercent) {
    auto renderer = engine::Renderer::Offscreen(540, 960);
    ASSERT_NE(engine::Renderer::current(), nullptr);
    PresetTutorialDone();
    engine::StoredSettings::instance().SetInt("TextSizePercent", textSizePercent);
    Launch();
    ASSERT_FLOAT_EQ(engine::Text::sizeScale(), textSizePercent / 100.0f) << "the stored size reaches the texts";
    int measured = 0;
    int grown = 0;
    auto checkAll = [&](const std::string& when) {
      for (engine::Text* text : scene().FindObjectsOfType<engine::Text>(true)) {
        engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject());
        if (text->text().empty() || !rect) continue;
        const engine::Vector2 need = text->PreferredSize();
        const engine::Rect box = rect->rect();
        if (need.x > 0) ++measured;
        if (text->ShownFontSize() >= text->fontSize * 1.2f) ++grown;
        EXPECT_GE(text->ShownFontSize(), text->fontSize) << when << ": " << PathOf(text->gameObject());
        EXPECT_LE(need.x, box.w + 1) << when << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
        EXPECT_LE(need.y, box.h + 1) << when << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
        // A shown text runs under no control beside it in the same group (a
        // dialog, a row): it lies wholly inside or wholly outside every such
        // button that is not its own.
        if (text->gameObject().activeInHierarchy()) {
          const engine::Rect t = rect->worldRect();
          for (engine::Button* button : scene().FindObjectsOfType<engine::Button>(false)) {
            bool own = false;
            for (engine::Transform* p = &text->transform(); p && !own; p = p->parent()) own = &p->gameObject() == &button->gameObject();
            if (own) continue;
            const engine::Transform* group = text->transform().parent();
            const engine::Transform* beside = button->transform().parent();
            if (!group || (beside != group && beside != group->parent())) continue;
            const engine::Rect b = engine::RectTransform::Of(button->gameObject())->worldRect();
            const bool inside = t.x >= b.x - 1 && t.y >= b.y - 1 && t.x + t.w <= b.x + b.w + 1 && t.y + t.h <= b.y + b.h + 1;
            const float overlapW = std::min(t.x + t.w, b.x + b.w) - std::max(t.x, b.x);
            const float overlapH = std::min(t.y + t.h, b.y + b.h) - std::max(t.y, b.y);
            // The text's own extent, not its whole box: a centred title only runs as wide as its words.
            const engine::Vector2 used = text->PreferredSize();
            const float usedX = text->alignment == engine::Alignment::MiddleLeft ? t.x : t.x + (t.w - std::min(t.w, used.x)) / 2;
            const float usedOverlapW = std::min(usedX + std::min(t.w, used.x), b.x + b.w) - std::max(usedX, b.x);
            if (!inside && overlapW > 1 && overlapH > 1 && usedOverlapW > 1) {
              ADD_FAILURE() << when << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\" runs under "
                            << PathOf(button->gameObject());
            }
          }
        }
        // A button's own caption keeps clear of the face's rim: its words end
        // a margin inside the button on either side.
        if (text->transform().parent()) {
          engine::GameObject& holder = text->transform().parent()->gameObject();
          if (holder.GetComponent<engine::Button>() && holder.GetComponent<engine::Image>()) {
            const engine::Rect b = engine::RectTransform::Of(holder)->worldRect();
            const engine::Rect t = rect->worldRect();
            const float used = std::min(t.w, text->PreferredSize().x);
            const float left = text->alignment == engine::Alignment::MiddleLeft ? t.x : t.x + (t.w - used) / 2;
            EXPECT_GE(left - b.x, kCaptionMargin) << when << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
            EXPECT_GE(b.x + b.w - (left + used), kCaptionMargin)
                << when << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
          }
        }
        // Wrapping breaks at spaces only where every word fits the width; a
        // longer word (a number, say) would be cut in two.
        if (!text->wrap) continue;
        std::istringstream words(text->text());
        for (std::string word; words >> word;) {
          EXPECT_LE(renderer->MeasureText(word, text->Style(1, 1)).x, box.w + 1)
              << when << ": " << PathOf(text->gameObject()) << " cuts \"" << word << "\"";
        }
      }
    };
    checkAll("at the start");
    ASSERT_GT(measured, 50) << "the texts were measured at all";
    if (textSizePercent > 100) EXPECT_GT(grown, 20) << "the larger size shows on the screens";

    auto* battleMenu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
    ASSERT_NE(battleMenu, nullptr);
    for (int w = 1; w < gm().TotalWorlds(); ++w) gm().UnlockWorld(w);
    for (int world = 0; world < gm().TotalWorlds(); ++world) {
      if (world > 0) battleMenu->ChangeWorld(1);
      Frames(1);
      ASSERT_EQ(gm().CurrentWorld(), world);
      checkAll("world " + std::to_string(world));
    }
    auto* warriorsMenu = scene().FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
    ASSERT_NE(warriorsMenu, nullptr);
    for (const std::string& id : gm().WarriorIds()) {
      // Cards enough for the level-up, so the "+N" gains show too.
      gm().UpdateWarriorCards(id, 1000);
      warriorsMenu->ShowWarriorCardInfo(id, nullptr);
      checkAll(id);
    }
    // The odds, with every world unlocked (the most warriors a card can be of).
    for (MainMenuUI::OddsPopup* popup : scene().FindObjectsOfType<MainMenuUI::OddsPopup>(true)) {
      const GameManager::SummonOdds summon = gm().GetSummonOdds("");
      auto name = [this](const std::string& id) { return gm().GetWarriorName(id); };
      popup->Show(Utilities::OddsTexts::SummonTitle(), Utilities::OddsTexts::SummonLines(summon, name), summon);
      checkAll("summon odds");
      for (GameManager::ChestType type : GameManager::kAllChestTypes) {
        const GameManager::ChestOdds chest = gm().GetChestOdds(type);
        for (bool running : {false, true}) {
          popup->Show(Utilities::OddsTexts::ChestTitle(chest), Utilities::OddsTexts::ChestLines(chest, running, name),
                      chest);
          checkAll(ToString(type) + " chest odds");
        }
      }
      popup->Close();
    }
  }
};

TEST_F(TextFit, EveryTextFitsItsBox) { CheckEveryScreen(100); }
TEST_F(TextFit, EveryTextFitsItsBoxAt125Percent) { CheckEveryScreen(125); }
TEST_F(TextFit, EveryTextFitsItsBoxAt150Percent) { CheckEveryScreen(150); }

}  // namespace

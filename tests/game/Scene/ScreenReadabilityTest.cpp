#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// At 540x960 the canvas is drawn at half size: a smaller label cannot be
// read, a smaller button cannot be hit with a finger.
constexpr float kSmallestText = 28;
constexpr float kSmallestTarget = 96;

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

}  // namespace

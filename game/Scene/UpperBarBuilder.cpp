/*
 * Builds the strip across the top of the main menu: a background, two currency pills and the
 * settings button. The amount labels start at "0" and are handed to the UpperBarMainMenuController
 * on the bar, while a tap on the button goes to the battle menu controller passed in.
 */
#include "Scene/UpperBarBuilder.h"

#include <string>

#include "Scene/MainMenuParts.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/UpperBarMainMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// One currency: the pill, its icon overlapping the left end, and the amount.
engine::Text* CurrencyPill(GameObject& bar, const char* name, Rect rect, const char* icon, const char* textName) {
  // For a width of 400 the frame starts at 40, under the 124-wide icon, and the amount spans 136
  // to 360, clear of both the icon and the right end.
  GameObject& group = UIFactory::CreateRect(&bar, name, rect)->gameObject();
  Decoration(&group, "Frame", {40, 7, rect.w - 40, 110}, UiSprite("CurrencyPill"));
  Decoration(&group, "Icon", {0, 0, 124, 124}, UiSprite(icon));
  return Label(&group, textName, {136, 7, rect.w - 176, 110}, "0", 56, kParchment, true);
}
}  // namespace

void BuildMainMenuUpperBar(GameObject& menuRoot, MainMenuUI::BattleMenuController& battleMenu) {
  GameObject& bar = UIFactory::CreateRect(&menuRoot, "UpperBar", {0, 0, 1080, 200})->gameObject();
  Decoration(&bar, "Background", {0, 0, 1080, 200}, UiSprite("TopBar"));
  auto* controller = bar.AddComponent<MainMenuUI::UpperBarMainMenuController>();
  controller->currentCoinsText = CurrencyPill(bar, "CoinsBar", {30, 28, 400, 124}, "CoinIcon", "currentCoinsText");
  controller->CurrentGemsText = CurrencyPill(bar, "GemsBar", {470, 28, 400, 124}, "GemIcon", "CurrentGemsText");

  engine::Button* settings = PressableButton(&bar, "SettingsButton", {930, 30, 120, 120}, "Menu/SettingsButton",
                                             "Menu/SettingsButton", "Menu/SettingsButton");
  // The same sprite is passed three times, so swapping sprites would show no change on a press;
  // the tint gives the feedback.
  settings->transition = engine::Selectable::Transition::ColorTint;
  const engine::Handle<MainMenuUI::BattleMenuController> handle(&battleMenu);
  // The handle is resolved at each tap, so a tap does nothing once the battle menu controller is
  // gone.
  settings->onClick.Subscribe([handle] {
    if (auto* m = handle.get()) m->SetSettingsPopup(true);
  });
}

}  // namespace Scene

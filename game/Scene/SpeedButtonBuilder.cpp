#include "Scene/SpeedButtonBuilder.h"

#include "Scene/BattleHudBuilder.Parts.h"
#include "Scripts/InGameUI/SpeedButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
// Under the pause button, at the bar's right edge, clear of the currency pills.
constexpr engine::Rect kGameSpeed{944, 176, 116, 116};
constexpr float kLabelSize = 50;
}  // namespace

void BuildSpeedButton(engine::GameObject& holder, GameManager::GameManagerController& manager) {
  using namespace BattleHud;
  InGameUI::SpeedButtonController::LoadChoice();

  engine::GameObject& group = engine::UIFactory::CreateRect(&holder, "GameSpeed", kGameSpeed)->gameObject();
  auto* speed = group.AddComponent<InGameUI::SpeedButtonController>();
  speed->gameManager = &manager;

  engine::Button* button = engine::UIFactory::CreateButton(&group, "SpeedButton", {0, 0, kGameSpeed.w, kGameSpeed.h},
                                                           "", UiSprite("Hud/SpeedButton"));
  speed->SpeedButton = &button->gameObject();
  speed->SpeedText = Label(&button->gameObject(), "SpeedText", {kCaptionInset, 0, kGameSpeed.w - 2 * kCaptionInset, kGameSpeed.h * 0.92f},
                           InGameUI::SpeedButtonController::ChosenSpeed() == 2 ? "×2" : "×1", kLabelSize, kGold, true);
  speed->SpeedText->wrap = false;
  button->onClick.Subscribe([speed] { speed->SpeedButtonClicked(); });

  // Beside the pause button in the HUD's order, so the pause popup and the
  // end popup, built after both, dim it and take the taps meant for it.
  if (engine::Transform* pause = holder.transform().FindDeep("PauseButton");
      pause && pause->parent() == &holder.transform()) {
    group.transform().SetSiblingIndex(pause->GetSiblingIndex() + 1);
  }
}

}  // namespace Scene

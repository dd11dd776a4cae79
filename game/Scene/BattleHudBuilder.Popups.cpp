// The two popups of the battle HUD: pause, and the end of the battle.
#include <functional>
#include <string>

#include "Scene/AudioBuilder.h"
#include "Scene/BattleHudBuilder.Parts.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/PauseMenuPopUpController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene::BattleHud {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// Tall enough that the switches sit below the frame's title band and the
// lowest button inside its border.
constexpr Rect kPauseDialog{90, 480, 900, 960};
// Like the other two dialogs, centred on the 1080 by 1920 canvas: 90 + 450 = 540 and 660 + 300 =
// 960. A change of height needs y moved by half as much.
constexpr Rect kSurrenderDialog{90, 660, 900, 600};
constexpr Rect kGameOverDialog{90, 440, 900, 1040};
// As large as the settings popup's switches: a finger's width at half size.
constexpr Rect kSwitch{0, 0, 200, 100};
constexpr float kKnobSize = 88;
// (100 - 88) / 2 = 6, the gap that centres the knob in the switch's height.
constexpr float kKnobInset = (kSwitch.h - kKnobSize) / 2;
// The chest picture's idle wobble while it shuffles.
constexpr float kChestWobbleSeconds = 0.5f;

// Makes the framed box with its title. The title band scales with the height and sets where
// content may begin: at 960 high it ends near 235, at 600 near 147 and at 1040 near 255. Pass
// titleOut when the title must change later; it receives the label.
GameObject& Dialog(GameObject& sheet, Rect rect, const std::string& title, engine::Text** titleOut = nullptr) {
  GameObject& dialog = UIFactory::CreateRect(&sheet, "Dialog", rect)->gameObject();
  Decoration(&dialog, "Frame", {0, 0, rect.w, rect.h}, UiSprite("DialogFrame"));
  // Centred on the frame's header band, which grows with the dialog.
  engine::Text* label = Label(&dialog, "Title", {40, rect.h * 0.055f, rect.w - 80, rect.h * 0.19f}, title, 64, kParchment, true);
  if (titleOut) *titleOut = label;
  return dialog;
}

// A switch with its caption at the dialog's left.
engine::Animator* SettingsSwitch(GameObject& parent, const char* name, Rect at, const std::string& caption,
                                 std::function<void()> onTap) {
  // The caption takes its row and height from the switch's rect but keeps its own fixed span, 110
  // to 530.
  Label(&parent, (std::string(name) + "Label").c_str(), {110, at.y, 420, at.h}, caption, 52, kParchment, true,
        engine::Alignment::MiddleLeft);
  return UiParts::SlidingSwitch(parent, name, at, kKnobSize, kKnobInset, std::move(onTap));
}

}  // namespace

// The controller sits on the sheet, and the callbacks below capture it as a raw pointer. That
// holds because their controls are descendants of the same sheet.
InGameUI::PauseMenuPopUpController* BuildPauseMenuPopUp(GameObject& holder) {
  GameObject& sheet = PopupSheet(holder, "PauseMenuPopUpHolder");
  GameObject& dialog = Dialog(sheet, kPauseDialog, "PAUSED");
  auto* popup = sheet.AddComponent<InGameUI::PauseMenuPopUpController>();

  // 900 - 110 - 200 = 590, which mirrors the captions' left margin of 110.
  const float switchX = kPauseDialog.w - 110 - kSwitch.w;
  popup->SettingsSoundAnimator = SettingsSwitch(dialog, "SoundSwitch", {switchX, 280, kSwitch.w, kSwitch.h}, "Sound",
                                                [popup] { popup->ToggleSound(); });
  popup->SettingsMusicAnimator = SettingsSwitch(dialog, "MusicSwitch", {switchX, 410, kSwitch.w, kSwitch.h}, "Music",
                                                [popup] { popup->ToggleMusic(); });

  // Centres the 420 wide buttons: (900 - 420) / 2 = 240.
  const float buttonX = (kPauseDialog.w - 420) / 2;
  engine::Button* resume = WideButton(&dialog, "ResumeButton", {buttonX, 560, 420, 140}, "RESUME", "Hud/ButtonGreen");
  resume->onClick.Subscribe([popup] { popup->ResumeButtonClicked(); });
  ClickSound(*resume, "PopupClose");
  // This button only opens the question. SurrenderButtonClicked is wired to the confirm button
  // alone.
  WideButton(&dialog, "SurrenderButton", {buttonX, 720, 420, 140}, "SURRENDER", "Hud/ButtonRed")
      ->onClick.Subscribe([popup] { popup->AskToSurrender(); });

  // Giving a battle up loses it: asked first, over the pause popup.
  GameObject& confirm = PopupSheet(sheet, "SurrenderConfirmPopup");
  GameObject& ask = Dialog(confirm, kSurrenderDialog, "SURRENDER?");
  Label(&ask, "Message", {80, 170, kSurrenderDialog.w - 160, 180}, "Give up this battle? It counts as lost.", 48,
        kParchment, true);
  // Two buttons of 390 with 30 between them and 45 at each side: 45 + 390 + 30 + 390 + 45 = 900.
  WideButton(&ask, "KeepFightingButton", {45, 390, 390, 140}, "FIGHT ON", "Hud/ButtonGreen")
      ->onClick.Subscribe([popup] { popup->KeepFighting(); });
  WideButton(&ask, "ConfirmSurrenderButton", {465, 390, 390, 140}, "SURRENDER", "Hud/ButtonRed")
      ->onClick.Subscribe([popup] { popup->SurrenderButtonClicked(); });
  popup->SurrenderConfirm = &confirm;
  // Switched off separately from the sheet, or the question would appear as soon as the pause
  // popup is shown.
  confirm.SetActive(false);

  sheet.SetActive(false);
  return popup;
}

// Builds the result dialog and fills the controller's fields with its parts. The controller has to
// exist first, since Dialog writes the title label straight into its TitleText. The chest group,
// the full-slots message and the no-summons message share one rect, so showing two of them would
// draw one over the other; none is switched off here.
GameManager::GameOverPopUpController* BuildGameOverPopUp(GameObject& holder) {
  GameObject& sheet = PopupSheet(holder, "GameOverPopUp");
  auto* popup = sheet.AddComponent<GameManager::GameOverPopUpController>();
  GameObject& dialog = Dialog(sheet, kGameOverDialog, "VICTORY!", &popup->TitleText);
  // Larger than the 64 that Dialog gives every title.
  popup->TitleText->fontSize = 80;
  // Both colours are only stored here; the title itself is still parchment when this function
  // returns.
  popup->VictoryColor = kGold;
  popup->DefeatColor = kDefeatRed;
  const float w = kGameOverDialog.w;

  // The battle's earnings, side by side.
  Decoration(&dialog, "CoinIcon", {130, 265, 100, 100}, UiSprite("Coin"));
  popup->gameplayCoinsText =
      Label(&dialog, "gameplayCoinsText", {240, 265, 220, 100}, "0", 56, kGold, true, engine::Alignment::MiddleLeft);
  Decoration(&dialog, "GemIcon", {490, 265, 100, 100}, UiSprite("Gem"));
  popup->GemsText =
      Label(&dialog, "GemsText", {600, 265, 220, 100}, "0", 56, kParchment, true, engine::Alignment::MiddleLeft);
  // Keeps a long amount on one line; each text has 220 of width beside its icon.
  popup->gameplayCoinsText->wrap = false;
  popup->GemsText->wrap = false;

  // The chest: shuffling pictures, then the revealed chest.
  GameObject& chestGroup = UIFactory::CreateRect(&dialog, "ChestShowParent", {0, 380, w, 380})->gameObject();
  Label(&chestGroup, "NewChestLabel", {40, 0, w - 80, 70}, "A new chest!", 48, kGold, true);
  // Centred at x = 340 and used for both chest pictures, so the revealed one takes exactly the
  // place of the shuffling one. It ends at 290, just above the odds text at 292.
  const Rect chestRect{(w - 220) / 2, 70, 220, 220};
  engine::Image* shuffling = Decoration(&chestGroup, "RewardChestImage", chestRect,
                                        engine::Sprite::Load("Sprites/Chests/Common_Chest_Closed"));
  shuffling->preserveAspect = true;
  GameObject& shufflingObject = shuffling->gameObject();
  auto* wobble = shufflingObject.AddComponent<engine::Animator>();
  // The scale rises and falls evenly within one pass: 1 at t = 0, 1.03 at 0.25, 1.06 at 0.5 and 1
  // again at t = 1. Start and end match, so the loop has no jump.
  wobble->AddState("Wobble", kChestWobbleSeconds, true, [&shufflingObject](float t) {
    const float s = 1 + 0.06f * (t < 0.5f ? t * 2 : (1 - t) * 2);
    shufflingObject.transform().SetLocalScale({s, s, 1});
  });
  popup->RewardChestImage = shuffling;
  // Built without a sprite, as the chest to reveal is not known yet.
  engine::Image* revealed = Decoration(&chestGroup, "RewardChestFinalImage", chestRect, nullptr);
  revealed->preserveAspect = true;
  popup->RewardChestFinalImage = revealed;
  // Over the revealed chest's top right corner, shown with it.
  popup->RewardChestTierMarkText = TierMarkBadge(&revealed->gameObject(), "TierMark", {chestRect.w - 72, 0, 88, 44});
  // The order fixes the indices: 0 is Common, 1 Rare, 2 Epic. Code that picks a sprite by index
  // depends on it, so add new types at the end.
  for (const char* type : {"Common", "Rare", "Epic"}) {
    popup->ChestSprites.push_back(engine::Sprite::Load(std::string("Sprites/Chests/") + type + "_Chest_Closed"));
  }
  popup->ChestOddsText = Label(&chestGroup, "ChestOddsText", {40, 292, w - 80, 88}, "", 32, kParchment, false);
  popup->ChestShowParent = &chestGroup;

  GameObject& noChest = UIFactory::CreateRect(&dialog, "NoChestParent", {0, 380, w, 380})->gameObject();
  Label(&noChest, "NoChestText", {80, 80, w - 160, 220}, "Every chest slot is full.\nOpen a chest to make room!", 48,
        kEmber, true);
  popup->NoChestParent = &noChest;

  GameObject& noSummons = UIFactory::CreateRect(&dialog, "NoWarriorsSummoned", {0, 380, w, 380})->gameObject();
  // The label's pointer is kept, unlike that of the full-slots message, so this text can be
  // replaced after building.
  popup->NoChestReasonText = Label(&noSummons, "NoWarriorsSummonedText", {80, 80, w - 160, 220},
                                   GameManager::GameOverPopUpController::kNoSummonsText, 48, kMuted, true);
  popup->NoWarriorsSummoned = &noSummons;

  engine::Button* collect =
      WideButton(&dialog, "CollectButton", {(w - 420) / 2, 810, 420, 120}, "COLLECT", "Hud/ButtonGreen");
  collect->onClick.Subscribe([popup] { popup->CollectCoinsClicked(); });
  // The field takes the whole object rather than the Button component, so the button can be shown
  // or hidden through it.
  popup->CollectButton = &collect->gameObject();

  sheet.SetActive(false);
  return popup;
}

}  // namespace Scene::BattleHud

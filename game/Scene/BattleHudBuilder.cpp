#include "Scene/BattleHudBuilder.h"

#include <algorithm>
#include <string>

#include "Scene/AudioBuilder.h"
#include "Scene/BattleHudBuilder.Parts.h"
#include "Scene/OddsPopupBuilder.h"
#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/BattleKeys.h"
#include "Scripts/Gameplay/DeactivateSelfObject.h"
#include "Scripts/InGameUI/CoinsInGameBarController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/InGameUI/PauseMenuPopUpController.h"
#include "Scripts/InGameUI/SummonOddsButton.h"
#include "Scripts/InGameUI/UpperBarInGameController.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using namespace BattleHud;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// Layout of the portrait canvas, top to bottom: the upper bar, the
// battlefield seen through the HUD (y 200 to 1500), and the deck panel.
constexpr Rect kUpperBar{0, 0, 1080, 200};
constexpr Rect kPauseButton{940, 36, 120, 120};
// Over the middle of the lane: below the boss at its stop point, above the tower.
constexpr Rect kWaveBanner{140, 700, 800, 180};
// Over the lane just above the tower, clear of the slots it speaks of.
constexpr Rect kHireFailPopup{90, 960, 900, 150};
constexpr Rect kDeckPanel{0, 1500, 1080, 420};
// The five deck slots fill the panel's left part, each a card with its sell
// and merge buttons under it; the summon button stands at the right, under
// the right thumb, with the automatic-summon hint below it.
constexpr Rect kDeckSlotsRow{24, 1516, 782, 380};
constexpr Rect kSummonButton{822, 1516, 234, 290};
constexpr Rect kAutoSummonHint{822, 1810, 234, 92};
// The summon odds' "?", just above the summon button's top right corner,
// over the field's edge where no unit stands.
constexpr float kSummonOddsX = 960;
constexpr float kSummonOddsY = 1392;
// Inside the summon buttons: the card that shuffles, and the price under it.
constexpr Rect kCard{40, 22, 154, 180};
constexpr Rect kPrice{0, 206, 234, 58};

// How long the announcements stay up (seconds of game time).
constexpr float kWaveAnnouncementSeconds = 2.2f;
constexpr float kHireFailPopupSeconds = 2.5f;
constexpr float kFailedEffectSeconds = 0.6f;
// How far a wave banner pops in from.
constexpr float kWavePopScale = 1.3f;

void SetScale(GameObject& object, float s) { object.transform().SetLocalScale({s, s, 1}); }

// One currency of the upper bar: the pill, its icon over the left end, the amount.
engine::Text* CurrencyBar(GameObject* bar, std::string name, Rect rect, const std::string& icon, std::string textName,
                          engine::Color color) {
  GameObject& group = UIFactory::CreateRect(bar, std::move(name), rect)->gameObject();
  Decoration(&group, "Frame", {40, 6, rect.w - 40, 98}, UiSprite("CurrencyPill"));
  Decoration(&group, "Icon", {0, 0, 110, 110}, UiSprite(icon));
  engine::Text* amount = Label(&group, std::move(textName), {114, 6, rect.w - 130, 98}, "0", 46, color, true);
  amount->wrap = false;
  return amount;
}

void BuildUpperBar(GameObject& holder, InGameUI::InGameMenuController& hud) {
  GameObject& bar = UIFactory::CreateRect(&holder, "UpperBarInGame", kUpperBar)->gameObject();
  Decoration(&bar, "Background", {0, 0, kUpperBar.w, kUpperBar.h}, UiSprite("TopBar"));
  auto* upper = bar.AddComponent<InGameUI::UpperBarInGameController>();
  upper->currentCoinsText = CurrencyBar(&bar, "CoinsInGameBar", {16, 40, 300, 110}, "Coin", "currentCoinsText", kGold);
  upper->CurrentGemsText = CurrencyBar(&bar, "GemsInGameBar", {326, 40, 270, 110}, "Gem", "CurrentGemsText", kParchment);
  hud.CurrentFood_Text = CurrencyBar(&bar, "FoodInGameBar", {606, 40, 310, 110}, "FoodIcon", "CurrentFood_Text", kParchment);

  GameObject& coinsBar = bar.transform().Find("CoinsInGameBar")->gameObject();
  coinsBar.AddComponent<InGameUI::CoinsInGameBarController>()->targetUIElement =
      &coinsBar.transform().Find("Icon")->gameObject().transform();
}

// The banner that announces each wave: pops in, stays, fades out.
void BuildWaveAnnouncement(GameObject& holder, InGameUI::InGameMenuController& hud) {
  GameObject& banner = UIFactory::CreateRect(&holder, "WaveAnnouncement", kWaveBanner)->gameObject();
  auto* group = banner.AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Decoration(&banner, "Frame", {0, 0, kWaveBanner.w, kWaveBanner.h}, UiSprite("Banner"));
  hud.waveText = Label(&banner, "waveText", {110, 14, 580, 136}, "Wave 1", 72, kParchment, true);

  auto* animator = banner.AddComponent<engine::Animator>();
  animator->AddState("Announce", kWaveAnnouncementSeconds, false, [group, &banner](float t) {
    // With reduced motion the banner fades in over 0.3 s and does not pop.
    const bool still = Utilities::AccessibilitySettings::ReducedMotion();
    const float inPart = still ? Utilities::AccessibilitySettings::kMinReducedMotionFade / kWaveAnnouncementSeconds : 0.12f;
    const float in = std::min(1.0f, t / inPart);
    const float out = t > 0.8f ? (1 - t) / 0.2f : 1.0f;
    group->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
    SetScale(banner, still ? 1.0f : kWavePopScale - (kWavePopScale - 1) * in);
  });
  hud.waveTextAnimator = animator;
  banner.SetActive(false);
}

// The message over the deck slots when a summon found no free slot; it hides itself.
void BuildHireFailPopup(GameObject& holder, InGameUI::InGameMenuController& hud) {
  GameObject& popup = UIFactory::CreateRect(&holder, "SellWarriorToHirePopup", kHireFailPopup)->gameObject();
  auto* group = popup.AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Decoration(&popup, "Frame", {0, 0, kHireFailPopup.w, kHireFailPopup.h}, UiSprite("PanelFrame"));
  hud.NoHireWarriorText =
      Label(&popup, "NoHireWarriorText", {40, 20, kHireFailPopup.w - 80, kHireFailPopup.h - 40}, "", 46, kEmber, true);
  popup.AddComponent<Gameplay::DeactivateSelfObject>();
  auto* animator = popup.AddComponent<engine::Animator>();
  animator->AddState("Show", kHireFailPopupSeconds, false, [group](float t) {
    group->alpha = std::clamp(std::min(t / 0.08f, (1 - t) / 0.15f), 0.0f, 1.0f);
  });
  animator->AddEvent("Show", kHireFailPopupSeconds * 0.98f, "deactivateMe");
  hud.SellWarriorToHirePopup = &popup;
  popup.SetActive(false);
}

// The solid board under the battlefield that holds the slots and the summon button.
void BuildDeckPanel(GameObject& holder) {
  engine::Image* panel = Decoration(&holder, "DeckPanel", kDeckPanel, UiSprite("Hud/DeckPanel"));
  // It takes the touches that miss its controls, so none reaches the field behind.
  panel->raycastTarget = true;
}

// The card window of a summon button, showing the unknown warrior until a summon shuffles it
// and then, for a moment, the drawn one.
engine::Image* SummonCard(GameObject& button, const char* imageName) {
  Decoration(&button, "CardFrame", kCard, UiSprite("Hud/CardFrame"));
  engine::Image* card = Decoration(&button, imageName, {kCard.x + 14, kCard.y + 14, kCard.w - 28, kCard.h - 34},
                                   engine::Sprite::Load("Sprites/WarriorSprites/unknown_warrior"));
  card->preserveAspect = true;
  // The drawn warrior's tier mark over the card's top left corner, shown with the result only.
  TierMarkBadge(&card->gameObject(), "TierMark", {-8, -8, 76, 40})->transform().parent()->gameObject().SetActive(false);
  return card;
}

void BuildSummonButtons(GameObject& holder, InGameUI::InGameMenuController& hud) {
  hud.HireWarriorButtonSpriteActive = UiSprite("Hud/SummonButton_Active");
  hud.HireWarriorButtonSpritePressedActive = UiSprite("Hud/SummonButton_PressedActive");
  hud.HireWarriorButtonSpriteInactive = UiSprite("Hud/SummonButton_Inactive");
  hud.HireWarriorButtonSpritePressedInactive = UiSprite("Hud/SummonButton_PressedInactive");

  engine::Button* summon =
      UIFactory::CreateButton(&holder, "SummonButton", kSummonButton, "", hud.HireWarriorButtonSpriteActive);
  summon->transition = engine::Selectable::Transition::None;  // the pressed face shows the press
  GameObject& summonObject = summon->gameObject();
  hud.SummonButton = &summonObject;
  hud.HireWarriorButtonImage = summonObject.GetComponent<engine::Image>();
  hud.HireWarriorButtonImage->stateTint = engine::Color::white();  // no tint left from building it hidden
  // First child: the pressed face, shown by the button's animation while held.
  hud.HireWarriorButtonImagePressed = Decoration(&summonObject, "HireWarriorButtonImagePressed",
                                                 {0, 0, kSummonButton.w, kSummonButton.h},
                                                 hud.HireWarriorButtonSpritePressedActive);
  hud.HireWarriorButtonImagePressed->gameObject().SetActive(false);
  hud.HireWarriorSlotImage = SummonCard(summonObject, "HireWarriorSlotImage");
  Decoration(&summonObject, "FoodIcon", {kPrice.x + 52, kPrice.y + 4, 50, 50}, UiSprite("FoodIcon"));
  hud.HireWarriorFoodCost_Text = Label(&summonObject, "HireWarriorFoodCost_Text", {kPrice.x + 106, kPrice.y, 110, kPrice.h},
                                       "", 46, kParchment, true, engine::Alignment::MiddleLeft);
  hud.HireWarriorFoodCost_Text->wrap = false;

  engine::GameObject* pressedFace = &hud.HireWarriorButtonImagePressed->gameObject();
  auto* animator = summonObject.AddComponent<engine::Animator>();
  animator->AddBool("Pressed");
  animator->AddState("Normal", 1.0f, true, [pressedFace](float) { pressedFace->SetActive(false); });
  animator->AddState("Pressed", 1.0f, true, [pressedFace](float) { pressedFace->SetActive(true); });
  animator->AddTransition("Normal", "Pressed", "Pressed", true);
  animator->AddTransition("Pressed", "Normal", "Pressed", false);

  // One short tick per picture of the summon shuffle.
  hud.ShuffleAudio = summonObject.AddComponent<Audio::PlayAudioClip>();
  hud.ShuffleAudio->SelectedAudioClip = "SummonShuffle";
  hud.ShuffleAudio->PreloadClip = true;

  InGameUI::InGameMenuController* controller = &hud;
  summon->onClick.Subscribe([controller] { controller->SummonButtonTapped(); });
  summon->onPointerDown.Subscribe([controller](const engine::PointerEvent& e) { controller->OnSummonPointerDown(e); });
  summon->onPointerUp.Subscribe([controller](const engine::PointerEvent& e) { controller->OnSummonPointerUp(e); });

  // The automatic twin: a tap stops automatic summoning.
  engine::Button* automatic =
      UIFactory::CreateButton(&holder, "AutoSummonButton", kSummonButton, "", UiSprite("Hud/AutoSummonButton"));
  GameObject& autoObject = automatic->gameObject();
  hud.AutoSummonButton = &autoObject;
  hud.AutoSummonHireWarriorSlotImage = SummonCard(autoObject, "AutoSummonHireWarriorSlotImage");
  Label(&autoObject, "AutoLabel", kPrice, "AUTO", 46, kParchment, true);
  automatic->onClick.Subscribe([controller] { controller->SetAutoSummonState(false); });
  autoObject.SetActive(false);

  // The hint under the buttons, shown only where automatic summoning is allowed.
  GameObject& hint = UIFactory::CreateRect(&holder, "AutoSummonHint", kAutoSummonHint)->gameObject();
  Decoration(&hint, "Frame", {0, 0, kAutoSummonHint.w, kAutoSummonHint.h}, UiSprite("Hud/HintPill"));
  hud.AutoSummonText = Label(&hint, "AutoSummonText", {12, 4, kAutoSummonHint.w - 24, kAutoSummonHint.h - 14},
                             InGameUI::InGameMenuController::AUTO_SUMMON, 30, kGold, true);
  hint.SetActive(false);
}

// A red cross over the summon card when a summon found no room; it hides itself.
GameObject* BuildHireFailedEffect(GameObject& holder) {
  const Rect at{kSummonButton.x + kCard.x, kSummonButton.y + kCard.y, kCard.w, kCard.h};
  engine::Image* cross = Decoration(&holder, "HireWarriorFailedEffect", at, UiSprite("Hud/FailedCross"));
  cross->preserveAspect = true;
  GameObject& effect = cross->gameObject();
  effect.AddComponent<Gameplay::DeactivateSelfObject>();
  auto* animator = effect.AddComponent<engine::Animator>();
  animator->AddState("Flash", kFailedEffectSeconds, false,
                     [&effect](float t) { SetScale(effect, 1.25f - 0.25f * std::min(1.0f, t * 4)); });
  animator->AddEvent("Flash", kFailedEffectSeconds * 0.95f, "deactivateMe");
  effect.SetActive(false);
  return &effect;
}

}  // namespace

void BuildBattleHud(GameObject& holder, GameManager::GameManagerController& manager) {
  auto* hud = holder.AddComponent<InGameUI::InGameMenuController>();
  holder.AddComponent<InGameUI::BattleKeys>()->hud = hud;

  BuildUpperBar(holder, *hud);
  BuildWaveAnnouncement(holder, *hud);
  BuildDeckPanel(holder);
  UIFactory::CreateRect(&holder, "DeckSlotsRow", kDeckSlotsRow);
  BuildHireFailPopup(holder, *hud);
  BuildSummonButtons(holder, *hud);
  hud->HireWarriorFailedEffect = BuildHireFailedEffect(holder);
  manager.HireWarriorFailedEffect = hud->HireWarriorFailedEffect;

  // The summon's "?", under the popups.
  engine::Button* question = OddsQuestionButton(holder, "SummonOddsButton", kSummonOddsX, kSummonOddsY);
  auto* odds = question->gameObject().AddComponent<InGameUI::SummonOddsButton>();
  odds->hud = hud;
  question->onClick.Subscribe([odds] { odds->ShowOdds(); });

  engine::Button* pause = UIFactory::CreateButton(&holder, "PauseButton", kPauseButton, "", UiSprite("Hud/PauseButton"));
  pause->onClick.Subscribe([hud] { hud->PauseButtonClicked(); });
  ClickSound(*pause, "PopupOpen");

  InGameUI::PauseMenuPopUpController* pausePopup = BuildPauseMenuPopUp(holder);
  hud->PauseMenuPopUpHolder = &pausePopup->gameObject();
  odds->pausePopup = hud->PauseMenuPopUpHolder;

  manager.gameOverPopUpControllerInst = BuildGameOverPopUp(holder);

  // The summon's odds popup, built last so that it lies over the whole HUD;
  // the battle waits while the odds are read.
  const engine::Handle<InGameUI::SummonOddsButton> oddsHandle(odds);
  odds->popup = BuildOddsPopup(holder, "SummonOddsPopup", [oddsHandle] {
    if (auto* o = oddsHandle.get()) o->CloseOdds();
  });
}

}  // namespace Scene

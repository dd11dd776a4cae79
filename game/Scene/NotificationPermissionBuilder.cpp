#include "Scene/NotificationPermissionBuilder.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using engine::Color;
using engine::Rect;
using engine::UIFactory;

// Above the tutorial layer (50), though it waits for the tutorial to end.
constexpr int kCanvasOrder = 60;
// Over the stage of the battle screen, clear of its world arrows, battle button and chests.
constexpr Rect kCard{110, 470, 860, 470};
constexpr float kButtonWidth = 330, kButtonHeight = 130;
const Color kParchment = Color::FromHex("#F6E7C8");

engine::SpritePtr Ui(const char* name) { return engine::Sprite::Load(std::string("Sprites/UI/") + name); }

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The question waits for a quiet moment: the tutorial over, no battle on the
// screen (nor fading out of it), and the battle tab shown with nothing opened
// over it, so the card never hides what the player is about to tap.
bool ScreenIsFree() {
  if (!Tutorial::TutorialController::IsTutorialDone()) return false;
  const GameManager::GameManagerController* gm = GameManager::GameManagerController::instance;
  if (!gm || !gm->isDataLoaded || gm->hasBattleStarted || Shown(gm->InGameMenuHolder)) return false;
  const MainMenuUI::BattleMenuController* menu = gm->scene().FindObjectOfType<MainMenuUI::BattleMenuController>();
  if (!menu || menu->isUnlockAnimationPlaying()) return false;
  for (const engine::GameObject* popup : {menu->StartChestPopup, menu->RunningChestSlotPopup, menu->OpenChestNotEnoughGemsPopup,
                                          menu->DeckMustBeFullHolder, menu->SettingsPopup, menu->resetConfirmPopup}) {
    if (Shown(popup)) return false;
  }
  const MainMenuUI::ChestOpenRewardPopup* reward = menu->openRewardPopup();
  return !(reward && Shown(&reward->gameObject()));
}
}  // namespace

void BuildNotificationPermissionDialog(engine::Scene& scene) {
  engine::Canvas* layer = UIFactory::CreateCanvas(scene, "NotificationPermissionLayer", kCanvasOrder);
  auto* dialog = layer->gameObject().AddComponent<Notifications::NotificationPermissionDialog>();
  dialog->mayAsk = ScreenIsFree;

  engine::Image* frame = UIFactory::CreateImage(&layer->gameObject(), "NotificationPermissionDialog", kCard, Ui("DialogFrame"));
  // Only its two buttons take taps: a tap beside them still reaches the screen below.
  frame->raycastTarget = false;
  engine::GameObject& card = frame->gameObject();
  dialog->DialogPanel = &card;
  card.AddComponent<MainMenuUI::Popup>();
  UIFactory::CreateImage(&card, "ChestIcon", {kCard.w / 2 - 70, 40, 140, 140},
                         engine::Sprite::Load("Sprites/Chests/Rare_Chest_Closed"))
      ->raycastTarget = false;
  engine::Text* question = UIFactory::CreateText(&card, "NotificationQuestionText", {50, 180, kCard.w - 100, 120},
                                                 "Notify you when a chest is ready?", 50, kParchment);
  question->bold = true;

  const float y = kCard.h - kButtonHeight - 36;
  engine::Button* yes = UIFactory::CreateButton(&card, "NotifyYesButton", {kCard.w / 2 - kButtonWidth - 20, y, kButtonWidth, kButtonHeight},
                                                "YES", Ui("Hud/ButtonGreen"));
  yes->onClick.Subscribe([dialog] { dialog->Allow(); });
  engine::Button* no = UIFactory::CreateButton(&card, "NotifyNoButton", {kCard.w / 2 + 20, y, kButtonWidth, kButtonHeight},
                                               "NOT NOW", Ui("Hud/ButtonRed"));
  no->onClick.Subscribe([dialog] { dialog->Refuse(); });
  card.SetActive(false);
}

}  // namespace Scene

#include "Scene/NotificationPermissionBuilder.h"

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "Scene/UiParts.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/BrowserNotifier.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using engine::Rect;
using engine::UIFactory;

constexpr const char* kName = "NotificationPermissionDialog";
// Above the tutorial layer (50), though it waits for the tutorial to end.
constexpr int kCanvasOrder = 60;
// Over the stage of the battle screen, clear of its world arrows, battle button and chests.
constexpr Rect kCard{110, 470, 860, 470};
// In a browser page the card is taller by the note on what the browser can do.
constexpr float kPageNoteHeight = 80;
constexpr float kButtonWidth = 330, kButtonHeight = 130;

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The question waits for a quiet moment: the tutorial over, no battle on the
// screen (nor fading out of it), and the battle tab shown, still, with no
// popup open over it and none waiting for its turn.
bool ScreenIsFree() {
  if (!Tutorial::TutorialController::IsTutorialDone()) return false;
  const GameManager::GameManagerController* gm = GameManager::GameManagerController::instance;
  if (!gm || !gm->isDataLoaded || gm->hasBattleStarted || Shown(gm->InGameMenuHolder)) return false;
  const MainMenuUI::BattleMenuController* menu = gm->scene().FindObjectOfType<MainMenuUI::BattleMenuController>();
  if (!menu || menu->isUnlockAnimationPlaying()) return false;
  if (const auto* tabs = SimpleMainMenu::MainMenuSimpleController::instance; tabs && tabs->isMenuFading) return false;
  if (MainMenuUI::Popup::AnyOpen()) return false;
  return !MainMenuUI::PopupQueue::instance || MainMenuUI::PopupQueue::instance->Waiting().empty();
}
}  // namespace

void BuildNotificationPermissionDialog(engine::Scene& scene) {
  engine::Canvas* layer = UIFactory::CreateCanvas(scene, "NotificationPermissionLayer", kCanvasOrder);
  auto* dialog = layer->gameObject().AddComponent<Notifications::NotificationPermissionDialog>();
  dialog->mayAsk = ScreenIsFree;
  dialog->openWhenFree = [](std::function<void()> open) {
    MainMenuUI::PopupQueue::OpenWhenFree(kName, std::move(open));
  };

  // A popup like the others: the dim sheet takes every tap beside the card.
  engine::GameObject& sheet = UiParts::PopupSheet(layer->gameObject(), kName);
  dialog->DialogPanel = &sheet;
  // The back key is "not now".
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = [dialog] { dialog->Refuse(); };
  // In a page, what the browser can do is said with the question.
  const bool inPage = engine::BrowserNotifier::InPage();
  const Rect cardRect{kCard.x, kCard.y, kCard.w, kCard.h + (inPage ? kPageNoteHeight : 0)};
  engine::GameObject& card =
      UIFactory::CreateImage(&sheet, "NotificationCard", cardRect, UiParts::UiSprite("DialogFrame"))->gameObject();
  UiParts::Decoration(&card, "ChestIcon", {kCard.w / 2 - 70, 40, 140, 140},
                      engine::Sprite::Load("Sprites/Chests/Rare_Chest_Closed"));
  UiParts::Label(&card, "NotificationQuestionText", {50, 180, kCard.w - 100, 120}, "Notify you when a chest is ready?",
                 50, UiParts::kParchment, true);
  if (inPage) {
    UiParts::Label(&card, "NotificationPageNote", {50, 300, kCard.w - 100, kPageNoteHeight},
                   Notifications::NotificationPermissionDialog::kPageNote, 28, UiParts::kParchment, true);
  }

  const float y = cardRect.h - kButtonHeight - 36;
  engine::Button* yes = UiParts::WideButton(
      &card, "NotifyYesButton", {kCard.w / 2 - kButtonWidth - 20, y, kButtonWidth, kButtonHeight}, "YES", "Hud/ButtonGreen");
  yes->onClick.Subscribe([dialog] { dialog->Allow(); });
  engine::Button* no = UiParts::WideButton(&card, "NotifyNoButton", {kCard.w / 2 + 20, y, kButtonWidth, kButtonHeight},
                                           "NOT NOW", "Hud/ButtonRed");
  no->onClick.Subscribe([dialog] { dialog->Refuse(); });
  sheet.SetActive(false);
}

}  // namespace Scene

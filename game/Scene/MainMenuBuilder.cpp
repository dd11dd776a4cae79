/*
 * Assembles the main menu under its holder by calling the builders of its screens, bars and
 * popups, and builds the separate panel for failed game data. BuildMainMenu passes the battle menu
 * controller from the battle screen on to the upper bar, popups and notices, and the tab
 * controller to the tab bar. The call order is therefore both the drawing order and the order in
 * which later parts find earlier ones.
 */
#include "Scene/MainMenuBuilder.h"

#include <string>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "Scene/BattleScreenBuilder.h"
#include "Scene/ChestOpenPopupTemplate.h"
#include "Scene/DataErrorView.h"
#include "Scene/MainMenuParts.h"
#include "Scene/SettingsPopupBuilder.h"
#include "Scene/StartChestPopupBuilder.h"
#include "Scene/TabBarBuilder.h"
#include "Scene/UpperBarBuilder.h"
#include "Scene/WarriorsMenuBuilder.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::Alignment;
using engine::Color;
using engine::GameObject;
using engine::UIFactory;
}  // namespace

// Drawn in this order: backdrop, the two tab screens, upper bar, tab bar,
// the popups and notices, and the cross-fade's touch blocker over all.
void BuildMainMenu(GameObject& holder) {
  GameObject& root = UIFactory::CreateStretched(&holder, "MainMenu")->gameObject();
  Decoration(&root, "Backdrop", {0, 0, 1080, 1920}, UiSprite("MenuBackground"));
  auto* tabs = root.AddComponent<SimpleMainMenu::MainMenuSimpleController>();
  root.AddComponent<MainMenuUI::PopupQueue>();

  GameObject& battleTab = UIFactory::CreateStretched(&root, "BattleMenu")->gameObject();
  battleTab.AddComponent<engine::CanvasGroup>();
  // Comes first among the screens because the upper bar, the popups and the notices below all need
  // this controller.
  MainMenuUI::BattleMenuController* battleMenu = BuildBattleScreen(battleTab);
  battleMenu->chestOpenRewardPopupTemplate = ChestOpenPopupTemplate();
  if (engine::DeveloperMode::enabled()) BuildDeveloperButtons(battleTab, *battleMenu);

  GameObject& warriorsTab = BuildWarriorsTabScreen(root);
  BuildWarriorsMenu(warriorsTab);
  BuildMainMenuUpperBar(root, *battleMenu);
  BuildTabBar(root, *tabs, battleTab, warriorsTab);

  GameObject& popups = UIFactory::CreateStretched(&root, "MenuPopups")->gameObject();
  BuildStartChestPopup(popups, *battleMenu);
  BuildSettingsPopup(popups, *battleMenu);
  // Found by name, so the tab bar must already be built. If the button is missing, the notices get
  // null in its place.
  engine::Transform* deckTab = root.transform().FindDeep("UpgradeSectionButton");
  BuildMenuNotices(popups, *battleMenu, deckTab ? &deckTab->gameObject() : nullptr);

  // Created last so it lies over the whole menu, and left off so touches pass until the tab
  // controller turns it on.
  engine::Image* blocker = UIFactory::CreateBlocker(&root, "blockTouchPanel");
  blocker->gameObject().SetActive(false);
  tabs->blockTouchPanel = &blocker->gameObject();
}

// Call it after the other children of the canvas are built, or they would draw over the sheet.
void BuildDataErrorPanel(GameObject& canvas) {
  // A dim sheet over everything: it also swallows every touch meant for the menu.
  engine::Image* sheet = UIFactory::CreatePanel(&canvas, "DataErrorPanel", {0, 0, 1080, 1920}, Color{0, 0, 0, 0.78f});
  GameObject& panel = sheet->gameObject();
  GameObject& dialog = UIFactory::CreateRect(&panel, "Dialog", {90, 640, 900, 560})->gameObject();
  Decoration(&dialog, "Frame", {0, 0, 900, 560}, UiSprite("DialogFrame"));
  Label(&dialog, "Title", {40, 30, 820, 110}, "Game data could not be loaded", 44, kParchment, true);
  engine::Text* message =
      Label(&dialog, "DataErrorText", {70, 170, 760, 340}, "", 36, kParchment, false, Alignment::UpperLeft);
  panel.SetActive(false);

  // Sits on the canvas, not on the panel, so the view stays active while the panel it shows is
  // hidden.
  auto* view = canvas.AddComponent<DataErrorView>();
  view->DataErrorPanel = &panel;
  view->DataErrorText = message;
}

}  // namespace Scene

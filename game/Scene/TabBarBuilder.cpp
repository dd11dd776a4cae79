/*
 * Builds the bottom bar with its two tab buttons and the empty, hidden root of the warriors
 * screen. Each button carries two complete looks as child objects and passes its taps to its own
 * button controller. The finished buttons are paired with their screens in the tab controller's
 * list, so both screens must exist before the bar is built.
 */
#include "Scene/TabBarBuilder.h"

#include <string>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleButtonController.h"
#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "Scene/MainMenuParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

constexpr float kBarY = 1680;
// Two tabs fill the 1080 width with equal gaps: 24 to 528, then 552 to 1056, leaving 24 on the
// right.
constexpr float kTabW = 504;
constexpr float kTabH = 220;

// One tab button: the lit look stands taller, the dimmed one sits lower and greyer.
SimpleMainMenu::MainMenuSimpleButtonController* TabButton(GameObject& bar, const char* name, float x,
                                                          const char* icon, const char* caption) {
  engine::Button* button = UIFactory::CreateButton(&bar, name, {x, 14, kTabW, kTabH}, "");
  // The button's own image turns invisible but stays as the tap area; the visible faces belong to
  // the two child objects.
  button->gameObject().GetComponent<engine::Image>()->color = engine::Color::clear();
  button->transition = engine::Selectable::Transition::None;
  GameObject& object = button->gameObject();
  auto* tab = object.AddComponent<SimpleMainMenu::MainMenuSimpleButtonController>();

  // Both looks are left active here. The button controller receives them as activeObject and
  // inactiveObject, and one of them has to be hidden before the bar looks right.
  GameObject& active = UIFactory::CreateStretched(&object, "activeObject")->gameObject();
  Decoration(&active, "Face", {0, 0, kTabW, kTabH}, MenuSprite("TabActive"));
  Decoration(&active, "Icon", {kTabW / 2 - 60, 18, 120, 120}, MenuSprite(icon));
  Label(&active, "Label", {0, 136, kTabW, 64}, caption, 48, kParchment, true);

  GameObject& inactive = UIFactory::CreateStretched(&object, "inactiveObject")->gameObject();
  Decoration(&inactive, "Face", {0, 0, kTabW, kTabH}, MenuSprite("TabInactive"));
  engine::Image* dimIcon = Decoration(&inactive, "Icon", {kTabW / 2 - 50, 50, 100, 100}, MenuSprite(icon));
  dimIcon->color = engine::Color{0.62f, 0.58f, 0.68f, 1};
  Label(&inactive, "Label", {0, 146, kTabW, 54}, caption, 40, kMuted, true);

  AddPressLook(button, "", "", "", 8);
  tab->activeObject = &active;
  tab->inactiveObject = &inactive;
  // A tap reaches the controller through a handle, so it does nothing if that component has been
  // destroyed.
  const engine::Handle<SimpleMainMenu::MainMenuSimpleButtonController> handle(tab);
  button->onClick.Subscribe([handle] {
    if (auto* t = handle.get()) t->Clicked();
  });
  return tab;
}
}  // namespace

GameObject& BuildWarriorsTabScreen(GameObject& menuRoot) {
  GameObject& screen = UIFactory::CreateStretched(&menuRoot, "UpgradeWarriorsMenu")->gameObject();
  screen.AddComponent<engine::CanvasGroup>();
  // Hidden while still empty, so content added later does not appear before the tab is chosen.
  screen.SetActive(false);
  return screen;
}

void BuildTabBar(GameObject& menuRoot, SimpleMainMenu::MainMenuSimpleController& tabs, GameObject& battleTab,
                 GameObject& warriorsTab) {
  GameObject& bar = UIFactory::CreateRect(&menuRoot, "TabBar", {0, kBarY, 1080, 240})->gameObject();
  // The bar's background takes the taps between the two buttons.
  UIFactory::CreateImage(&bar, "Background", {0, 0, 1080, 240}, MenuSprite("TabBar"));
  SimpleMainMenu::MainMenuSimpleButtonController* battle =
      TabButton(bar, "MainMenuSwitchButton", 24, "TabBattleIcon", "Battle");
  SimpleMainMenu::MainMenuSimpleButtonController* warriors =
      TabButton(bar, "UpgradeSectionButton", 552, "TabWarriorsIcon", "Warriors");

  // Replaces the whole list. The order sets the tab indexes, battle 0 and warriors 1, and the flag
  // marks the tab shown at start.
  tabs.menuAndButtonPairList = {{&battleTab, battle, true}, {&warriorsTab, warriors, false}};
}

}  // namespace Scene

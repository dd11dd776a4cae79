/*
 * Writes what the main menu shows at the moment of the call into an ordered JSON object, under
 * four keys. AddTo looks the battle menu up once and hands the same pointer, which may be null, to
 * the three helpers that need it; the tab and the popups come from static instances instead. Every
 * helper copes with a missing object by itself, so the four keys are written even when there is no
 * game manager yet.
 */
#include "Scene/MainMenuStateDump.h"

#include <string>
#include <vector>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Scene {

namespace {
using Json = nlohmann::ordered_json;
using MainMenuUI::BattleMenuController;

// A missing text object gives JSON null, which a reader can tell apart from a text that exists but
// is empty and gives "".
Json TextOf(const engine::Text* text) { return text ? Json(text->text()) : Json(nullptr); }

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

BattleMenuController* FindBattleMenu() {
  GameManager::GameManagerController* gm = GameManager::GameManagerController::instance;
  if (!gm) return nullptr;
  return gm->scene().FindObjectOfType<BattleMenuController>(true);
}

// The tab's name is its content object's name, as the builder gave it.
Json Screen() {
  const SimpleMainMenu::MainMenuSimpleController* tabs = SimpleMainMenu::MainMenuSimpleController::instance;
  Json screen;
  Json tab = nullptr;
  if (tabs) {
    const int index = tabs->ActiveMenuIndex();
    // A negative index leaves the tab null. The test has to come before the cast: -1 as size_t
    // would be a huge position in the list.
    if (index >= 0) {
      const engine::GameObject* content = tabs->menuAndButtonPairList[static_cast<size_t>(index)].menuObject;
      tab = content ? Json(content->name()) : Json(nullptr);
    }
  }
  screen["tab"] = tab;
  screen["fading"] = tabs ? tabs->isMenuFading : false;
  // Every popup and notice showing, menu and battle alike, in the order they opened: the top one last.
  Json popups = Json::array();
  for (const MainMenuUI::Popup* popup : MainMenuUI::Popup::Open()) popups.push_back(popup->Name());
  screen["popups"] = std::move(popups);
  // The popups asked for while another one was open, the next first.
  Json waiting = Json::array();
  if (const MainMenuUI::PopupQueue* queue = MainMenuUI::PopupQueue::instance) {
    for (const std::string& name : queue->Waiting()) waiting.push_back(name);
  }
  screen["waitingPopups"] = std::move(waiting);
  return screen;
}

Json BattleScreen(const BattleMenuController* menu) {
  const GameManager::GameManagerController* gm = GameManager::GameManagerController::instance;
  // Until the data is loaded the whole part is null, not an object of nulls, so a reader must test
  // for null before it looks up a key.
  if (!menu || !gm || !gm->isDataLoaded) return nullptr;
  const int world = gm->CurrentWorld();
  // The pointer test before interactable() makes an absent arrow button read as false, the same as
  // a disabled one.
  return {{"world", world},
          {"locked", !gm->IsWorldUnlocked(world)},
          {"bossName", TextOf(menu->WorldBossNameText)},
          {"difficultyText", TextOf(menu->DifficultyText)},
          {"previousInteractable", menu->PreviousWorldButton && menu->PreviousWorldButton->interactable()},
          {"nextInteractable", menu->NextWorldButton && menu->NextWorldButton->interactable()},
          {"unlocking", menu->isUnlockAnimationPlaying()}};
}

Json ChestViews(const BattleMenuController* menu) {
  Json views = Json::array();
  if (!menu) return views;
  for (const MainMenuUI::ChestController* view : menu->chestViews()) {
    const std::string look = view->Look();
    Json timer = nullptr;
    Json price = nullptr;
    // The look decides which texts count: "idle" has a timer, "running" has a timer and a price,
    // and with another look both stay null, so text left in labels of a different look is not
    // reported.
    if (look == "idle") timer = TextOf(view->IdleChestTimerText);
    if (look == "running") {
      timer = TextOf(view->RunningChestTimerText);
      price = TextOf(view->RunningGemText);
    }
    views.push_back({{"slot", view->SlotIndex()}, {"look", look}, {"timerText", timer}, {"priceText", price}});
  }
  return views;
}

Json ChestPopup(const BattleMenuController* menu) {
  const MainMenuUI::ChestOpenRewardPopup* popup = menu ? menu->openRewardPopup() : nullptr;
  if (!popup || !Shown(&popup->gameObject())) {
    // A hidden popup keeps the same five keys as a shown one, so readers need no separate case for
    // it.
    return {{"shown", false}, {"prizeIndex", nullptr}, {"prizeKind", nullptr},
            {"remainingText", nullptr}, {"summaryCells", nullptr}};
  }
  const int index = popup->prizeIndex();
  const int count = static_cast<int>(popup->rewards().size());
  Json kind = nullptr;
  // The index may step past the last prize. With 3 rewards, 0 to 2 are prizes, 3 is the summary,
  // and -1 leaves the kind null. Testing the upper bound first also keeps the lookup below inside
  // the list.
  if (index >= count) {
    kind = "summary";
  } else if (index >= 0) {
    kind = popup->rewards()[static_cast<size_t>(index)].first == "coins" ? "coins" : "cards";
  }
  return {{"shown", true}, {"prizeIndex", index}, {"prizeKind", kind},
          {"remainingText", TextOf(popup->CardsCountText)}, {"summaryCells", popup->summaryCellCount()}};
}
}  // namespace

void MainMenuStateDump::AddTo(nlohmann::ordered_json& state) {
  const BattleMenuController* menu = FindBattleMenu();
  state["screen"] = Screen();
  state["battleScreen"] = BattleScreen(menu);
  state["chestViews"] = ChestViews(menu);
  state["chestPopup"] = ChestPopup(menu);
}

}  // namespace Scene

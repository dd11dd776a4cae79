/*
 * Turns what the warriors tab currently shows into ordered JSON for the automation state. Collect
 * finds the controller in the current scene, walks its collection cells once to fill the deck, the
 * card list and the expanded card, then adds the replace cells and the two popups. The helpers
 * above it each translate one piece, with JSON null standing for something that isn't shown. Popup
 * sections keep their keys while hidden, so a reader can rely on them being present.
 */
#include "Scene/WarriorsMenuStateDump.h"

#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace Scene {

namespace {

using Json = nlohmann::ordered_json;
using MainMenuUI::CardUpgradePopup;
using MainMenuUI::UpgradeWarriorsMenuController;
using Cell = MainMenuUI::WarriorUpgradeCellController;

// The switch has no default, so a compiler that checks enum switches can point out a face added
// later. The final return is reached only by a value outside the enum.
const char* FaceName(Cell::Face face) {
  switch (face) {
    case Cell::Face::Normal: return "normal";
    case Cell::Face::Locked: return "locked";
    case Cell::Face::Expanded: return "expanded";
    case Cell::Face::Empty: return "empty";
    case Cell::Face::Invisible: return "invisible";
  }
  return "normal";
}

const char* StepName(CardUpgradePopup::Step step) {
  switch (step) {
    case CardUpgradePopup::Step::Shown: return "shown";
    case CardUpgradePopup::Step::Draining: return "draining";
    case CardUpgradePopup::Step::Drained: return "drained";
    case CardUpgradePopup::Step::LevelShown: return "levelShown";
    case CardUpgradePopup::Step::Counting: return "counting";
  }
  return "shown";
}

// Changes only a leading ASCII capital, so "AttackSpeed" becomes "attackSpeed"; an empty string
// comes back as it is.
std::string LowerFirst(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

// A missing text object gives null, while one that exists but is blank gives an empty string.
Json TextOf(const engine::Text* text) { return text ? Json(text->text()) : Json(nullptr); }

// A stat text shows while its row does.
Json RowValue(const engine::Text* text) {
  // Only the parent's own active flag is checked, not its ancestors'. That is enough here because
  // InfoPopupState asks for rows only while the popup is active in the hierarchy.
  const engine::Transform* row = text ? text->transform().parent() : nullptr;
  if (!row || !row->gameObject().activeSelf()) return nullptr;
  return text->text();
}

// The next-level value is tested on its own object, since it can be hidden while the row with the
// present value still shows.
Json NextValue(const engine::Text* text) {
  if (!text || !text->gameObject().activeSelf()) return nullptr;
  return text->text();
}

// Only the direct parent counts, so a card hanging anywhere else, even deeper inside one of these
// containers, is reported as "other".
std::string ContainerOf(const UpgradeWarriorsMenuController& menu, const Cell& cell) {
  const engine::Transform* parent = cell.transform().parent();
  const engine::GameObject* p = parent ? &parent->gameObject() : nullptr;
  if (p == menu.PlayerDeckParent) return "deck";
  if (p == menu.AvailableCardsParent) return "available";
  if (p == menu.LockedCardsParent) return "locked";
  if (p == menu.ReplaceCardDeckParent) return "replaceDeck";
  if (p == menu.ReplaceCardNewCardParent) return "replaceCandidate";
  return "other";
}

Json CellEntry(const UpgradeWarriorsMenuController& menu, const Cell& cell) {
  Json entry;
  entry["id"] = cell.WarriorId() ? Json(*cell.WarriorId()) : Json(nullptr);
  entry["name"] = cell.gameObject().name();
  entry["face"] = FaceName(cell.face());
  entry["container"] = ContainerOf(menu, cell);
  // The "shaking" key exists only in replace mode, so a reader must treat a missing key
  // differently from false.
  if (cell.replaceMode()) entry["shaking"] = cell.allowReplace();
  return entry;
}

Json InfoPopupState(const UpgradeWarriorsMenuController& menu) {
  const bool shown = menu.InfoPopup && menu.InfoPopup->activeInHierarchy();
  Json info;
  info["shown"] = shown;
  if (!shown) {
    // While the popup is hidden, "rows" is itself null, not an object full of nulls.
    for (const char* key : {"id", "name", "level", "cards", "price", "notice", "rows"}) info[key] = nullptr;
    return info;
  }
  info["id"] = menu.infoWarriorId();
  info["name"] = TextOf(menu.NameText);
  info["level"] = TextOf(menu.LevelText);
  info["cards"] = TextOf(menu.CardsCountText);
  info["price"] = TextOf(menu.UpgradeCoinsText);
  info["notice"] = menu.isNoticeShown();
  Json rows;
  rows["attackTitle"] = TextOf(menu.AttackTitleText);
  rows["attack"] = RowValue(menu.AttackText);
  rows["attackNext"] = NextValue(menu.AttackNextText);
  rows["health"] = RowValue(menu.HealthText);
  rows["healthNext"] = NextValue(menu.HealthNextText);
  rows["speed"] = RowValue(menu.SpeedText);
  rows["range"] = RowValue(menu.RangeText);
  rows["attackSpeed"] = RowValue(menu.AttackSpeedText);
  rows["area"] = RowValue(menu.AreaDamageText);
  info["rows"] = std::move(rows);
  return info;
}

Json UpgradePopupState(const UpgradeWarriorsMenuController& menu) {
  const CardUpgradePopup* popup = menu.upgradePopup();
  Json state;
  // A popup already marked for destruction counts as gone, although its object can still be
  // reached. The null test has to come first, as the second half dereferences the pointer.
  state["shown"] = popup != nullptr && !popup->gameObject().destroyPending();
  if (!state["shown"].get<bool>()) {
    for (const char* key : {"id", "step", "level", "cardsText", "closeShown"}) state[key] = nullptr;
    return state;
  }
  state["id"] = popup->warriorId();
  state["step"] = StepName(popup->step());
  state["level"] = TextOf(popup->CardLevelText);
  state["cardsText"] = TextOf(popup->CardLevelStatusText);
  state["closeShown"] = popup->CloseControl && popup->CloseControl->activeSelf();
  return state;
}

}  // namespace

Json WarriorsMenuStateDump::Collect() {
  engine::Scene* scene = engine::Scene::current();
  UpgradeWarriorsMenuController* menu =
      scene ? scene->FindObjectOfType<UpgradeWarriorsMenuController>(true) : nullptr;
  if (!menu) return nullptr;

  Json state;
  state["shown"] = menu->gameObject().activeInHierarchy();
  state["view"] = menu->isCollectionShown() ? "collection" : "replace";

  Json deck = Json::object();
  // Every tier gets its array up front, so a tier without cells appears as [] and the tiers keep
  // the order of kAllTiers.
  for (GameManager::WarriorTier tier : GameManager::kAllTiers) deck[LowerFirst(GameManager::ToString(tier))] = Json::array();
  Json cells = Json::array();
  Json expanded = nullptr;
  for (const Cell* cell : menu->collectionCells()) {
    // Cells waiting to be destroyed are skipped, otherwise a rebuilt list could show old and new
    // cards side by side.
    if (cell->gameObject().destroyPending()) continue;
    Json entry = CellEntry(*menu, *cell);
    if (entry["container"] == "deck") {
      // An empty slot, and a slot whose card is still flying in, show as null.
      const bool showsCard = cell->face() != Cell::Face::Empty && cell->face() != Cell::Face::Invisible;
      // Slots keep their places in cell order: a tier with one card followed by an empty slot
      // becomes [id, null].
      deck[LowerFirst(GameManager::ToString(cell->tier()))].push_back(showsCard ? entry["id"] : Json(nullptr));
    }
    // This has to read the entry before the next line moves it into the list. If several cells
    // were expanded, the last one would be reported.
    if (cell->face() == Cell::Face::Expanded) expanded = entry["id"];
    cells.push_back(std::move(entry));
  }
  state["deck"] = std::move(deck);
  state["cells"] = std::move(cells);
  state["expanded"] = expanded;

  // The key is written in both views; in the collection view the array simply stays empty.
  Json replace = Json::array();
  if (!menu->isCollectionShown()) {
    for (const Cell* cell : menu->replaceCells()) {
      if (!cell->gameObject().destroyPending() && cell->gameObject().activeInHierarchy()) {
        replace.push_back(CellEntry(*menu, *cell));
      }
    }
  }
  state["replaceCells"] = std::move(replace);
  state["infoPopup"] = InfoPopupState(*menu);
  state["upgradePopup"] = UpgradePopupState(*menu);
  return state;
}

}  // namespace Scene

/*
 * Turns the odds now on screen into plain numbers under the "odds" key. AddTo starts with both
 * parts null, then fills them from the shown odds popups and from the end-of-battle popup. The Of
 * overloads build the JSON, and the type of the odds picks the overload. With no game manager the
 * key is still written, holding two nulls.
 */
#include "Scene/OddsStateDump.h"

#include <string>
#include <variant>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scene {

namespace {
using Json = nlohmann::ordered_json;
using namespace GameManager;

// An array of key and amount pairs, not an object keyed by name, keeps the rewards' order and any
// repeated key.
Json Rewards(const RewardList& items) {
  Json list = Json::array();
  for (const auto& [key, amount] : items) list.push_back({{"key", key}, {"amount", amount}});
  return list;
}

Json Of(const SummonOdds& odds) {
  Json warriors = Json::array();
  for (const SummonOdds::Warrior& w : odds.warriors) {
    warriors.push_back({{"id", w.warriorID}, {"tier", ToString(w.tier)}, {"chance", w.chance}});
  }
  return {{"popup", "summon"}, {"foodPrice", odds.foodPrice}, {"tier", ToString(odds.tier)},
          {"forced", odds.forced}, {"warriors", std::move(warriors)}};
}

Json Of(const ChestOdds& odds) {
  Json tiers = Json::array();
  for (const CardTierOdds& t : odds.tiers) {
    tiers.push_back({{"tier", ToString(t.tier)}, {"chance", t.chance}, {"minCards", t.minCards},
                     {"maxCards", t.maxCards}});
  }
  // No coin prize is null, so it cannot be mistaken for a range of 0 to 0.
  Json coins = odds.hasCoins ? Json{{"min", odds.minCoins}, {"max", odds.maxCoins}} : Json(nullptr);
  return {{"popup", "chest"},
          {"type", ToString(odds.type)},
          {"fixed", odds.fixed},
          {"fixedItems", odds.fixed ? Rewards(odds.fixedItems) : Json(nullptr)},
          {"coins", std::move(coins)},
          {"cardPrizes", odds.cardPrizes},
          {"cardTiers", std::move(tiers)},
          {"warriorNumbers", odds.warriorNumbers},
          {"minutesToOpen", odds.minutesToOpen},
          {"gemsPer5Minutes", odds.gemsPer5Minutes},
          {"fullGemPrice", odds.fullGemPrice}};
}

Json Of(const ChestTypeOdds& odds) {
  Json types = Json::array();
  for (const ChestTypeOdds::Type& t : odds.types) types.push_back({{"type", ToString(t.type)}, {"chance", t.chance}});
  // A negative bound stands for no bound and becomes null; 0 is a real bound and stays 0.
  return {{"battleSeconds", odds.battleSeconds},
          {"fromMinutes", odds.fromMinutes < 0 ? Json(nullptr) : Json(odds.fromMinutes)},
          {"toMinutes", odds.toMinutes < 0 ? Json(nullptr) : Json(odds.toMinutes)},
          {"types", std::move(types)}};
}
}  // namespace

void OddsStateDump::AddTo(Json& state) {
  Json odds = {{"popup", nullptr}, {"chestAfterBattle", nullptr}};
  GameManagerController* gm = GameManagerController::instance;
  if (gm) {
    // The last shown popup is the one on top.
    for (const MainMenuUI::OddsPopup* popup : gm->scene().FindObjectsOfType<MainMenuUI::OddsPopup>(false)) {
      if (!popup->isShown()) continue;
      // The visitor is compiled once for each type the variant can hold. The empty alternative has
      // no Of overload, so the constexpr test must drop that call at compile time. Each shown
      // popup overwrites the one before it, which leaves the last.
      std::visit(
          [&odds](const auto& shown) {
            using T = std::decay_t<decltype(shown)>;
            if constexpr (!std::is_same_v<T, std::monostate>) odds["popup"] = Of(shown);
          },
          popup->shownOdds());
    }
    const GameOverPopUpController* end = gm->gameOverPopUpControllerInst;
    // The popup can be active without chest odds, so the last test also guards the dereference
    // below.
    if (end && end->gameObject().activeInHierarchy() && end->shownChestOdds()) {
      odds["chestAfterBattle"] = Of(*end->shownChestOdds());
    }
  }
  state["odds"] = std::move(odds);
}

}  // namespace Scene

// Hiring warriors in battle: the summon with its shuffle, placing the card on
// a deck slot, the merge step, the automatic-summon signal, and the weighted
// draw the summons share with the chests.

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "Scripts/Utilities/WeightedPick.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameManager {

namespace {

const std::string kWarriorSpritesPath = "Sprites/WarriorSprites/";
const std::string kUnknownWarriorSprite = "unknown_warrior";

// The rule itself (and the chances it gives) is WeightedPick's; the odds
// popups read the same rule. -1 when there is no entry.
long PickWeighted(const std::vector<int>& weights, bool logSteps) {
  const long long total = Utilities::WeightedPick::Total(weights);
  if (logSteps) engine::Debug::Log("chest type allChances " + std::to_string(total));
  const long long r = total > 0 ? engine::Random::Range(0, static_cast<int>(total)) : 0;
  if (!logSteps) return Utilities::WeightedPick::IndexForRoll(weights, r);
  return Utilities::WeightedPick::IndexForRoll(weights, r, [](long long left) {
    engine::Debug::Log("chest type randomChance " + std::to_string(left));
  });
}

// The tier mark the HUD may put on the summon's card (a "TierMark" badge
// under its image): the drawn warrior's while it shows, else hidden.
void ShowTierMark(const engine::Handle<engine::Image>& image, const std::optional<WarriorTier>& tier) {
  engine::Image* card = image.get();
  engine::Transform* badge = card ? card->transform().Find("TierMark") : nullptr;
  if (!badge) return;
  if (tier) {
    if (auto* mark = badge->gameObject().GetComponentInChildren<engine::Text>(true)) mark->SetText(TierMarks::Of(*tier));
  }
  badge->gameObject().SetActive(tier.has_value());
}

// A picture on the summon's card without a mark: the unknown warrior, or one flickering past in the shuffle.
void ShowSprite(const engine::Handle<engine::Image>& image, const std::string& spriteName) {
  if (engine::Image* shown = image.get()) shown->sprite = engine::Sprite::Load(kWarriorSpritesPath + spriteName);
  ShowTierMark(image, std::nullopt);
}

// The drawn warrior on the summon's card, with its tier's mark.
void ShowDrawnCard(const engine::Handle<engine::Image>& image, const std::string& warriorId) {
  ShowSprite(image, warriorId);
  ShowTierMark(image, GameManagerController::GetWarriorTier(warriorId));
}

void SetImageShown(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.get()) target->SetEnabled(shown);
  if (!shown) ShowTierMark(image, std::nullopt);
}

// Where a card of warriorId goes: the first slot holding it with room, else
// the first empty slot; the count it will have there. Null when there is no room.
std::pair<WarriorDeckSlotController*, int> FindSlotFor(const std::vector<WarriorDeckSlotController*>& slots,
                                                       const std::string& warriorId) {
  for (WarriorDeckSlotController* slot : slots) {
    if (slot && !slot->isEmpty() && slot->warriorID == warriorId &&
        slot->warriorsCount < GameManagerController::kMaxWarriorsPerSlot) {
      return {slot, slot->warriorsCount + 1};
    }
  }
  for (WarriorDeckSlotController* slot : slots) {
    if (slot && slot->isEmpty()) return {slot, 1};
  }
  return {nullptr, 0};
}

}  // namespace

size_t GameManagerController::DrawWeightedIndex(const std::vector<int>& weights) {
  const long index = PickWeighted(weights, true);
  if (index < 0) throw std::logic_error("No valid chance found.");
  return static_cast<size_t>(index);
}

// --- Summoning -----------------------------------------------------------------------

const std::vector<HireWarriorChance>& GameManagerController::ChanceListOfTier(WarriorTier _tier) const {
  switch (_tier) {
    case WarriorTier::Common: return commonWarriorsList;
    case WarriorTier::Rare: return rareWarriorsList;
    case WarriorTier::Epic: return epicWarriorsList;
  }
  throw std::out_of_range("_tier: no chance list for tier value " + std::to_string(static_cast<int>(_tier)));
}

std::vector<const HireWarriorChance*> GameManagerController::SummonCandidates(WarriorTier _tier) const {
  const std::vector<HireWarriorChance>& list = ChanceListOfTier(_tier);
  const auto deckIt = PlayerDeck.find(_tier);
  std::vector<const HireWarriorChance*> candidates;
  if (deckIt == PlayerDeck.end()) return candidates;
  for (const HireWarriorChance& entry : list) {
    for (const std::string& id : deckIt->second) {
      if (id == entry.warriorID) {
        candidates.push_back(&entry);
        break;
      }
    }
  }
  return candidates;
}

std::string GameManagerController::DrawWarriorOfTier(WarriorTier _tier) const {
  const std::vector<const HireWarriorChance*> candidates = SummonCandidates(_tier);
  std::string names;
  std::vector<int> weights;
  for (const HireWarriorChance* c : candidates) {
    if (!names.empty()) names += "; ";
    names += c->warriorID;
    weights.push_back(c->chanceWeight);
  }
  engine::Debug::Log("hireChanceList " + names);

  const long index = PickWeighted(weights, false);
  return index < 0 ? std::string() : candidates[static_cast<size_t>(index)]->warriorID;
}

void GameManagerController::HireWarrior(engine::Image* HireWarriorSlotImage, const std::string& forcedWarriorId,
                                        std::function<void()> onShuffle) {
  if (!isHireNewWarriorAvailable) return;
  StartRoutine(HireWarriorRoutine(WarriorTier::Common, HireWarriorSlotImage, forcedWarriorId, std::move(onShuffle)));
}

void GameManagerController::HireWarriorByTier(WarriorTier _tier) {
  ChanceListOfTier(_tier);  // an unknown tier fails here, before anything changes
  StartRoutine(HireWarriorRoutine(_tier, nullptr, std::string(), nullptr));
}

engine::Routine GameManagerController::HireWarriorRoutine(WarriorTier tier, engine::Image* HireWarriorSlotImage,
                                                          std::string forcedWarriorId,
                                                          std::function<void()> onShuffle) {
  isHireNewWarriorAvailable = false;
  ++_hireWarriorCounter;
  // The HUD image may go away while the routine waits.
  const engine::Handle<engine::Image> image(HireWarriorSlotImage);
  const bool withImage = HireWarriorSlotImage != nullptr;
  // A summon belongs to the battle it was paid in. When that battle has been
  // won, lost (the tower fell) or surrendered while the shuffle ran, its card
  // would land on slots the end has cleared, so it is dropped instead and the
  // summon button is free again for the next battle.
  const int battle = BattleCount();
  const auto battleGone = [this, battle] {
    return !hasBattleStarted || BattleCount() != battle ||
           (warriorsTowerControllerInst && warriorsTowerControllerInst->isDead);
  };
  const auto dropSummon = [this, &image] {
    engine::Debug::Log("Summon dropped: the battle has ended");
    SetImageShown(image, true);
    ShowSprite(image, kUnknownWarriorSprite);
    isHireNewWarriorAvailable = true;
  };

  std::string chosen = forcedWarriorId;
  if (chosen.empty()) {
    chosen = DrawWarriorOfTier(tier);
    if (chosen.empty()) {
      // Fix: with no deck warrior of the tier in its chance list the draw has
      // nothing to give. An empty id used to be placed as if it were a
      // warrior, taking a slot with a card that names nobody. Now nothing is
      // placed, the food the HUD took for an image summon goes back, and the
      // lock is released so that summoning goes on.
      engine::Debug::LogWarning("No warrior of tier " + ToString(tier) + " in the deck to summon");
      if (withImage) CollectFood(_hireWarriorCost, engine::Vector3{});
      isHireNewWarriorAvailable = true;
      co_return;
    }
  }

  if (withImage) {
    // The shuffle always runs through the Common pictures, whatever the tier.
    size_t k = 0;
    for (int step = 0; step < kShuffleSteps; ++step) {
      // The pictures flicker past every 0.02 s; with reduced motion the card stays unknown meanwhile.
      if (!commonWarriorsList.empty()) {
        if (!Utilities::AccessibilitySettings::ReducedMotion()) ShowSprite(image, commonWarriorsList[k].warriorID);
        k = (k + 1) % commonWarriorsList.size();
      }
      if (onShuffle) onShuffle();
      co_await engine::WaitForSeconds{kShuffleStepSeconds};
      if (battleGone()) {
        dropSummon();
        co_return;
      }
    }
  }

  auto [slot, count] = FindSlotFor(warriorDeckSlotControllersList, chosen);
  if (slot) {
    if (withImage) {
      ShowDrawnCard(image, chosen);
      co_await engine::WaitForSeconds{kChosenCardSeconds};
      if (battleGone()) {
        dropSummon();
        co_return;
      }
      ShowSprite(image, kUnknownWarriorSprite);
      // A sale or a merge during the wait may have changed the slots.
      std::tie(slot, count) = FindSlotFor(warriorDeckSlotControllersList, chosen);
    }
    if (slot) {
      slot->SetWarriorCard(chosen, count);
      isHireNewWarriorAvailable = true;
      co_return;
    }
  }

  // No room on any slot. The food already paid is not given back: the HUD
  // tells the player to merge or sell first.
  engine::Debug::LogWarning("All slots are full!");
  if (withImage) {
    ShowDrawnCard(image, chosen);
    co_await engine::WaitForSeconds{kChosenCardSeconds};
    if (battleGone()) {
      dropSummon();
      co_return;
    }
    SetImageShown(image, false);
    if (HireWarriorFailedEffect) {
      // Switched off first so that a second failure plays the effect again.
      HireWarriorFailedEffect->SetActive(false);
      HireWarriorFailedEffect->SetActive(true);
    }
    co_await engine::WaitForSeconds{kFailedEffectSeconds};
    if (battleGone()) {
      dropSummon();
      co_return;
    }
    SetImageShown(image, true);
    ShowSprite(image, kUnknownWarriorSprite);
  }
  bool commonHasRoom = false;
  bool canMerge = false;
  for (const WarriorDeckSlotController* s : warriorDeckSlotControllersList) {
    if (!s || s->isEmpty()) continue;
    if (s->tierOfWarrior == WarriorTier::Common && s->warriorsCount < kMaxWarriorsPerSlot) commonHasRoom = true;
    if (s->warriorsCount == kMaxWarriorsPerSlot && s->tierOfWarrior != WarriorTier::Epic) canMerge = true;
  }
  if (!commonHasRoom) OnFailedToHireWarrior.Invoke(canMerge);
  isHireNewWarriorAvailable = true;
}

void GameManagerController::UpdateWarriorAutoHire() {
  if (hasBattleStarted && _currentFood >= _hireWarriorCost && isHireNewWarriorAvailable) {
    OnCanAutoHireWarrior.Invoke();
  }
}

// --- Merging -------------------------------------------------------------------------

void GameManagerController::MergeWarriors(const std::string& warriorID, WarriorDeckSlotController* currentSlotUsed) {
  const WarriorTier tier = warriorsData[warriorID]["Tier"].AsEnum<WarriorTier>(kWarriorTierNames);
  for (WarriorDeckSlotController* slot : warriorDeckSlotControllersList) {
    if (slot && slot == currentSlotUsed) slot->ClearCard();
  }
  // The three merged copies pay nothing back; the summon they buy is free.
  if (tier == WarriorTier::Common) {
    HireWarriorByTier(WarriorTier::Rare);
  } else if (tier == WarriorTier::Rare) {
    HireWarriorByTier(WarriorTier::Epic);
  }
}

}  // namespace GameManager

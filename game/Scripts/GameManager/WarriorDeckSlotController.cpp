/*
 * Runs one slot of the deck. SetWarriorCard puts a warrior on it and, with the first copy, starts
 * SpawnCooldown, which asks the manager for a group of warriors when the cooldown runs out and
 * then starts its own successor. Selling pays food and ends in ClearCard, while merging passes the
 * slot to the manager. The methods share warriorID, whose emptiness marks a free slot, so it has
 * to be set before production starts.
 */
#include "Scripts/GameManager/WarriorDeckSlotController.h"

#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameManager {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the picture's whole object, so anything under it is hidden with it.
void SetShown(engine::Image* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

void SetSprite(engine::Image* image, const engine::SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

// Logs a missing manager and still returns null, so each caller has to test the result.
GameManagerController* Manager() {
  GameManagerController* manager = GameManagerController::instance;
  if (!manager) engine::Debug::LogError("WarriorDeckSlotController: no GameManagerController in the scene");
  return manager;
}

// Three Common copies count 3 × 1 = 3, the same as the one Rare they merge into; three Rare copies
// count 9 against 6 for one Epic.
int TierSellFactor(WarriorTier tier) {
  switch (tier) {
    case WarriorTier::Common: return 1;
    case WarriorTier::Rare: return 3;
    case WarriorTier::Epic: return 6;
  }
  return 0;
}

}  // namespace

void WarriorDeckSlotController::SetWarriorCard(const std::string& _warriorID, int _warriorsCount) {
  GameManagerController* manager = Manager();
  if (!manager) return;
  // Checked before any field changes, so an unknown id leaves the slot with the card it had.
  const engine::JsonNode entry = manager->warriorsData[_warriorID];
  if (!entry.exists()) {
    engine::Debug::LogError("WarriorDeckSlotController: \"" + _warriorID + "\" is not in JSON/warriorsData");
    return;
  }
  warriorID = _warriorID;
  warriorsCount = _warriorsCount;
  tierOfWarrior = entry["Tier"].AsEnum<WarriorTier>(kWarriorTierNames);

  SetShown(warriorActiveHolder, true);
  SetShown(warriorInactiveHolder, false);
  // A count outside 1 to 3 leaves the pictures and merge buttons as they were.
  if (warriorsCount >= 1 && warriorsCount <= 3) {
    SetShown(warriorImage_1, true);
    SetShown(warriorImage_2, warriorsCount >= 2);
    SetShown(warriorImage_3, warriorsCount == 3);
    SetShown(mergeActiveButton, warriorsCount == 3);
    SetShown(mergeInactiveButton, warriorsCount != 3);
  }
  // Has to follow the count block to override it: three Epic copies would otherwise show the
  // active merge button, though MergeWarriors refuses them.
  if (tierOfWarrior == WarriorTier::Epic) {
    SetShown(mergeActiveButton, false);
    SetShown(mergeInactiveButton, false);
  }

  const auto tierIndex = static_cast<std::size_t>(tierOfWarrior);
  if (tierIndex < CardFrameSprites.size()) SetSprite(CardFrameImage, CardFrameSprites[tierIndex]);
  if (tierMarkText) tierMarkText->SetText(TierMarks::Of(tierOfWarrior));

  const engine::SpritePtr sprite = engine::Sprite::Load("Sprites/WarriorSprites/" + warriorID);
  SetSprite(warriorImage_1, sprite);
  SetSprite(warriorImage_2, sprite);
  SetSprite(warriorImage_3, sprite);

  // Later copies join the cooldown already running; its next group counts them.
  if (warriorsCount == 1) {
    // Stopping the old routine first keeps the slot to one production; two would spawn double
    // groups.
    StopRoutine(_spawnRoutine);
    _spawnRoutine = StartRoutine(SpawnCooldown());
  }

  if (warriorsCountText) warriorsCountText->SetText("x" + std::to_string(warriorsCount));
  if (warriorsSellPriceText) {
    warriorsSellPriceText->SetText(Utilities::StringUtilities::intToVisualString(calculateWarriorSellFood(), "n0"));
  }
}

void WarriorDeckSlotController::ClearCard() {
  StopAllRoutines();
  _spawnRoutine = {};
  warriorID.clear();
  SetShown(warriorActiveHolder, false);
  SetShown(warriorInactiveHolder, true);
  SetSprite(warriorImage_1, nullptr);
  SetSprite(warriorImage_2, nullptr);
  SetSprite(warriorImage_3, nullptr);
  SetShown(mergeActiveButton, false);
  SetShown(mergeInactiveButton, true);
  // The tutorial keeps its first summons on the field.
  SetShown(SellButtonObject, Tutorial::TutorialController::IsTutorialDone());
  // The routine was stopped mid-cycle and no longer updates the bar, so it is emptied here.
  if (spawnCooldownFillBar) spawnCooldownFillBar->fillAmount = 0;
}

int WarriorDeckSlotController::calculateWarriorSellFood() const {
  GameManagerController* manager = Manager();
  if (!manager) return 0;
  const int foodPerWarrior = manager->generalData["Gameplay"]["SellWarriorForFood"].AsInt();
  // With "SellWarriorForFood" at 5, two Rare copies give 2 × 3 × 5 = 30.
  return warriorsCount * TierSellFactor(tierOfWarrior) * foodPerWarrior;
}

void WarriorDeckSlotController::SellWarriors() {
  // An emptied slot keeps its last count and tier; selling it would pay for
  // warriors that are no longer there.
  if (isEmpty()) return;
  GameManagerController* manager = Manager();
  if (!manager) return;
  const int food = calculateWarriorSellFood();
  manager->CollectFood(food, engine::Vector3{});
  if (SellEffectText) SellEffectText->SetText("+" + Utilities::StringUtilities::intToVisualString(food, "n0"));
  if (SellEffect) {
    // Switched off first so that a quick second sale plays the effect again.
    SellEffect->SetActive(false);
    SellEffect->SetActive(true);
    // A hide still pending from an earlier sale would cut this effect short: after sales at 0 s
    // and 0.6 s, the first hide would fire at 1 s, only 0.4 s into the second effect.
    _sellEffectHide.Kill();
    engine::GameObject* effect = SellEffect;
    _sellEffectHide = engine::Tween::DelayedCall(kSellEffectSeconds, [effect] { effect->SetActive(false); }, &gameObject());
  }
  // The warriors this slot produced stay on the battlefield.
  ClearCard();
}

void WarriorDeckSlotController::MergeWarriors() {
  // Also refused on an emptied slot, which still remembers its three copies.
  if (isEmpty() || tierOfWarrior == WarriorTier::Epic || warriorsCount <= 2) return;
  GameManagerController* manager = Manager();
  if (!manager) return;
  if (MergeEffect) {
    // Switched off first so that a quick second merge plays the burst again.
    MergeEffect->SetActive(false);
    MergeEffect->SetActive(true);
  }
  // The slot is not emptied here; the manager receives it along with the id.
  manager->MergeWarriors(warriorID, this);
  engine::Haptics::Play(MergeHaptic);
}

engine::Routine WarriorDeckSlotController::SpawnCooldown() {
  GameManagerController* manager = Manager();
  if (!manager) co_return;
  const float cooldown = manager->warriorsData[warriorID]["SpawnTime"].AsFloat();
  if (cooldown <= 0) {
    // Every new cycle would produce at once and start the next, without end.
    engine::Debug::LogError("WarriorDeckSlotController: \"SpawnTime\" of " + warriorID +
                            " must be above 0; the slot produces nothing");
    co_return;
  }
  float elapsed = 0;
  while (true) {
    manager = GameManagerController::instance;
    if (!manager) co_return;
    // Tested before the pause, so a bar filled in the last frame still yields its group if the
    // game was paused since. Time beyond the cooldown is dropped, as the next cycle counts from 0.
    if (elapsed >= cooldown) {
      manager->SpawnWarrior(warriorID, warriorsCount);
      // A handler of the spawn may have emptied the slot.
      if (!isEmpty()) _spawnRoutine = StartRoutine(SpawnCooldown());
      co_return;
    }
    // Paused time is not added to elapsed, so the cooldown resumes where it stood, up to one check
    // interval late.
    if (manager->isGamePaused) {
      co_await engine::WaitForSeconds{kPausedCheckSeconds};
      continue;
    }
    elapsed += engine::Time::deltaTime();
    if (spawnCooldownFillBar) spawnCooldownFillBar->fillAmount = elapsed / cooldown;
    co_await engine::NextFrame{};
  }
}

}  // namespace GameManager

/*
 * Credits a chest's prizes, reveals them one by one and ends with a summary grid and a close
 * button. Both forms of Show credit the prizes before Initialize sets the first look, so the
 * stored totals are final before the first reveal. From then on the main animation calls back
 * through the operations registered in Awake, and OnNextPrizeClicked moves _prizeIndex along
 * _rewards. Each reveal works out its before and after amounts from the stored totals, and the
 * filling steps count between them while the main animation is halted. A step past the last prize
 * sets "isFinished", and ShowFinalSummary fills the grid.
 */
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"


#include <algorithm>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/MainMenuUI/ChestOddsButton.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace MainMenuUI {

namespace {
using engine::Debug;
using Utilities::Helper;
using GameManager::GameManagerController;
using Utilities::StringUtilities;

const engine::Color kReadyGreen = engine::Color::FromHex("#00FF1E");
const engine::Color kFillingBlue = engine::Color::FromHex("#37DCFF");
// Shared by the number tweens and the bar fill, so the card count and its bar take the same time.
constexpr float kFillSeconds = 1.0f;

// Gives the object that holds the text, which SetBarAnimation treats as the bar. Null when the
// text is missing or has no parent.
engine::GameObject* ParentOf(engine::Text* text) {
  if (!text || !text->transform().parent()) return nullptr;
  return &text->transform().parent()->gameObject();
}
}  // namespace

// The main animation's events call these by name.
void ChestOpenRewardPopup::Awake() {
  RegisterOperation("OpenChestSprite", [this] { OpenChestSprite(); });
  RegisterOperation("UpdateRemainingCards", [this] { UpdateRemainingCards(); });
  RegisterOperation("StartFillingCoinsPrize", [this] { StartFillingCoinsPrize(); });
  RegisterOperation("StartFillingCardsBar", [this] { StartFillingCardsBar(); });
  RegisterOperation("ShowFinalSummary", [this] { ShowFinalSummary(); });
}

// Collects the chest as part of showing it, so call it once for each opening. Without a game
// manager it stops before anything is collected or drawn.
void ChestOpenRewardPopup::Show(int slotIndex, BattleMenuController* battleMenuController) {
  _battleMenuController = battleMenuController;
  _slotIndex = slotIndex;
  _gameController = GameManagerController::instance;
  if (!_gameController) return;
  // The type and the fixed-prizes flag are taken before CollectChest runs, so they describe the
  // chest as it stood before it was collected.
  _chestType = _gameController->GetChestInfo(slotIndex).ChestType;
  const bool fixedPrizes = _gameController->riggedChestSlot() == slotIndex;
  _rewards = _gameController->CollectChest(slotIndex);
  // Only a chest with prizes set in advance passes them on. For the others the odds button gets no
  // list and shows the general odds of the type.
  if (chestOddsButton) {
    chestOddsButton->ForOpenedChest(_chestType, fixedPrizes ? std::optional(_rewards) : std::nullopt);
  }
  Initialize();
}

// The prizes come from the caller instead of a slot, and each call credits them. Without a game
// manager they are still shown, but nothing is credited.
void ChestOpenRewardPopup::Show(GameManager::ChestType chestType, const GameManager::RewardList& items,
                                BattleMenuController* battleMenuController) {
  _battleMenuController = battleMenuController;
  _gameController = GameManagerController::instance;
  _rewards = items;
  _chestType = chestType;
  if (_gameController) _gameController->CollectChest(_rewards);
  // A world reward's prizes are always these.
  if (chestOddsButton) chestOddsButton->ForOpenedChest(_chestType, _rewards);
  Initialize();
}

// The counter starts at the full number of prizes, so a chest with three shows 3 until the first
// one is revealed. The close button hidden here comes back only at the end of
// ShowFinalSummaryRoutine.
void ChestOpenRewardPopup::Initialize() {
  Helper::SetText(CardsCountText, std::to_string(_rewards.size()));
  Helper::SetShown(FinalSummaryParent, false);
  Helper::SetShown(CardsPrizeNewLabel, false);
  Helper::SetShown(CoinsPrizeParent, false);
  Helper::SetShown(CardsPrizeParent, false);
  Helper::SetShown(CloseButton, false);
  if (ChestImage) ChestImage->sprite = GameManagerController::GetChestSprite(_chestType, false);
  Helper::SetText(ChestTierMarkText, GameManager::TierMarks::Of(_chestType));
  std::string line = "Show Rewards: ";
  for (size_t i = 0; i < _rewards.size(); ++i) {
    if (i > 0) line += ", ";
    line += "Reward: " + _rewards[i].first + ", Amount: " + std::to_string(_rewards[i].second);
  }
  Debug::Log(line);
}

// Passes straight on to OnNextPrizeClicked, so the animation's event advances the prizes by the
// same step as a click.
void ChestOpenRewardPopup::OpenChestSprite() {
  Debug::Log("OpenChestSprite");
  OnNextPrizeClicked();
}

void ChestOpenRewardPopup::OnNextPrizeClicked() {
  const int count = static_cast<int>(_rewards.size());
  // With three prizes, indexes 0 to 2 each reveal one and the step to 3 finishes the opening.
  // Calls after that return here, before they could stop a sound or play the haptic again.
  if (_prizeIndex >= count) return;
  // The effect of the previous prize stops with it; the chest closes again
  // until the animation opens it for the next one.
  Audio::AudioManager::StopCurrentSound();
  if (ChestImage) ChestImage->sprite = GameManagerController::GetChestSprite(_chestType, false);
  ++_prizeIndex;
  // Shows how many prizes come after this one: with four prizes, index 1 gives 4 - 1 - 1 = 2.
  // Index 0 is left to UpdateRemainingCards, which the animation calls at its own moment.
  if (_prizeIndex > 0 && _prizeIndex < count) Helper::SetText(CardsCountText, std::to_string(count - _prizeIndex - 1));
  Debug::Log("OnNextPrizeClicked _prizeIndex : " + std::to_string(_prizeIndex));
  if (_prizeIndex == count) {
    if (mainAnimation) mainAnimation->SetBool("isFinished", true);
  } else {
    const auto& [key, amount] = _rewards[static_cast<size_t>(_prizeIndex)];
    // "coins" is the one special key; any other key is taken as a warrior id.
    if (key == "coins") {
      ShowCoinsPrize(amount);
    } else {
      ShowCardsPrize(key, amount);
    }
  }
  engine::Haptics::Play(NextItemHaptic);
}

// Everything was credited before the popup showed, so the stored totals
// already hold the prizes still to come; a prize shows the total as it stood
// with itself and the prizes before it (the same warrior may come twice).
std::int64_t ChestOpenRewardPopup::LaterAmounts(const std::string& key) const {
  std::int64_t later = 0;
  // Take coins 50, then one warrior with 3 and again with 2 cards, and a stored total of 10 cards.
  // At index 1 the later amount is 2, so the reveal runs from 5 to 8; at index 2 it is 0 and the
  // reveal runs from 8 to 10.
  for (size_t i = static_cast<size_t>(_prizeIndex) + 1; i < _rewards.size(); ++i) {
    if (_rewards[i].first == key) later += _rewards[i].second;
  }
  return later;
}

void ChestOpenRewardPopup::UpdateRemainingCards() {
  Debug::Log("UpdateRemainingCards : " + std::to_string(_prizeIndex));
  // Later prizes had their count set in OnNextPrizeClicked, so only the first is handled here.
  // With four prizes it writes 3.
  if (_prizeIndex == 0) Helper::SetText(CardsCountText, std::to_string(static_cast<int>(_rewards.size()) - 1));
}

void ChestOpenRewardPopup::ShowCoinsPrize(std::int64_t amount) {
  Debug::Log("ShowCoinsPrize rewardValue : " + std::to_string(amount));
  Helper::SetShown(CoinsPrizeParent, false);
  Helper::SetShown(CardsPrizeParent, false);
  if (mainAnimation) {
    mainAnimation->SetBool("isGoldOpening", true);
    mainAnimation->SetBool("isCardOpening", false);
  }
  Helper::SetText(CoinsPrizeAmountText, StringUtilities::longToVisualStringAbbreviated(amount));
  // With 500 coins stored, a prize of 100 and another 50 still to come, the count ends at 450 and
  // starts at 350. Without a game manager the amount itself stands in for the total.
  _coinsAfterReward = (_gameController ? _gameController->CurrentCoins() : amount) - LaterAmounts("coins");
  _coinsBeforeReward = _coinsAfterReward - amount;
  Helper::SetText(CoinsPrizeMyAmountText, StringUtilities::longToVisualStringAbbreviated(_coinsBeforeReward));
}

void ChestOpenRewardPopup::SetBarAnimation(engine::Text* text, bool enabled) {
  engine::GameObject* bar = ParentOf(text);
  if (!bar) return;
  if (auto* animator = bar->GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
  // A stopped animator may leave the bar scaled in mid-movement, so its size is put back to
  // normal.
  if (!enabled) bar->transform().SetLocalScale({1, 1, 1});
}

void ChestOpenRewardPopup::StartFillingCoinsPrize() {
  SetBarAnimation(CoinsPrizeMyAmountText, true);
  // Halts the main animation while the coins count up. OnComplete enables it again, so that
  // callback is what lets the opening go on.
  if (mainAnimation) mainAnimation->SetEnabled(false);
  const engine::Handle<ChestOpenRewardPopup> self(this);
  // The getter and setter need one common value that outlives this function, so both lambdas share
  // ownership of it. The popup itself is reached through a handle, because it may be destroyed
  // while the tween still holds its callbacks.
  auto value = std::make_shared<std::int64_t>(_coinsBeforeReward);
  const std::int64_t target = _coinsAfterReward;
  engine::Tween::ToInt64(
      &gameObject(), [value] { return *value; },
      [self, value](std::int64_t v) {
        *value = v;
        if (ChestOpenRewardPopup* popup = self.get()) {
          Helper::SetText(popup->CoinsPrizeMyAmountText, StringUtilities::longToVisualStringAbbreviated(v));
        }
      },
      target, kFillSeconds)
      .OnComplete([self] {
        ChestOpenRewardPopup* popup = self.get();
        if (!popup) return;
        if (popup->mainAnimation) popup->mainAnimation->SetEnabled(true);
        popup->SetBarAnimation(popup->CoinsPrizeMyAmountText, false);
      });
}

// Prepares the card page and its start and end counts, which StartFillingCardsBar later animates.
// It has to run before that step, or the bar would count with the values of an earlier prize.
void ChestOpenRewardPopup::ShowCardsPrize(const std::string& warriorId, int amount) {
  Debug::Log("ShowCardsPrize warriorId : " + warriorId + " rewardValue : " + std::to_string(amount));
  Helper::SetShown(CoinsPrizeParent, false);
  Helper::SetShown(CardsPrizeParent, false);
  _currentCardWarriorId = warriorId;
  if (!_gameController) return;

  const GameManager::WarriorTier tier = GameManagerController::GetWarriorTier(warriorId);
  const engine::Color tierColor = GameManagerController::GetWarriorTierColor(tier);
  const GameManager::WarriorData data = _gameController->GetWarriorData(warriorId);
  if (CardsPrizeCardImage) CardsPrizeCardImage->sprite = GameManagerController::GetWarriorSprite(warriorId);
  const size_t tierIndex = static_cast<size_t>(tier);
  // The tier's numeric value is the index into the sprites, so their order must follow the enum. A
  // tier without a sprite keeps the background already set.
  if (CardsPrizeBakgroundImage && tierIndex < CardsBackgroundSprites.size()) {
    CardsPrizeBakgroundImage->sprite = CardsBackgroundSprites[tierIndex];
  }
  Helper::SetText(CardsPrizeAmountText, "x" + std::to_string(amount));
  Helper::SetText(CardsPrizeLevelText, "Level " + std::to_string(data.Level));
  Helper::SetText(CardsPrizeCardNameText, data.Name);
  Helper::SetText(CardsPrizeCardTierText, GameManager::ToString(tier) + " Card");
  if (CardsPrizeCardTierText) CardsPrizeCardTierText->color = tierColor;

  // Worked back from the stored total as for coins, so _cardsBeforeReward is the count before this
  // prize and not before the whole chest.
  _cardsAfterReward = _gameController->GetWarriorCards(warriorId) - static_cast<int>(LaterAmounts(warriorId));
  _cardsBeforeReward = _cardsAfterReward - amount;
  _cardsNextLevel = _gameController->GetNextLevelCardsCost(warriorId);
  Helper::SetText(CardsPrizeStatusText, StringUtilities::intToVisualString(_cardsBeforeReward, "n0") + "/" +
                                  StringUtilities::intToVisualString(_cardsNextLevel, "n0"));
  // 5 cards of 20 fill a quarter of the bar. A cost of 0 or less shows it full instead of dividing
  // by it, and the clamp holds 30 of 20 at 1.
  const float before = _cardsNextLevel > 0 ? static_cast<float>(_cardsBeforeReward) / _cardsNextLevel : 1.0f;
  if (CardsPrizeStatusFiller) CardsPrizeStatusFiller->fillAmount = std::clamp(before, 0.0f, 1.0f);

  // Judged by the count after the prize, so the bar is green from the start when this prize
  // reaches the cost, even while the text still shows the lower number.
  const bool enough = _cardsAfterReward >= _cardsNextLevel;
  if (CardsPrizeStatusFiller) CardsPrizeStatusFiller->color = enough ? kReadyGreen : tierColor;
  if (CardsPrizeUpgradeArrow) CardsPrizeUpgradeArrow->color = enough ? kReadyGreen : engine::Color::white();
  Helper::SetShown(CardsPrizeNewLabel, false);

  if (!mainAnimation) return;
  mainAnimation->SetBool("isGoldOpening", false);
  // A card right after a card: the reveal plays again from its start.
  if (mainAnimation->GetBool("isCardOpening")) mainAnimation->Play("ChestPopUp_CardOpenAnim");
  mainAnimation->SetBool("isCardOpening", true);
}

// Reads the counts that ShowCardsPrize stored. Going from 5 to 8 cards at a cost of 20, the text
// counts 5, 6, 7, 8 while the bar moves from 0.25 to 0.4.
void ChestOpenRewardPopup::StartFillingCardsBar() {
  Debug::Log("StartFillingCardsBar");
  SetBarAnimation(CardsPrizeStatusText, true);
  if (mainAnimation) mainAnimation->SetEnabled(false);
  if (!_gameController) return;
  const bool enough = _cardsAfterReward >= _cardsNextLevel;
  const float after = _cardsNextLevel > 0 ? static_cast<float>(_cardsAfterReward) / _cardsNextLevel : 1.0f;
  const engine::Handle<ChestOpenRewardPopup> self(this);
  // The bar has its own tween beside the one for the number; only the equal duration keeps them
  // together.
  if (CardsPrizeStatusFiller) engine::UITweens::FillTo(CardsPrizeStatusFiller, after, kFillSeconds);
  auto value = std::make_shared<int>(_cardsBeforeReward);
  engine::Tween::ToInt(
      &gameObject(), [value] { return *value; },
      [self, value, enough](int v) {
        *value = v;
        ChestOpenRewardPopup* popup = self.get();
        if (!popup) return;
        Helper::SetText(popup->CardsPrizeStatusText, StringUtilities::intToVisualString(v, "n0") + "/" +
                                               StringUtilities::intToVisualString(popup->_cardsNextLevel, "n0"));
        // Set again on each step of the count, replacing the tier colour from ShowCardsPrize. The
        // upgrade arrow takes the same colour, and its animator runs only when the cards are
        // enough for the next level.
        const engine::Color colour = enough ? kReadyGreen : kFillingBlue;
        if (popup->CardsPrizeStatusFiller) popup->CardsPrizeStatusFiller->color = colour;
        if (popup->CardsPrizeUpgradeArrow) {
          popup->CardsPrizeUpgradeArrow->color = colour;
          if (auto* arrow = popup->CardsPrizeUpgradeArrow->gameObject().GetComponent<engine::Animator>()) {
            arrow->SetEnabled(enough);
          }
        }
      },
      _cardsAfterReward, kFillSeconds)
      .OnComplete([self] {
        ChestOpenRewardPopup* popup = self.get();
        if (!popup) return;
        // The main animation was disabled when the fill began and goes on from here, once the
        // count is done.
        if (popup->mainAnimation) popup->mainAnimation->SetEnabled(true);
        popup->SetBarAnimation(popup->CardsPrizeStatusText, false);
      });
}

void ChestOpenRewardPopup::ShowFinalSummary() {
  // The summary page's event can come again when the page is shown anew; the grid fills once.
  if (_summaryStarted) return;
  _summaryStarted = true;
  StartRoutine(ShowFinalSummaryRoutine());
}

engine::Routine ChestOpenRewardPopup::ShowFinalSummaryRoutine() {
  // Both delays are cut down to whole milliseconds, so 0.1259 seconds becomes 0.125.
  const float cellDelay = static_cast<float>(static_cast<int>(FinalCellDelay * 1000)) / 1000.0f;
  const float closeDelay = static_cast<float>(static_cast<int>(ShowCloseButtonDelay * 1000)) / 1000.0f;
  // The routine pauses between cells, so it walks its own copy and does not depend on _rewards
  // staying unchanged.
  const GameManager::RewardList prizes = _rewards;
  for (const auto& [key, amount] : prizes) {
    // Without a template or grid no cell is made, but the waits still run and the close button
    // still appears.
    if (summaryCellTemplate.build && FinalSummaryGridParent) {
      engine::GameObject* cell = scene().Instantiate(summaryCellTemplate, &FinalSummaryGridParent->transform());
      if (cell) {
        cell->SetActive(true);
        FillSummaryCell(*cell, key, amount);
      }
    }
    co_await engine::WaitForSecondsRealtime{cellDelay};
  }
  // The main animation is halted only after the last cell, and nothing in this routine starts it
  // again.
  if (mainAnimation) mainAnimation->SetEnabled(false);
  Debug::Log("ShowFinalSummary");
  co_await engine::WaitForSecondsRealtime{closeDelay};
  Helper::SetShown(CloseButton, true);
}

// Finds its parts by name, so "BG", "Icon", "Amount_Txt" and "TierMark" must match the cell
// template. A part that is not found is left out and the rest is still filled.
void ChestOpenRewardPopup::FillSummaryCell(engine::GameObject& cell, const std::string& key, int amount) {
  engine::Transform* bg = cell.transform().Find("BG");
  engine::Transform* icon = bg ? bg->Find("Icon") : nullptr;
  engine::Transform* amountText = bg ? bg->Find("Amount_Txt") : nullptr;
  engine::Transform* markBadge = bg ? bg->Find("TierMark") : nullptr;
  engine::Image* iconImage = icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr;
  engine::Text* text = amountText ? amountText->gameObject().GetComponent<engine::Text>() : nullptr;
  // Coins have no tier, so their cell hides the badge. They also return early below and keep the
  // background the template gave them.
  if (markBadge) markBadge->gameObject().SetActive(key != "coins");
  if (key == "coins") {
    if (iconImage) iconImage->sprite = engine::Sprite::Load("Sprites/EndGameMenu_Coins");
    Helper::SetText(text, "+" + StringUtilities::longToVisualStringAbbreviated(amount));
    return;
  }
  if (iconImage) iconImage->sprite = GameManagerController::GetWarriorSprite(key);
  Helper::SetText(text, "x" + std::to_string(amount));
  const GameManager::WarriorTier warriorTier = GameManagerController::GetWarriorTier(key);
  if (engine::Text* mark = markBadge ? markBadge->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr) {
    mark->SetText(GameManager::TierMarks::Of(warriorTier));
  }
  const size_t tier = static_cast<size_t>(warriorTier);
  engine::Image* background = bg ? bg->gameObject().GetComponent<engine::Image>() : nullptr;
  // Uses the same tier order as the card page, with the same check for a tier that has no sprite.
  if (background && tier < CardsBackgroundSprites.size()) background->sprite = CardsBackgroundSprites[tier];
}

int ChestOpenRewardPopup::summaryCellCount() const {
  if (!FinalSummaryGridParent) return 0;
  int count = 0;
  for (engine::Transform* child : FinalSummaryGridParent->transform().children()) {
    // A destroyed cell can still be listed among the children until it is really removed, so it is
    // left out of the count.
    if (!child->gameObject().destroyPending()) ++count;
  }
  return count;
}

void ChestOpenRewardPopup::OnCloseClicked() {
  // A second tap in the frame before the popup is gone closes nothing more.
  if (_closed) return;
  _closed = true;
  // The menu is told first, while this popup still exists. It is held by a handle, so a menu that
  // is already gone is skipped and the popup still closes.
  if (BattleMenuController* menu = _battleMenuController.get()) menu->OpenChestRewardClosed();
  engine::Destroy(&gameObject());
}

}  // namespace MainMenuUI

// The warriors menu's info popup: a warrior's stats, its card progress and the
// level-up button that opens the card upgrade popup.
#include <cstdint>
#include <stdexcept>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorTier;
using GameManager::WarriorType;
using Utilities::Helper;
using Utilities::StringUtilities;

// A stat text's row is its parent object.
void ShowRow(engine::Text* text, bool on) {
  if (!text) return;
  if (engine::Transform* row = text->transform().parent()) row->gameObject().SetActive(on);
}

}  // namespace

// Closing does more than hide the popup: it forgets which warrior was shown, cancels the notice's
// pending hide and hides the notice, so a notice from this warrior can't still be up at the next
// opening. Opening does none of that, so ShowWarriorCardInfo clears the notice itself.
void UpgradeWarriorsMenuController::OnInfoPopupStateChanged(bool state) {
  engine::Debug::Log(std::string("Info popup state changed: ") + (state ? "True" : "False"));
  Helper::SetShown(InfoPopup, state);
  if (!state) {
    _infoWarriorId.clear();
    _noticeHide.Kill();
    Helper::SetShown(NotEnoughCoinsNotice, false);
  }
}

// Brings the menu back to the plain collection view. SetState(true) at the end also switches off
// the replace view if that was up.
void UpgradeWarriorsMenuController::CloseAllPopups() {
  OnInfoPopupStateChanged(false);
  if (CardUpgradePopup* popup = _upgradePopup.get()) {
    // Gone from the screen now; the object itself at the end of the frame.
    popup->gameObject().SetActive(false);
    engine::Destroy(&popup->gameObject());
  }
  // Cleared here without waiting for the object to go, because Update leaves the back key to the
  // upgrade popup for as long as this handle still gives one.
  _upgradePopup = nullptr;
  ClearExpandedCards();
  SetDimMask(false);
  SetState(true);
}

// Asks for the state in the hierarchy, so a notice that is switched on under a hidden popup does
// not count as shown.
bool UpgradeWarriorsMenuController::isNoticeShown() const {
  return NotEnoughCoinsNotice && NotEnoughCoinsNotice->activeInHierarchy();
}

// Shows the notice and hides it again after NoticeSeconds. The earlier timer is killed first, so a
// second tap gives the notice its full time again instead of letting the first timer cut it short.
// The callback holds a handle because the notice may be gone when the delay ends.
void UpgradeWarriorsMenuController::ShowNotEnoughCoins() {
  if (!NotEnoughCoinsNotice) return;
  NotEnoughCoinsNotice->SetActive(true);
  _noticeHide.Kill();
  _noticeHide = engine::Tween::DelayedCall(
      NoticeSeconds,
      [notice = engine::Handle<engine::GameObject>(NotEnoughCoinsNotice)] {
        if (engine::GameObject* n = notice.get()) n->SetActive(false);
      },
      NotEnoughCoinsNotice);
}

// Fills the info popup from one reading of the warrior's record, level, cards and coins; nothing
// here refreshes it while it stays open. Two conditions steer the display: enoughCards decides the
// green look, the "+N" texts and whether the button works, while enoughCoins decides the price
// colour and what a tap does. Without a game manager nothing opens.
void UpgradeWarriorsMenuController::ShowWarriorCardInfo(const std::string& warriorId,
                                                        std::function<void()> onUpgrade) {
  GameManagerController* gm = Manager();
  if (!gm) return;
  ClearExpandedCards();
  SetDimMask(false);
  OnInfoPopupStateChanged(true);
  // Opening the popup leaves the notice alone, so one still showing for the previous warrior is
  // removed here together with its timer.
  _noticeHide.Kill();
  Helper::SetShown(NotEnoughCoinsNotice, false);

  const GameManager::WarriorData data = gm->GetWarriorData(warriorId);
  const engine::JsonNode warrior = gm->warriorsData[warriorId];
  const WarriorTier tier = warrior["Tier"].AsEnum<WarriorTier>(GameManager::kWarriorTierNames);
  const int level = GameManagerController::GetWarriorLevel(warriorId);
  const int cards = gm->GetWarriorCards(warriorId);
  // The cards needed grow in proportion to the level: with an UpgradeCardsAmount of 10, level 3
  // needs 30. The price grows by a step per level after the first: with a base of 100 and a step
  // of 50, level 1 costs 100 and level 3 costs 100 + 50 * 2 = 200.
  const int need = level * warrior["UpgradeCardsAmount"].AsInt();
  const int price = warrior["UpgradeCostCoinsBase"].AsInt() + warrior["UpgradeCostCoinsStep"].AsInt() * (level - 1);
  // Fixed now: coins that arrive while the popup is open count at its next opening.
  const bool enoughCoins = gm->CurrentCoins() >= static_cast<std::int64_t>(price);
  // At the highest level there is no next one: the popup reads as without enough cards.
  const bool enoughCards = cards >= need && GameManagerController::CanLevelUp(warriorId);
  const bool healer = data.WarriorType == WarriorType::Healer;
  _infoWarriorId = warriorId;
  _infoPrice = price;

  // For a healer the attack row carries healing instead, so its step has to come from the healing
  // field to match the value, icon and title set further down.
  const int attackStep = healer ? warrior["UpgradeHealingStep"].AsInt() : warrior["UpgradeDamageStep"].AsInt();
  const int healthStep = warrior["UpgradeHealthStep"].AsInt();
  if (AttackNextText) Helper::SetShown(&AttackNextText->gameObject(), enoughCards);
  Helper::SetShown(AttackWhiteLine, enoughCards);
  if (HealthNextText) Helper::SetShown(&HealthNextText->gameObject(), enoughCards);
  Helper::SetShown(HealthWhiteLine, enoughCards);
  Helper::SetText(AttackNextText, enoughCards ? "+" + std::to_string(attackStep) : "");
  Helper::SetText(HealthNextText, enoughCards ? "+" + std::to_string(healthStep) : "");
  // The shared pointer is picked once so both stat rows change their look together.
  const engine::SpritePtr rowBackground = enoughCards ? UpgradeGreenBackground : DefaultBackground;
  if (AttackBackground) AttackBackground->sprite = rowBackground;
  if (HealthBackground) HealthBackground->sprite = rowBackground;

  if (WarriorTierBackground) {
    // A tier without a colour of its own is treated as an error instead of keeping the colour of
    // the warrior shown before.
    switch (tier) {
      case WarriorTier::Common: WarriorTierBackground->color = CommonColor; break;
      case WarriorTier::Rare: WarriorTierBackground->color = RareColor; break;
      case WarriorTier::Epic: WarriorTierBackground->color = EpicColor; break;
      default: throw std::out_of_range("tier: " + std::to_string(static_cast<int>(tier)) + " is not a warrior tier");
    }
  }

  Helper::SetText(NameText, warrior["Name"].AsString());
  Helper::SetText(DescriptionText, warrior["Info"].AsString());
  if (WarriorIcon) WarriorIcon->sprite = engine::Sprite::Load("Sprites/WarriorSprites/" + warriorId);
  const std::string typeName = GameManager::ToString(data.WarriorType);
  Helper::SetText(TypeText, typeName);
  Helper::SetText(LevelText, "Level " + std::to_string(level));
  Helper::SetText(CardsCountText, std::to_string(cards) + "/" + std::to_string(need));
  Helper::SetText(TierText, GameManager::ToString(tier));

  if (LevelUpProgressImage) {
    // 15 cards of 30 fill half the bar. A need of 0 would divide by zero, so it shows an empty
    // bar. Spare cards give a ratio above 1, which is not clamped here.
    LevelUpProgressImage->fillAmount = need > 0 ? static_cast<float>(cards) / static_cast<float>(need) : 0.0f;
    LevelUpProgressImage->color = Helper::ToColor(enoughCards ? "#98F257" : "#00D1FE");
    // The mark is found by position, as the first child of the progress image, so the order of
    // children in the scene matters.
    if (engine::Transform* mark = LevelUpProgressImage->transform().GetChild(0)) {
      mark->gameObject().SetActive(enoughCards);
    }
  }
  if (UpgradeArrow) {
    UpgradeArrow->color = Helper::ToColor(enoughCards ? "#8BFF00" : "#37DCFF");
    // The arrow's animation runs only while there are enough cards for the next level.
    if (auto* bob = UpgradeArrow->gameObject().GetComponent<engine::Animator>()) bob->SetEnabled(enoughCards);
  }

  engine::Debug::Log("Warrior data: " + typeName);

  ShowRow(AttackText, true);
  if (AttackImage) {
    AttackImage->sprite =
        engine::Sprite::Load(std::string("Sprites/UI/UpgradeMenu/StatisticsIcons/") + (healer ? "Healing_Icon" : "Attack_Icon"));
  }
  Helper::SetText(AttackTitleText, healer ? "HEALING" : "ATK");
  Helper::SetText(AttackText, StringUtilities::intToVisualString(healer ? data.HealingPoints : data.Attack, "n0"));
  Helper::SetText(HealthText, StringUtilities::intToVisualString(data.Health, "n0"));
  Helper::SetText(SpeedText, data.SpeedString());
  Helper::SetText(RangeText, data.RangeString());
  Helper::SetText(AttackSpeedText, data.AttackSpeedString());
  const bool area = data.WarriorType == WarriorType::AreaDamage;
  // The row is switched in both directions because the same popup serves all warriors: one without
  // area damage must hide the row that an earlier one showed.
  ShowRow(AreaDamageText, area);
  if (area) Helper::SetText(AreaDamageText, data.AreaDamageString());

  Helper::SetText(UpgradeCoinsText, std::to_string(price));
  if (UpgradeCoinsText) UpgradeCoinsText->color = enoughCoins ? NormalCoinsColor : RedCoinsColor;

  if (!UpgradeButton) return;
  // Only cards and the level limit disable the button. Missing coins leave it working, so that a
  // tap can bring up the notice.
  UpgradeButton->SetInteractable(enoughCards);
  Helper::SetGrayscale(&UpgradeButton->gameObject(), !enoughCards, true);
  if (!enoughCards) {
    // The button is reused, so the listener of the warrior shown before has to go, even though the
    // button is disabled.
    Helper::RemoveAllClickListeners(UpgradeButton);
    return;
  }
  // Replaces the old listener; adding to it would start the upgrade of earlier warriors too. The
  // id is captured by value, as the caller's string may not outlive the popup.
  Helper::RemoveAllAndAddListener(
      UpgradeButton, [self = engine::Handle<UpgradeWarriorsMenuController>(this), warriorId, enoughCoins,
                      onUpgrade = std::move(onUpgrade)] {
        UpgradeWarriorsMenuController* menu = self.get();
        if (!menu) return;
        if (!enoughCoins) {
          engine::Debug::Log("Not enough coins. Show popup for coins");
          menu->ShowNotEnoughCoins();
          return;
        }
        // The lambda's captures are const, so this passes a copy of onUpgrade and the listener
        // keeps its own.
        menu->OpenCardUpgradePopup(warriorId, onUpgrade);
      });
}

// Hands over from the info popup to a fresh upgrade popup. The info popup is hidden before the
// template is checked, so it is closed even when no upgrade popup can be made.
void UpgradeWarriorsMenuController::OpenCardUpgradePopup(const std::string& warriorId,
                                                         std::function<void()> onUpgrade) {
  Helper::SetShown(InfoPopup, false);
  _infoWarriorId.clear();
  if (!cardUpgradePopupTemplate) {
    engine::Debug::LogError("UpgradeWarriorsMenuController: no card upgrade popup template");
    return;
  }
  // Above every screen of the menu: the root of this menu's hierarchy.
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  engine::GameObject* object = scene().Instantiate(*cardUpgradePopupTemplate, root);
  CardUpgradePopup* popup = object ? object->GetComponent<CardUpgradePopup>() : nullptr;
  if (!popup) return;
  // Stored before Show, so that from here on Update leaves the back key to the popup and
  // CloseAllPopups can find it.
  _upgradePopup = popup;
  // The second callback rebuilds the collection once the upgrade popup closes, so the cells are
  // made afresh after the level-up. It goes through a handle because the menu may be gone by then.
  popup->Show(warriorId, std::move(onUpgrade), [self = engine::Handle<UpgradeWarriorsMenuController>(this)] {
    if (UpgradeWarriorsMenuController* menu = self.get()) menu->LoadWarriorsUpgradeCells();
  });
}

}  // namespace MainMenuUI

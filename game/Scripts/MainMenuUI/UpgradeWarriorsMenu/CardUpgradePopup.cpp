/*
 * Shows a warrior's card as it was before an upgrade, drains its card bar, applies the upgrade and
 * counts the stats up to their new values. Show stores the old stats; the end of the drain calls
 * the upgrade action and reads the record again; DoLevelUp and AnimateUpgrades then compare that
 * record with the stored stats. The steps are registered as named operations, and _step records
 * how far the sequence has come. Escape finishes a pending drain before it closes the popup.
 */
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"

#include <algorithm>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace MainMenuUI {

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorType;

// How long a stat takes to count up; the drain has its own length in ReverseFillDuration.
constexpr float kCountUpSeconds = 1.0f;

// Looks at immediate children only and returns the first match. A null parent gives null, so
// callers can pass an unset row without checking it.
engine::GameObject* DirectChild(engine::GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

// The text on a row's named child or below it.
engine::Text* RowText(engine::GameObject* parent, const char* name) {
  engine::GameObject* child = DirectChild(parent, name);
  return child ? child->GetComponentInChildren<engine::Text>(true) : nullptr;
}

std::string Name(engine::GameObject* object) { return object ? object->name() : std::string("none"); }

}  // namespace

CardUpgradePopup::CardUpgradePopup() {
  RegisterOperation("StartFillerReverse", [this] { StartFillerReverse(); });
  RegisterOperation("DoLevelUp", [this] { DoLevelUp(); });
  RegisterOperation("AnimateUpgrades", [this] { AnimateUpgrades(); });
  RegisterOperation("SetAreaDamage", [this] { SetAreaDamage(); });
  RegisterOperation("OnClose", [this] { OnClose(); });
}

// Without a game manager the last record read stays in place.
void CardUpgradePopup::ReadRecord() {
  if (_gameManager) _warriorData = _gameManager->GetWarriorData(_warriorId);
}

// Healing and attack share one row, so the stored value, the comparison and the count all go
// through here; reading Attack directly would show the wrong figure for a healer.
int CardUpgradePopup::ShownAttack(const GameManager::WarriorData& data) const {
  return data.WarriorType == WarriorType::Healer ? data.HealingPoints : data.Attack;
}

// Has to run before the other steps: it stores the callbacks and the old stats that they use.
void CardUpgradePopup::Show(const std::string& warriorId, std::function<void()> onUpgrade,
                            std::function<void()> onClose) {
  engine::Debug::Log("Show Card Upgrade Popup : " + warriorId);
  _gameManager = GameManagerController::instance;
  _upgradeAction = std::move(onUpgrade);
  _onClose = std::move(onClose);
  _warriorId = warriorId;
  ReadRecord();
  // Stays hidden until FinishDrain, so the control can't close the popup before the upgrade is
  // applied.
  if (CloseControl) CloseControl->SetActive(false);

  const int tierNumber = static_cast<int>(_warriorData.Tier);
  // A tier with no entry in the list keeps the background already set: with 3 sprites, tier number
  // 3 is skipped.
  if (CardBackgroundImage && tierNumber < static_cast<int>(Backgrounds.size())) {
    CardBackgroundImage->sprite = Backgrounds[tierNumber];
  }
  if (CardNameText) CardNameText->SetText(_warriorData.Name);
  if (CardLevelStatusText && _gameManager) CardLevelStatusText->SetText(_gameManager->GetWarriorUpgradeCardsStatus(warriorId));
  if (CardTierText) CardTierText->SetText(GameManager::ToString(_warriorData.Tier) + " Card");
  if (CardLevelText) CardLevelText->SetText("Level " + std::to_string(_warriorData.Level));
  if (CardLevelFillerImage) {
    CardLevelFillerImage->gameObject().SetActive(true);
    // The bar starts full whatever the card count, since the drain runs it from here down to 0.
    CardLevelFillerImage->fillAmount = 1;
    CardLevelFillerImage->color = FullGreenColor;
  }
  if (CardIconImage) CardIconImage->sprite = GameManagerController::GetWarriorSprite(warriorId);
  if (ArrowLevelBar) ArrowLevelBar->color = FullGreenColor;

  const bool healer = _warriorData.WarriorType == WarriorType::Healer;
  if (AttackImage) {
    AttackImage->sprite = engine::Sprite::Load(std::string("Sprites/UI/UpgradeMenu/StatisticsIcons/") +
                                               (healer ? "Healing_Icon" : "Attack_Icon"));
  }
  if (AttackTitleText) AttackTitleText->SetText(healer ? "HEALING" : "ATK");

  // These values must stay as they are through the upgrade, because each gain is the new value
  // minus the stored one. The comparison uses the integer forms, so a change too small to alter
  // them shows no gain.
  _initialHealth = _warriorData.Health;
  _initialAttack = ShownAttack(_warriorData);
  _initialAttackSpeed = _warriorData.AttackSpeedInt();
  _initialSpeed = _warriorData.SpeedInt();
  _initialRange = _warriorData.RangeInt();
  _initialAreaDamage = _warriorData.AreaDamageInt();
  SetStat(AttackParent, _initialAttack);
  SetStat(HealthParent, _initialHealth);
  SetStat(AttackSpeedParent, _initialAttackSpeed);
  SetStat(SpeedParent, _initialSpeed);
  SetStat(RangeParent, _initialRange);
  const bool area = _warriorData.WarriorType == WarriorType::AreaDamage;
  if (AreaDamageParent) AreaDamageParent->SetActive(area);
  if (area) SetStat(AreaDamageParent, _initialAreaDamage);
}

// Does nothing when the row is unset or has no text under that child name.
void CardUpgradePopup::SetStat(engine::GameObject* parent, int value) {
  if (engine::Text* number = RowText(parent, "Stat_Amount_Txt")) number->SetText(std::to_string(value));
}

// --- The drain -------------------------------------------------------------------------

void CardUpgradePopup::StartFillerReverse() {
  // Once only: the back key may already have run the drain to its end.
  if (_step != Step::Shown) return;
  // Set before the tweens start, so that a second call returns at the check above and the upgrade
  // action can't run twice.
  _step = Step::Draining;
  engine::Debug::Log("StartFillerReverse");
  if (CardLevelFillerImage) {
    CardLevelFillerImage->gameObject().SetActive(true);
    CardLevelFillerImage->color = Utilities::Helper::ToColor("#37DCFF");
    _fillTween = engine::UITweens::FillTo(CardLevelFillerImage, 0, ReverseFillDuration);
  }
  // Start of the count. With 12 cards and a need of 10, the text runs from 12/10 to 2/10; with
  // fewer cards than needed it stops at 0.
  _shownCards = _warriorData.Cards;
  const int need = _warriorData.NextLevelCards;
  // The count runs down by what the level costs: the cards beyond it stay, and show.
  const int left = std::max(0, _warriorData.Cards - need);
  // The end of this count, not of the bar's tween, leads to FinishDrain and so to the upgrade
  // itself.
  _countTween = engine::Tween::ToInt(
                    &gameObject(), [this] { return _shownCards; },
                    [this, need](int x) {
                      _shownCards = x;
                      if (CardLevelStatusText) CardLevelStatusText->SetText(std::to_string(x) + "/" + std::to_string(need));
                      if (ArrowLevelBar) ArrowLevelBar->color = ArrowEmptyBarColor;
                    },
                    left, ReverseFillDuration)
                    .OnComplete([this] { FinishDrain(); });
}

void CardUpgradePopup::FinishDrain() {
  engine::Debug::Log("StartFillerReverse Do Upgrade");
  // The action comes before the record is read again, so that the copy holds its result. The
  // stored old stats are left alone for the comparison that follows.
  if (_upgradeAction) _upgradeAction();
  ReadRecord();
  engine::Debug::Log("Reverse : " + std::to_string(_warriorData.Level));
  engine::Debug::Log("_initialAttack : " + std::to_string(_initialAttack) +
                     " _warriorData.Attack : " + std::to_string(_warriorData.Attack));
  engine::Debug::Log("_initialHealth : " + std::to_string(_initialHealth) +
                     " _warriorData.Health : " + std::to_string(_warriorData.Health));
  // The new level's bar: the cards left over against the new need.
  if (CardLevelStatusText) {
    CardLevelStatusText->SetText(std::to_string(_warriorData.Cards) + "/" + std::to_string(_warriorData.NextLevelCards));
  }
  // A need of 0 would divide by zero, so the bar is then left as the drain had it.
  if (CardLevelFillerImage && _warriorData.NextLevelCards > 0) {
    // The bar's tween has the same length as the count and may still be writing, which would
    // overwrite the value set next. For example, 2 cards of 20 fill 0.1 of the bar, and more cards
    // than needed fill it to 1.
    _fillTween.Kill();
    CardLevelFillerImage->fillAmount =
        std::clamp(static_cast<float>(_warriorData.Cards) / static_cast<float>(_warriorData.NextLevelCards), 0.0f, 1.0f);
  }
  _step = Step::Drained;
  if (rootAnimator) rootAnimator->SetBool("isDrained", true);
  if (CloseControl) CloseControl->SetActive(true);
}

// --- After the drain -------------------------------------------------------------------------

void CardUpgradePopup::DoLevelUp() {
  engine::Debug::Log("DoLevelUp");
  engine::Haptics::Play(LevelUpHaptic);
  if (CardLevelText) CardLevelText->SetText("Level " + std::to_string(_warriorData.Level));
  if (mainAnimator && mainAnimator->HasParameter("levelUp")) mainAnimator->SetTrigger("levelUp");
  // Moves on only from Drained, so a call at another step doesn't set the sequence back.
  if (_step == Step::Drained) _step = Step::LevelShown;

  ReadRecord();
  const GameManager::WarriorData& now = _warriorData;
  // A row is marked only if its value changed. It still shows the old number here, with the gain
  // beside it: 20 going to 25 reads 20 and +5 until AnimateUpgrades counts it up.
  if (ShownAttack(now) != _initialAttack) SetStatUpgrade(AttackParent, _initialAttack, ShownAttack(now) - _initialAttack);
  if (now.Health != _initialHealth) SetStatUpgrade(HealthParent, _initialHealth, now.Health - _initialHealth);
  if (now.AttackSpeedInt() != _initialAttackSpeed) {
    SetStatUpgrade(AttackSpeedParent, _initialAttackSpeed, now.AttackSpeedInt() - _initialAttackSpeed);
  }
  if (now.SpeedInt() != _initialSpeed) SetStatUpgrade(SpeedParent, _initialSpeed, now.SpeedInt() - _initialSpeed);
  if (now.RangeInt() != _initialRange) SetStatUpgrade(RangeParent, _initialRange, now.RangeInt() - _initialRange);
  engine::Debug::Log("Initial Area Damage : " + std::to_string(_initialAreaDamage) +
                     " Warrior Area Damage : " + Utilities::StringUtilities::floatToString(now.AreaDamage));
  if (now.AreaDamageInt() != _initialAreaDamage) {
    SetStatUpgrade(AreaDamageParent, _initialAreaDamage, now.AreaDamageInt() - _initialAreaDamage);
  }
}

void CardUpgradePopup::SetStatUpgrade(engine::GameObject* parent, int value, int upgradeValue) {
  if (!parent) return;
  engine::Debug::Log("Set Stat Upgrade parent " + parent->name() + " : value " + std::to_string(value) +
                     " : upgradeValue " + std::to_string(upgradeValue));
  // The background is the row's first child and the mark its fourth, both found by position, while
  // the texts are found by name. Reordering a row's children would change the wrong objects.
  if (engine::Transform* first = parent->transform().GetChild(0)) {
    if (auto* background = first->gameObject().GetComponent<engine::Image>()) background->sprite = GreenBackgroundStat;
  }
  SetStat(parent, value);
  if (engine::Transform* mark = parent->transform().GetChild(3)) mark->gameObject().SetActive(true);
  if (engine::GameObject* plus = DirectChild(parent, "Stats_UpgadeTxt")) {
    plus->SetActive(true);
    if (auto* text = plus->GetComponentInChildren<engine::Text>(true)) text->SetText("+" + std::to_string(upgradeValue));
  }
}

void CardUpgradePopup::AnimateUpgrades() {
  ReadRecord();
  // Drained is accepted as well, so the count can start even if DoLevelUp has not run.
  if (_step == Step::LevelShown || _step == Step::Drained) _step = Step::Counting;
  const GameManager::WarriorData& now = _warriorData;
  if (ShownAttack(now) != _initialAttack) AnimateUpgrade(AttackParent, ShownAttack(now), ShownAttack(now) - _initialAttack);
  if (now.Health != _initialHealth) AnimateUpgrade(HealthParent, now.Health, now.Health - _initialHealth);
  if (now.AttackSpeedInt() != _initialAttackSpeed) {
    AnimateUpgrade(AttackSpeedParent, now.AttackSpeedInt(), now.AttackSpeedInt() - _initialAttackSpeed);
  }
  if (now.SpeedInt() != _initialSpeed) AnimateUpgrade(SpeedParent, now.SpeedInt(), now.SpeedInt() - _initialSpeed);
  if (now.RangeInt() != _initialRange) AnimateUpgrade(RangeParent, now.RangeInt(), now.RangeInt() - _initialRange);
}

// Here value is the new total, unlike in SetStatUpgrade, where it is the old one; the starting
// number is value minus upgradeValue.
void CardUpgradePopup::AnimateUpgrade(engine::GameObject* parent, int value, int upgradeValue) {
  engine::Debug::Log("AnimateUpgrade parent " + Name(parent) + " : value " + std::to_string(value) +
                     " : upgradeValue " + std::to_string(upgradeValue));
  engine::Text* number = RowText(parent, "Stat_Amount_Txt");
  engine::Text* plus = RowText(parent, "Stats_UpgadeTxt");
  // Both texts are needed, since each step of the count writes to the two together.
  if (!number || !plus) return;
  number->SetText(std::to_string(value - upgradeValue));
  plus->SetText("+" + std::to_string(upgradeValue));
  // The number and the mark live on this popup, so the counter is owned by it.
  auto u = std::make_shared<int>(upgradeValue);
  // Counts the remaining gain down to 0, so number and gain always add up to the new total: for 25
  // with a gain of 5 the row goes from 20 and +5 through 22 and +3 to 25 and +0. The counter is
  // shared by both callbacks and so outlives this call.
  engine::Tween::ToInt(
      &gameObject(), [u] { return *u; },
      [u, number, plus, value](int x) {
        *u = x;
        number->SetText(std::to_string(value - x));
        plus->SetText("+" + std::to_string(x));
      },
      0, kCountUpSeconds)
      .OnComplete([plus] { plus->gameObject().SetActive(false); });
}

void CardUpgradePopup::SetAreaDamage() {
  // Goes by the warrior's type and not by whether the value changed, so the row is hidden for the
  // other types.
  if (AreaDamageParent) AreaDamageParent->SetActive(_warriorData.WarriorType == WarriorType::AreaDamage);
}

// --- Closing --------------------------------------------------------------------------------

void CardUpgradePopup::Update() {
  if (!_closed && engine::Input::GetKeyDown(engine::Key::Escape)) {
    // A drain cut short still levels up, once: it is run to its end first.
    if (_step == Step::Shown) StartFillerReverse();
    // Not an else branch: a press at Shown has just started the drain above and must finish it
    // here too. The bar is completed before the count, so that the fill set by FinishDrain is the
    // last one written.
    if (_step == Step::Draining) {
      _fillTween.Complete();
      _countTween.Complete();
    }
    OnClose();
  }
}

void CardUpgradePopup::OnClose() {
  if (_closed) return;
  // Set before the callback, so a second close, even one made from inside it, returns early: the
  // callback runs once and the object is destroyed once.
  _closed = true;
  if (_onClose) _onClose();
  engine::Destroy(&gameObject());
}

}  // namespace MainMenuUI

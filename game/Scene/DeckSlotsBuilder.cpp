#include "Scene/DeckSlotsBuilder.h"

#include <string>
#include <vector>

#include "Scene/AudioBuilder.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using GameManager::GameManagerController;
using GameManager::HireWarriorChance;
using GameManager::WarriorDeckSlotController;
using GameManager::WarriorTier;
using engine::UIFactory;

constexpr int kSlotCount = 5;

// The row sits at the bottom of the 1080×1920 HUD, above its summon button.
constexpr float kRowX = 20, kRowY = 1380;
constexpr float kSlotWidth = 200, kSlotGap = 10;
constexpr float kCardSize = 200;   // the square the card pictures stand in
constexpr float kButtonY = 206, kButtonHeight = 56;
constexpr float kSlotHeight = kButtonY + kButtonHeight;
constexpr float kEffectHeight = 60;

// Weights of the five warriors of a tier, warrior 1 first: the basic warriors
// come a little more often.
constexpr int kSummonWeights[5] = {30, 25, 20, 15, 10};

engine::Color Hex(const char* hex) { return engine::Color::FromHex(hex); }

engine::Image* CardImage(engine::GameObject* parent, const char* name, engine::Rect rect) {
  engine::Image* image = UIFactory::CreateImage(parent, name, rect, nullptr);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

WarriorDeckSlotController* BuildSlot(engine::GameObject* row, int index) {
  const engine::Rect slotRect{index * (kSlotWidth + kSlotGap), 0, kSlotWidth, kSlotHeight};
  engine::RectTransform* slotRoot = UIFactory::CreateRect(row, "DeckSlot_" + std::to_string(index), slotRect);
  engine::GameObject* slotObject = &slotRoot->gameObject();
  auto* slot = slotObject->AddComponent<WarriorDeckSlotController>();

  engine::Image* inactive = UIFactory::CreatePanel(slotObject, "warriorInactiveHolder", {0, 0, kCardSize, kCardSize},
                                                   Hex("#2A2440"));
  UIFactory::CreateText(&inactive->gameObject(), "EmptyText", {0, 0, kCardSize, kCardSize}, "Empty", 30,
                        Hex("#6E6690"));
  slot->warriorInactiveHolder = &inactive->gameObject();

  engine::RectTransform* active = UIFactory::CreateRect(slotObject, "warriorActiveHolder", {0, 0, kSlotWidth, kSlotHeight});
  engine::GameObject* activeObject = &active->gameObject();
  slot->warriorActiveHolder = activeObject;

  UIFactory::CreatePanel(activeObject, "CardFrame", {0, 0, kCardSize, kCardSize}, Hex("#3D3560"));
  // The copies stand in a fan, the first in front.
  slot->warriorImage_3 = CardImage(activeObject, "warriorImage_3", {70, 14, 120, 120});
  slot->warriorImage_2 = CardImage(activeObject, "warriorImage_2", {40, 30, 120, 120});
  slot->warriorImage_1 = CardImage(activeObject, "warriorImage_1", {10, 46, 130, 130});

  engine::Image* fill = UIFactory::CreatePanel(activeObject, "spawnCooldownFillBar", {0, 0, kCardSize, kCardSize},
                                               engine::Color{1, 1, 1, 0.25f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::FillMethod::Vertical;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  slot->spawnCooldownFillBar = fill;

  slot->warriorsCountText = UIFactory::CreateText(activeObject, "warriorsCountText", {120, 150, 76, 46}, "x1", 34);
  slot->warriorsCountText->bold = true;

  const float half = (kSlotWidth - 6) / 2;
  engine::Button* merge = UIFactory::CreateButton(activeObject, "mergeActiveButton", {0, kButtonY, half, kButtonHeight},
                                                  "Merge");
  if (auto* face = merge->gameObject().GetComponent<engine::Image>()) face->color = Hex("#3FA34D");
  merge->onClick += [slot] { slot->MergeWarriors(); };
  ClickSound(*merge, "Merge");
  slot->mergeActiveButton = &merge->gameObject();

  engine::Image* mergeGrey = UIFactory::CreatePanel(activeObject, "mergeInactiveButton",
                                                    {0, kButtonY, half, kButtonHeight}, Hex("#55506A"));
  UIFactory::CreateText(&mergeGrey->gameObject(), "Label", {0, 0, half, kButtonHeight}, "Merge", 30, Hex("#8C87A0"));
  slot->mergeInactiveButton = &mergeGrey->gameObject();

  engine::Button* sell = UIFactory::CreateButton(activeObject, "SellButtonObject",
                                                 {kSlotWidth - half, kButtonY, half, kButtonHeight}, "");
  if (auto* face = sell->gameObject().GetComponent<engine::Image>()) face->color = Hex("#C9822B");
  sell->onClick += [slot] { slot->SellWarriors(); };
  ClickSound(*sell, "Sell");
  slot->SellButtonObject = &sell->gameObject();
  UIFactory::CreateImage(&sell->gameObject(), "FoodIcon", {6, 8, 40, 40}, engine::Sprite::Load("Sprites/UI/FoodIcon"))
      ->raycastTarget = false;
  slot->warriorsSellPriceText =
      UIFactory::CreateText(&sell->gameObject(), "warriorsSellPriceText", {44, 0, half - 48, kButtonHeight}, "0", 30);

  engine::RectTransform* effect =
      UIFactory::CreateRect(slotObject, "SellEffect", {0, -kEffectHeight, kSlotWidth, kEffectHeight});
  slot->SellEffectText = UIFactory::CreateText(&effect->gameObject(), "SellEffectText",
                                               {0, 0, kSlotWidth, kEffectHeight}, "+0", 40, Hex("#7CFC7C"));
  slot->SellEffectText->bold = true;
  effect->gameObject().SetActive(false);
  slot->SellEffect = &effect->gameObject();

  // Empty until the first summon.
  activeObject->SetActive(false);
  merge->gameObject().SetActive(false);
  return slot;
}

std::vector<HireWarriorChance> TierChances(WarriorTier tier, const char* lowerName) {
  std::vector<HireWarriorChance> list;
  for (int n = 1; n <= 5; ++n) {
    list.push_back({"warrior_" + std::to_string(n) + "_" + lowerName, kSummonWeights[n - 1], tier});
  }
  return list;
}

}  // namespace

void BuildDeckSlots(engine::RectTransform* hudParent, GameManagerController& manager) {
  if (!hudParent) {
    engine::Debug::LogError("BuildDeckSlots: no HUD parent for \"DeckSlots\"");
    return;
  }
  const float rowWidth = kSlotCount * kSlotWidth + (kSlotCount - 1) * kSlotGap;
  // A parent as tall as the HUD gets the row at its bottom; a smaller one is
  // the area kept for the row, which then starts at its corner.
  const bool wholeHud = hudParent->rect().h >= kRowY + kSlotHeight;
  const engine::Rect rowRect = wholeHud ? engine::Rect{kRowX, kRowY, rowWidth, kSlotHeight}
                                        : engine::Rect{0, 0, rowWidth, kSlotHeight};
  engine::RectTransform* row = UIFactory::CreateRect(&hudParent->gameObject(), "DeckSlots", rowRect);
  manager.warriorDeckSlotControllersList.clear();
  for (int i = 0; i < kSlotCount; ++i) manager.warriorDeckSlotControllersList.push_back(BuildSlot(&row->gameObject(), i));
}

void AuthorSummonChances(GameManagerController& manager) {
  manager.commonWarriorsList = TierChances(WarriorTier::Common, "common");
  manager.rareWarriorsList = TierChances(WarriorTier::Rare, "rare");
  manager.epicWarriorsList = TierChances(WarriorTier::Epic, "epic");
}

}  // namespace Scene

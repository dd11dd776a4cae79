#include "Scene/DeckSlotsBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Scene/AudioBuilder.h"
#include "Scene/UiParts.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Gameplay/DeactivateSelfObject.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "engine/anim/Animator.h"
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

// The row stands in the HUD's deck panel, left of the summon button. Each
// slot is a framed card with its sell button under it and the merge button
// under that; every button is a full finger wide and high.
constexpr float kRowX = 24, kRowY = 1516;
constexpr float kSlotWidth = 150, kSlotGap = 8;
// The merge caption keeps inside the button face's rim, also at the largest text size
// (a narrower rim than a wide button's: the slot is narrow).
constexpr float kMergeCaptionInset = 14;
constexpr engine::Rect kMergeCaption{kMergeCaptionInset, 12, kSlotWidth - 2 * kMergeCaptionInset, 60};
constexpr float kMergeCaptionSize = 30;
constexpr float kCardHeight = 176;
constexpr float kButtonHeight = 96, kButtonGap = 6;
constexpr float kSellY = kCardHeight + kButtonGap;
constexpr float kMergeY = kSellY + kButtonHeight + kButtonGap;
constexpr float kSlotHeight = kMergeY + kButtonHeight;
constexpr float kEffectHeight = 60;
// The burst of a merge: it grows out of the card and fades within this time.
constexpr float kMergeEffectSeconds = 0.45f;

// Weights of the five warriors of a tier, warrior 1 first: the basic warriors
// come a little more often.
constexpr int kSummonWeights[5] = {30, 25, 20, 15, 10};

const engine::Color kParchment = engine::Color::FromHex("#F6E7C8");
const engine::Color kMutedText = engine::Color::FromHex("#8C87A0");
const engine::Color kInk{0.03f, 0.02f, 0.05f, 0.9f};

engine::SpritePtr HudSprite(const char* name) { return engine::Sprite::Load(std::string("Sprites/UI/Hud/") + name); }

engine::Image* Picture(engine::GameObject* parent, const char* name, engine::Rect rect, engine::SpritePtr sprite) {
  engine::Image* image = UIFactory::CreateImage(parent, name, rect, std::move(sprite));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

engine::Text* Caption(engine::GameObject* parent, const char* name, engine::Rect rect, const std::string& text,
                      float size, engine::Color color) {
  engine::Text* label = UIFactory::CreateText(parent, name, rect, text, size, color);
  label->bold = true;
  label->wrap = false;
  label->outline = kInk;
  return label;
}

// A bevelled button drawn by its own face, with no tint of its own.
engine::Button* FaceButton(engine::GameObject* parent, const char* name, engine::Rect rect, const char* face) {
  engine::Button* button = UIFactory::CreateButton(parent, name, rect, "", HudSprite(face));
  return button;
}

// The burst that plays over a merging slot, then hides itself.
engine::GameObject* BuildMergeEffect(engine::GameObject* slotObject) {
  const float size = kSlotWidth + 40;
  engine::Image* burst = Picture(slotObject, "MergeEffect", {(kSlotWidth - size) / 2, (kCardHeight - size) / 2, size, size},
                                 HudSprite("MergeBurst"));
  engine::GameObject& effect = burst->gameObject();
  effect.AddComponent<Gameplay::DeactivateSelfObject>();
  auto* animator = effect.AddComponent<engine::Animator>();
  animator->AddState("Burst", kMergeEffectSeconds, false, [&effect, burst](float t) {
    const float s = 0.5f + 0.8f * t;
    effect.transform().SetLocalScale({s, s, 1});
    burst->color.a = t < 0.3f ? 1.0f : std::max(0.0f, 1 - (t - 0.3f) / 0.7f);
  });
  animator->AddEvent("Burst", kMergeEffectSeconds * 0.98f, "deactivateMe");
  effect.SetActive(false);
  return &effect;
}

WarriorDeckSlotController* BuildSlot(engine::GameObject* row, int index) {
  const engine::Rect slotRect{index * (kSlotWidth + kSlotGap), 0, kSlotWidth, kSlotHeight};
  engine::RectTransform* slotRoot = UIFactory::CreateRect(row, "DeckSlot_" + std::to_string(index), slotRect);
  engine::GameObject* slotObject = &slotRoot->gameObject();
  auto* slot = slotObject->AddComponent<WarriorDeckSlotController>();

  // Empty: a sunken well with a faint warrior outline.
  engine::Image* inactive = Picture(slotObject, "warriorInactiveHolder", {0, 0, kSlotWidth, kCardHeight},
                                    HudSprite("SlotEmpty"));
  inactive->preserveAspect = false;
  slot->warriorInactiveHolder = &inactive->gameObject();

  engine::RectTransform* active = UIFactory::CreateRect(slotObject, "warriorActiveHolder", {0, 0, kSlotWidth, kSlotHeight});
  engine::GameObject* activeObject = &active->gameObject();
  slot->warriorActiveHolder = activeObject;

  // The frame's rim shows the card's tier.
  for (const char* tier : {"SlotFrame_Common", "SlotFrame_Rare", "SlotFrame_Epic"}) slot->CardFrameSprites.push_back(HudSprite(tier));
  slot->CardFrameImage = Picture(activeObject, "CardFrame", {0, 0, kSlotWidth, kCardHeight}, slot->CardFrameSprites[0]);
  slot->CardFrameImage->preserveAspect = false;
  // The copies stand in a fan inside the frame, the first in front.
  slot->warriorImage_3 = Picture(activeObject, "warriorImage_3", {50, 16, 84, 84}, nullptr);
  slot->warriorImage_2 = Picture(activeObject, "warriorImage_2", {32, 32, 92, 92}, nullptr);
  slot->warriorImage_1 = Picture(activeObject, "warriorImage_1", {14, 50, 104, 104}, nullptr);

  slot->tierMarkText = UiParts::TierMarkBadge(activeObject, "TierMark", {6, 8, 72, 38});
  engine::Image* fill = UIFactory::CreatePanel(activeObject, "spawnCooldownFillBar", {12, 12, kSlotWidth - 24, kCardHeight - 28},
                                               engine::Color{1, 1, 1, 0.22f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::FillMethod::Vertical;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  slot->spawnCooldownFillBar = fill;

  // The copy count on a badge at the card's lower right corner.
  const engine::Rect badge{kSlotWidth - 70, kCardHeight - 50, 64, 44};
  Picture(activeObject, "CountBadge", badge, HudSprite("CountBadge"))->preserveAspect = false;
  slot->warriorsCountText = Caption(activeObject, "warriorsCountText", {badge.x, badge.y - 2, badge.w, badge.h}, "x1", 30,
                                    engine::Color::FromHex("#F4C35A"));

  engine::Button* sell = FaceButton(activeObject, "SellButtonObject", {0, kSellY, kSlotWidth, kButtonHeight}, "SellButton");
  sell->onClick += [slot] { slot->SellWarriors(); };
  ClickSound(*sell, "Sell");
  slot->SellButtonObject = &sell->gameObject();
  Picture(&sell->gameObject(), "FoodIcon", {14, 20, 46, 46}, engine::Sprite::Load("Sprites/UI/FoodIcon"));
  slot->warriorsSellPriceText =
      Caption(&sell->gameObject(), "warriorsSellPriceText", {58, 12, kSlotWidth - 66, 60}, "0", 38, kParchment);
  slot->warriorsSellPriceText->alignment = engine::Alignment::MiddleLeft;

  engine::Button* merge = FaceButton(activeObject, "mergeActiveButton", {0, kMergeY, kSlotWidth, kButtonHeight}, "MergeButton");
  Caption(&merge->gameObject(), "Label", kMergeCaption, "MERGE", kMergeCaptionSize, kParchment);
  merge->onClick += [slot] { slot->MergeWarriors(); };
  ClickSound(*merge, "Merge");
  slot->mergeActiveButton = &merge->gameObject();

  engine::Image* mergeGrey = Picture(activeObject, "mergeInactiveButton", {0, kMergeY, kSlotWidth, kButtonHeight},
                                     HudSprite("MergeButtonOff"));
  mergeGrey->preserveAspect = false;
  Caption(&mergeGrey->gameObject(), "Label", kMergeCaption, "MERGE", kMergeCaptionSize, kMutedText);
  slot->mergeInactiveButton = &mergeGrey->gameObject();

  slot->MergeEffect = BuildMergeEffect(slotObject);

  engine::RectTransform* effect =
      UIFactory::CreateRect(slotObject, "SellEffect", {0, -kEffectHeight, kSlotWidth, kEffectHeight});
  slot->SellEffectText = Caption(&effect->gameObject(), "SellEffectText", {0, 0, kSlotWidth, kEffectHeight}, "+0", 44,
                                 engine::Color::FromHex("#7CFC7C"));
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

/*
 * Builds two object templates: the sheet that reveals a chest's contents prize by prize, and the
 * cell for its summary page. BuildPopup creates the widgets through small builders that store them
 * in the fields of ChestOpenRewardPopup, then BuildMainAnimation ties them to one Animator. From
 * there the Animator's bools pick the state, the state's callback sets each frame what is visible
 * and where it stands, and clip events fire at fixed moments. The callbacks read the popup's
 * fields, so the builders have to fill those before the animator first runs.
 */
#include "Scene/ChestOpenPopupTemplate.h"

#include <memory>

#include <algorithm>
#include <cmath>

#include "Scene/MainMenuParts.h"
#include "Scene/OddsPopupBuilder.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/ChestOddsButton.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using GameManager::GameManagerController;

// Clip lengths and the moments of their events (seconds).
constexpr float kAppearSeconds = 0.7f;
constexpr float kPrizeSeconds = 0.9f;
constexpr float kPrizeCountAt = 0.1f;
// Rise brings a prize to rest in 0.4 s, so the filling starts 0.1 s after it has landed.
constexpr float kPrizeFillAt = 0.5f;
constexpr float kFinishedSeconds = 0.5f;
constexpr float kSummaryAt = 0.3f;
constexpr float kPulseSeconds = 0.4f;

constexpr Rect kChest{340, 1060, 400, 400};
// BuildCell and the grid share this size. Four columns and three gaps make 4 * 200 + 3 * 24 = 872,
// exactly the grid's width in BuildSummary, so a wider cell needs a wider grid or fewer columns.
constexpr float kSummaryCellW = 200;
constexpr float kSummaryCellH = 250;

// Runs from 0 to 1 but overshoots on the way: at 0.5, u is -0.5 and the result is 1 - 0.3375 +
// 0.425 = 1.0875; the peak is about 1.1 near 0.58. Callers clamp t to 1, since beyond it the curve
// keeps growing.
float EaseOutBack(float t) {
  const float c = 1.7f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

// Asked anew in each frame callback, not kept at build time, so a change of the setting reaches a
// popup that is already open.
bool Still() { return Utilities::AccessibilitySettings::ReducedMotion(); }

// A small looping pulse for the bars and the upgrade arrow, switched on by the
// popup; with reduced motion they stay their size.
void AddPulse(GameObject& object, float amount) {
  auto* animator = object.AddComponent<engine::Animator>();
  engine::Transform* t = &object.transform();
  // k is the clip's progress, not seconds. Half a sine wave goes from 0 to 1 and back, so each
  // round starts and ends at scale 1 and the loop has no jump; an amount of 0.06 peaks at 1.06
  // halfway.
  animator->AddState("Pulse", kPulseSeconds, true, [t, amount](float k) {
    const float s = Still() ? 1.0f : 1 + amount * std::sin(k * 3.14159265f);
    t->SetLocalScale({s, s, 1});
  });
  animator->SetEnabled(false);
}

// A prize rises from the chest and grows past its size into place; with
// reduced motion it stands in place at once.
engine::RectTransform* Rise(GameObject& prize, Rect rest, float t) {
  engine::RectTransform* rect = prize.GetComponent<engine::RectTransform>();
  // Here t is in seconds. At 0 the prize sits 260 below its rest at scale 0.4; from 0.4 s on, k is
  // 1 and further calls just hold it in place.
  const float k = Still() ? 1.0f : std::min(1.0f, t / 0.4f);
  const float y = rest.y + 260 * (1 - EaseOutBack(k));
  rect->SetRect(rest.x, y, rest.w, rest.h);
  // The scale is capped at 1, so the overshoot shows in the position alone: at its peak the prize
  // stands about 26 above its rest, at full size.
  const float s = 0.4f + 0.6f * std::min(1.0f, EaseOutBack(k));
  prize.transform().SetLocalScale({s, s, 1});
  return rect;
}

void BuildCoinsPrize(GameObject& root, MainMenuUI::ChestOpenRewardPopup& popup) {
  // The coin clip in BuildMainAnimation passes this same rect to Rise, which sets it every frame,
  // so a change here alone is undone once the clip runs. The cards' rect is repeated in the card
  // clip in the same way.
  GameObject& coins = UIFactory::CreateRect(&root, "CoinsPrizeParent", {190, 300, 700, 620})->gameObject();
  Decoration(&coins, "CoinPicture", {200, 20, 300, 300}, engine::Sprite::Load("Sprites/EndGameMenu_Coins"))
      ->preserveAspect = true;
  popup.CoinsPrizeAmountText = Label(&coins, "CoinsPrizeAmountText", {0, 330, 700, 110}, "", 96, kGold, true);
  GameObject& bar = UIFactory::CreateRect(&coins, "MyCoinsBar", {130, 470, 440, 110})->gameObject();
  Decoration(&bar, "Pill", {40, 0, 400, 110}, UiSprite("CurrencyPill"));
  Decoration(&bar, "Icon", {0, 0, 110, 110}, UiSprite("CoinIcon"));
  popup.CoinsPrizeMyAmountText = Label(&bar, "CoinsPrizeMyAmountText", {120, 6, 300, 96}, "", 52, kParchment, true);
  AddPulse(bar, 0.06f);
  popup.CoinsPrizeParent = &coins;
}

void BuildCardsPrize(GameObject& root, MainMenuUI::ChestOpenRewardPopup& popup) {
  GameObject& cards = UIFactory::CreateRect(&root, "CardsPrizeParent", {140, 200, 800, 820})->gameObject();
  popup.CardsPrizeCardTierText = Label(&cards, "CardsPrizeCardTierText", {0, 0, 800, 70}, "", 48, kParchment, true);
  popup.CardsPrizeBakgroundImage = Decoration(&cards, "CardsPrizeBakgroundImage", {250, 80, 300, 380}, nullptr);
  GameObject& card = popup.CardsPrizeBakgroundImage->gameObject();
  popup.CardsPrizeCardImage = Decoration(&card, "CardsPrizeCardImage", {30, 70, 240, 240}, nullptr);
  popup.CardsPrizeCardImage->preserveAspect = true;
  popup.CardsPrizeLevelText = Label(&card, "CardsPrizeLevelText", {10, 18, 280, 50}, "", 36, kParchment, true);
  // Created after the card so that it draws over it: the badge starts at x 500 and the card ends
  // at 250 + 300 = 550, so it overlaps the top right corner.
  Decoration(&cards, "AmountBadge", {500, 60, 170, 90}, MenuSprite("GemPill"));
  popup.CardsPrizeAmountText = Label(&cards, "CardsPrizeAmountText", {500, 64, 170, 76}, "", 56, kParchment, true);
  popup.CardsPrizeNewLabel = &Label(&cards, "CardsPrizeNewLabel", {130, 90, 160, 60}, "NEW!", 40, kGold, true)
                                  ->gameObject();
  popup.CardsPrizeCardNameText = Label(&cards, "CardsPrizeCardNameText", {0, 478, 800, 80}, "", 58, kParchment, true);

  GameObject& bar = UIFactory::CreateRect(&cards, "CardsBar", {150, 590, 500, 100})->gameObject();
  Decoration(&bar, "Back", {40, 20, 440, 60}, MenuSprite("BarBack"));
  popup.CardsPrizeStatusFiller = Decoration(&bar, "CardsPrizeStatusFiller", {46, 26, 428, 48}, MenuSprite("BarFill"));
  // Filled draws only a share of the sprite, so progress is set through fillAmount while the rect
  // keeps its inset of 6 within the back.
  popup.CardsPrizeStatusFiller->type = engine::Image::Type::Filled;
  popup.CardsPrizeUpgradeArrow = Decoration(&bar, "CardsPrizeUpgradeArrow", {0, 18, 64, 64}, MenuSprite("UpArrow"));
  AddPulse(popup.CardsPrizeUpgradeArrow->gameObject(), 0.15f);
  popup.CardsPrizeStatusText = Label(&bar, "CardsPrizeStatusText", {40, 20, 440, 60}, "", 40, kParchment, true);
  // The arrow is a child of this bar and pulses too, so the scales multiply: with both at their
  // peak it stands at 1.15 * 1.05, about 1.21 times its size.
  AddPulse(bar, 0.05f);
  popup.CardsPrizeParent = &cards;
}

void BuildSummary(GameObject& root, MainMenuUI::ChestOpenRewardPopup& popup) {
  GameObject& summary = UIFactory::CreateStretched(&root, "FinalSummaryParent")->gameObject();
  // The summary page takes every tap that misses its button.
  UIFactory::CreatePanel(&summary, "Sheet", {0, 0, 1080, 1920}, engine::Color{0.02f, 0.01f, 0.04f, 0.6f});
  GameObject& ribbon = UIFactory::CreateRect(&summary, "Ribbon", {140, 330, 800, 180})->gameObject();
  Decoration(&ribbon, "Frame", {0, 0, 800, 180}, UiSprite("Banner"));
  Label(&ribbon, "Title", {110, 14, 580, 136}, "REWARDS", 64, kParchment, true);
  // Three rows take 3 * 250 + 2 * 24 = 798 of the 800 in height, so twelve cells fit; a fourth row
  // would reach down over the close button at y 1460.
  GameObject& grid = UIFactory::CreateRect(&summary, "FinalSummaryGridParent", {104, 560, 872, 800})->gameObject();
  auto* layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {kSummaryCellW, kSummaryCellH};
  layout->spacing = {24, 24};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 4;
  // Rows are centred on the page, a last row that is not full too.
  layout->childAlignment = engine::Alignment::UpperCenter;
  layout->alignLastRow = true;
  popup.FinalSummaryParent = &summary;
  popup.FinalSummaryGridParent = &grid;

  engine::Button* close = CaptionButton(&summary, "Close_Button", {290, 1460, 500, 170}, "CLOSE", "Hud/ButtonGreen",
                                        "Menu/ButtonGreenPressed");
  // The click tests a handle instead of keeping the raw pointer, so a click that arrives after the
  // popup is destroyed does nothing.
  const engine::Handle<MainMenuUI::ChestOpenRewardPopup> handle(&popup);
  close->onClick.Subscribe([handle] {
    if (auto* p = handle.get()) p->OnCloseClicked();
  });
  popup.CloseButton = &close->gameObject();
}

// The main animation: the chest drops in and opens on the first prize; each
// prize rises from the chest; "isFinished" leads to the summary page.
void BuildMainAnimation(GameObject& root, MainMenuUI::ChestOpenRewardPopup& popup, GameObject& chest,
                        GameObject& rays, GameObject& hint) {
  auto* animator = root.AddComponent<engine::Animator>();
  popup.mainAnimation = animator;
  // The clip callbacks keep raw pointers and references. The animator sits on root, and the popup,
  // chest, rays and hint are on or under that same root, so they share its lifetime as long as
  // none is destroyed on its own.
  MainMenuUI::ChestOpenRewardPopup* p = &popup;
  engine::RectTransform* chestRect = chest.GetComponent<engine::RectTransform>();
  // Each state calls this every frame with its whole picture of the stage, so none relies on what
  // the state before it left behind. Rays and hint show only while a prize is out, and the summary
  // is visible exactly when the stage is not.
  auto show = [p, &chest, &rays, &hint](bool coins, bool cards, bool onStage) {
    p->CoinsPrizeParent->SetActive(coins);
    p->CardsPrizeParent->SetActive(cards);
    chest.SetActive(onStage);
    rays.SetActive(onStage && (coins || cards));
    hint.SetActive(onStage && (coins || cards));
    p->FinalSummaryParent->SetActive(!onStage);
  };
  auto openChest = [p](bool open) {
    p->ChestImage->sprite = GameManagerController::GetChestSprite(p->chestType(), open);
  };

  animator->AddState("ChestPopUp_Appear", kAppearSeconds, false, [show, chestRect](float t) {
    show(false, false, true);
    // The chest drops in from above, bouncing into place; with reduced motion it is there from the start.
    const float y = Still() ? kChest.y : kChest.y - 900 * (1 - EaseOutBack(std::min(1.0f, t * 1.2f)));
    // The factor 1.2 ends the drop at 5/6 of the clip, about 0.58 s. The chest starts at y 1060 -
    // 900 = 160 and dips to about 1150 before it settles.
    chestRect->SetRect(kChest.x, y, kChest.w, kChest.h);
  });
  animator->AddState("ChestPopUp_GoldOpenAnim", kPrizeSeconds, false, [show, openChest, p, chestRect](float t) {
    show(true, false, true);
    // The appearance can be cut short with the chest still in mid-air and closed, so both prize
    // clips put it in place and open it themselves instead of counting on the drop's end or its
    // OpenChestSprite event.
    chestRect->SetRect(kChest.x, kChest.y, kChest.w, kChest.h);
    openChest(true);
    // The callback gets progress from 0 to 1 and Rise wants seconds, hence the factor: at t = 0.5
    // it passes 0.45, when the prize is already at rest.
    Rise(*p->CoinsPrizeParent, {190, 300, 700, 620}, t * kPrizeSeconds);
  });
  animator->AddState("ChestPopUp_CardOpenAnim", kPrizeSeconds, false, [show, openChest, p, chestRect](float t) {
    show(false, true, true);
    chestRect->SetRect(kChest.x, kChest.y, kChest.w, kChest.h);
    openChest(true);
    Rise(*p->CardsPrizeParent, {140, 200, 800, 820}, t * kPrizeSeconds);
  });
  animator->AddState("ChestPopUp_Finished", kFinishedSeconds, false, [show](float) { show(false, false, false); });

  animator->AddBool("isGoldOpening");
  animator->AddBool("isCardOpening");
  animator->AddBool("isFinished");
  for (const char* from : {"ChestPopUp_Appear", "ChestPopUp_GoldOpenAnim", "ChestPopUp_CardOpenAnim"}) {
    animator->AddTransition(from, "ChestPopUp_Finished", "isFinished", true);
  }
  // The prize states lead to each other but not to themselves, so these bools start a clip for the
  // first prize and when the kind changes, not for a second prize of the same kind.
  animator->AddTransition({"ChestPopUp_Appear", "ChestPopUp_GoldOpenAnim", {{"isGoldOpening", true}}, false});
  animator->AddTransition({"ChestPopUp_Appear", "ChestPopUp_CardOpenAnim", {{"isCardOpening", true}}, false});
  animator->AddTransition({"ChestPopUp_GoldOpenAnim", "ChestPopUp_CardOpenAnim", {{"isCardOpening", true}}, false});
  animator->AddTransition({"ChestPopUp_CardOpenAnim", "ChestPopUp_GoldOpenAnim", {{"isGoldOpening", true}}, false});

  // Event times are seconds into the clip, unlike the progress that the state callbacks get.
  animator->AddEvent("ChestPopUp_Appear", kAppearSeconds, "OpenChestSprite");
  animator->AddEvent("ChestPopUp_GoldOpenAnim", kPrizeCountAt, "UpdateRemainingCards");
  animator->AddEvent("ChestPopUp_GoldOpenAnim", kPrizeFillAt, "StartFillingCoinsPrize");
  animator->AddEvent("ChestPopUp_CardOpenAnim", kPrizeCountAt, "UpdateRemainingCards");
  animator->AddEvent("ChestPopUp_CardOpenAnim", kPrizeFillAt, "StartFillingCardsBar");
  animator->AddEvent("ChestPopUp_Finished", kSummaryAt, "ShowFinalSummary");
  // The sounds of the reveal ride on the same clips.
  // The chest opens with its sound once, also when a tap cuts its appearance
  // short before the lid's moment.
  auto opened = std::make_shared<bool>(false);
  // The flag is shared by pointer because three events each hold a copy of this lambda; with a
  // flag per copy the sound could play up to three times. Nothing resets it, so it counts for the
  // life of this popup.
  auto openSound = [opened] {
    if (*opened) return;
    *opened = true;
    Audio::AudioManager::PlayAudioClip("ChestOpen");
  };
  animator->AddEvent("ChestPopUp_Appear", kAppearSeconds * 0.8f, openSound);
  animator->AddEvent("ChestPopUp_GoldOpenAnim", 0, [openSound] {
    Audio::AudioManager::PlayAudioClip("Coins");
    openSound();
  });
  animator->AddEvent("ChestPopUp_CardOpenAnim", 0, [openSound] {
    Audio::AudioManager::PlayAudioClip("CardReveal");
    openSound();
  });
}

// Builds nothing without a parent. Later children lie over earlier ones, so the order here is also
// the layering: tap area, rays, chest, prizes, hint, summary, then the odds button and its popup.
GameObject* BuildPopup(engine::Scene&, engine::Transform* parent) {
  if (!parent) return nullptr;
  GameObject& root =
      UIFactory::CreatePanel(&parent->gameObject(), "ChestOpenRewardPopup", {0, 0, 1080, 1920},
                             engine::Color{0.03f, 0.02f, 0.06f, 0.95f})
          ->gameObject();
  root.AddComponent<MainMenuUI::Popup>();
  auto* popup = root.AddComponent<MainMenuUI::ChestOpenRewardPopup>();
  popup->NextItemHaptic = engine::HapticPreset::Tap;
  popup->CardsBackgroundSprites = {MenuSprite("CardBack_Common"), MenuSprite("CardBack_Rare"),
                                   MenuSprite("CardBack_Epic")};
  popup->summaryCellTemplate = SummaryCellTemplate();

  // The whole sheet is the tap that goes on to the next prize.
  engine::Button* next = UIFactory::CreateButton(&root, "NextPrizeArea", {0, 0, 1080, 1920}, "");
  next->gameObject().GetComponent<engine::Image>()->color = engine::Color::clear();
  next->transition = engine::Selectable::Transition::None;
  const engine::Handle<MainMenuUI::ChestOpenRewardPopup> handle(popup);
  next->onClick.Subscribe([handle] {
    if (auto* p = handle.get()) p->OnNextPrizeClicked();
  });

  GameObject& rays = Decoration(&root, "Rays", {190, 260, 700, 700}, MenuSprite("Sunburst"))->gameObject();
  GameObject& chest = UIFactory::CreateRect(&root, "ChestHolder", kChest)->gameObject();
  // The picture, tier mark and count are children of the holder, so the clips move all of them by
  // setting one rect.
  popup->ChestImage = Decoration(&chest, "ChestImage", {0, 0, kChest.w, kChest.h}, nullptr);
  popup->ChestImage->preserveAspect = true;
  // The chest's tier mark over its top left corner, the prizes left over its top right.
  popup->ChestTierMarkText = TierMarkBadge(&chest, "TierMark", {-10, 30, 96, 48});
  Decoration(&chest, "CountBadge", {300, 10, 110, 110}, MenuSprite("Badge"));
  popup->CardsCountText = Label(&chest, "CardsCountText", {300, 10, 110, 104}, "", 56, kParchment, true);

  BuildCoinsPrize(root, *popup);
  BuildCardsPrize(root, *popup);
  GameObject& hint =
      Label(&root, "TapToContinue", {140, 1600, 800, 80}, "Tap to continue", 48, kMuted, true)->gameObject();
  BuildSummary(root, *popup);
  // Needs chest, rays and hint to exist, and its clips use the parents that the builders above
  // stored in the popup.
  BuildMainAnimation(root, *popup, chest, rays, hint);

  // What this chest type could have given, over the reveal; its popup over all.
  engine::Button* question = OddsQuestionButton(root, "ChestOddsButton", 48, 220);
  popup->chestOddsButton = question->gameObject().AddComponent<MainMenuUI::ChestOddsButton>();
  popup->chestOddsButton->popup = BuildOddsPopup(root, "ChestOddsPopup");
  const engine::Handle<MainMenuUI::ChestOddsButton> oddsHandle(popup->chestOddsButton);
  question->onClick.Subscribe([oddsHandle] {
    if (auto* b = oddsHandle.get()) b->ShowOdds();
  });
  return &root;
}

// TierMarkBadge returns the text inside the badge, so the mark is hidden by switching off the
// text's parent; hiding the text alone would leave the rest of the badge.
GameObject* BuildCell(engine::Scene&, engine::Transform* parent) {
  if (!parent) return nullptr;
  GameObject& cell =
      UIFactory::CreateRect(&parent->gameObject(), "SummaryCell", {0, 0, kSummaryCellW, kSummaryCellH})->gameObject();
  GameObject& bg = Decoration(&cell, "BG", {0, 0, kSummaryCellW, kSummaryCellH}, MenuSprite("CardBack_Common"))
                       ->gameObject();
  Decoration(&bg, "Icon", {30, 24, 140, 140}, nullptr)->preserveAspect = true;
  Label(&bg, "Amount_Txt", {0, 170, kSummaryCellW, 64}, "", 44, kParchment, true);
  // A card prize's tier mark over the top left corner; coins have none.
  TierMarkBadge(&bg, "TierMark", {6, 6, 76, 40})->transform().parent()->gameObject().SetActive(false);
  // Handed over inactive, with no icon and an empty amount, so it can be filled before it is seen;
  // whoever creates a cell has to switch it on.
  cell.SetActive(false);
  return &cell;
}
}  // namespace

// Only pairs a name with the build function. Each call of BuildPopup makes a fresh tree with its
// own callbacks and sound flag.
engine::ObjectTemplate ChestOpenPopupTemplate() { return {"Prefabs/MainMenu/ChestOpenRewardPopup", BuildPopup}; }

engine::ObjectTemplate SummaryCellTemplate() { return {"Prefabs/MainMenu/SummaryCell", BuildCell}; }

}  // namespace Scene

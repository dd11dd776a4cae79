/*
 * Builds one warrior card of the warriors menu and registers it as a template. BuildCell creates
 * all the faces a card can show at once, as groups stacked in the same place, and stores them in
 * the WarriorUpgradeCellController, which changes the card's look by switching groups on and off
 * and filling in their texts. Taps go the other way, from the buttons to the controller's
 * handlers. Creation order matters, since later siblings lie on top and get the touch first. A
 * small animator on the root shakes the card.
 */
#include "Scene/WarriorCellTemplate.h"

#include "Scripts/Utilities/AccessibilitySettings.h"

#include <cmath>
#include <string>

#include "Scene/WarriorsMenuParts.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using namespace WarriorsMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using MainMenuUI::WarriorUpgradeCellController;

constexpr float kW = kWarriorCellSize.x;
constexpr float kH = kWarriorCellSize.y;
// The buttons of the expanded face, in two rows under the card.
constexpr Rect kFirstButtonRow{-4, kH + 10, kW + 8, 100};
// It starts 8 below the first row and ends at kH + 218, so the open face reaches well past the
// cell's own rect.
constexpr Rect kSecondButtonRow{-4, kH + 118, kW + 8, 100};
// One shake of a card that may be swapped in the replace view.
constexpr float kShakeSeconds = 0.36f;
// How far the card moves to each side of its resting place.
constexpr float kShakePixels = 5;

// A group has the size of its parent, so its children are placed in card coordinates and can be
// shown or hidden together.
GameObject& Group(GameObject* parent, const char* name) {
  return UIFactory::CreateStretched(parent, name)->gameObject();
}

// The level, the card bar with its ready mark and its arrow, and the "12/20" on the bar.
struct CardFace {
  // The pointers are only carried from BuildFaceStats to the controller's fields; the objects
  // themselves belong to the cell.
  engine::Text* level;
  engine::Image* bar;
  engine::Image* arrow;
  engine::Text* cards;
};

// The suffix keeps the two copies apart and in step with the controller's field names: "" gives
// "WarriorLevelText" and "Ext" gives "WarriorLevelExtText".
CardFace BuildFaceStats(GameObject& parent, const std::string& suffix) {
  CardFace face{};
  face.level = Label(&parent, "WarriorLevel" + suffix + "Text", {8, 14, kW - 16, 40}, "Level 1", 32, kParchment, true);
  face.bar = ProgressBar(&parent, "LevelUp" + suffix + "BarFill", {14, 238, kW - 40, 44});
  // A child of the bar, so it hides along with it. CardFace has no pointer to it, so it must be
  // reached through the bar.
  Decoration(&face.bar->gameObject(), "ReadyMark", {-16, -6, 56, 56}, MenuSprite("ReadyMark"));
  face.cards = Label(&parent, "UpgradeCardsPrice" + suffix + "Text", {14, 238, kW - 40, 44}, "0/10", 30, kParchment,
                     true);
  // It overlaps the last 12 pixels of the bar's box and ends 2 past the card's right edge.
  face.arrow = BobbingArrow(&parent, "LevelUp" + suffix + "Arrow", {kW - 38, 226, 40, 56});
  return face;
}

GameObject* BuildCell(engine::Scene& scene, engine::Transform* parent) {
  GameObject* root = scene.CreateGameObject("WarriorUpgradeCell", parent);
  root->AddComponent<engine::RectTransform>()->SetRect(0, 0, kW, kH);
  auto* cell = root->AddComponent<WarriorUpgradeCellController>();
  // Starts off, so a closed card draws in the normal order with its neighbours.
  root->AddComponent<engine::SortingOverride>()->SetEnabled(false);

  GameObject& visible = Group(root, "VisibleHolder");
  cell->VisibleHolder = &visible;
  cell->NormalBackground = &Decoration(&visible, "NormalBackground", {-6, -6, kW + 12, kH + 18},
                                       MenuSprite("CardFrame"))->gameObject();

  // What a card with a warrior in it shows. Its counterpart is "EmptyCardParent", and the two fill
  // the same place.
  GameObject& filled = Group(&visible, "NonEmptyParent");
  cell->NonEmptyParent = &filled;
  cell->warriorTierBackgroundImage = Decoration(&filled, "warriorTierBackgroundImage", {6, 6, kW - 12, kH - 12},
                                                MenuSprite("TierBackground_Common"));
  cell->warriorImage = Decoration(&filled, "warriorImage", {24, 56, kW - 48, 172}, nullptr);
  cell->warriorImage->preserveAspect = true;
  cell->TierMarkText = TierMarkBadge(&filled, "TierMark", {8, 58, 76, 40});

  GameObject& stats = Group(&filled, "UnlockedStatsParent");
  cell->UnlockedStatsParent = &stats;
  const CardFace normal = BuildFaceStats(stats, "");
  cell->WarriorLevelText = normal.level;
  cell->LevelUpBarFill = normal.bar;
  cell->LevelUpArrow = normal.arrow;
  cell->UpgradeCardsPriceText = normal.cards;

  // Takes the place of the unlocked stats only. The portrait and the tier background belong to the
  // group above and stay visible behind the padlock.
  GameObject& locked = Group(&filled, "LockedParent");
  cell->LockedParent = &locked;
  engine::Image* padlock = Decoration(&locked, "Padlock", {(kW - 96) / 2, 96, 96, 96}, UiSprite("LockIcon"));
  padlock->preserveAspect = true;
  Label(&locked, "LockedText", {8, 236, kW - 16, 48}, "LOCKED", 32, kMuted, true);

  // Sticks out of the top right corner, 4 to the right and 10 above.
  GameObject& fresh = UIFactory::CreateRect(&filled, "NewLabelParent", {kW - 96, -10, 100, 48})->gameObject();
  UIFactory::CreatePanel(&fresh, "Pill", {0, 0, 100, 48}, engine::Color::FromHex("#C0432F"))->raycastTarget = false;
  Label(&fresh, "NewText", {0, 0, 100, 48}, "NEW", 30, kParchment, true);
  cell->NewLabelParent = &fresh;

  GameObject& empty = Group(&visible, "EmptyCardParent");
  cell->EmptyCardParent = &empty;
  cell->warriorTierBackgroundEmptyImage = Decoration(&empty, "warriorTierBackgroundEmptyImage",
                                                     {6, 6, kW - 12, kH - 12}, MenuSprite("TierBackground_Common"));
  cell->warriorTierBackgroundEmptyImage->color = {1, 1, 1, 0.35f};
  Decoration(&empty, "Outline", {6, 6, kW - 12, kH - 12}, MenuSprite("EmptySlot"));
  cell->EmptyCardMainText = Label(&empty, "EmptyCardMainText", {10, 40, kW - 20, 220}, "", 32, kParchment, true);

  // The tap that expands the card covers its whole face.
  engine::Button* expand =
      FaceButton(&visible, "ExpandClickArea", {0, 0, kW, kH}, "", nullptr, [cell] { cell->OnClickToExpand(); });
  // The image is made transparent and not removed, because it is what catches the touch. It lies
  // over the faces created before it.
  expand->gameObject().GetComponent<engine::Image>()->color = engine::Color::clear();
  cell->ExpandClickArea = &expand->gameObject();

  // The expanded face: the card a little larger, glowing, with its buttons under it.
  GameObject& open = Group(&visible, "CardClickedParent");
  // Created after the expand area, so its own buttons get the touches while it is open.
  cell->CardClickedParent = &open;
  // The large background is itself the button that closes the card. It calls the same handler as
  // the expand area, so that handler has to tell from the card's state which way to go.
  engine::Button* collapse = FaceButton(&open, "warriorTierBackgroundExtImage", {-8, -8, kW + 16, kH + 16}, "",
                                        MenuSprite("TierBackgroundExt_Common"), [cell] { cell->OnClickToExpand(); });
  cell->warriorTierBackgroundExtImage = collapse->gameObject().GetComponent<engine::Image>();
  cell->warriorExtImage = Decoration(&open, "warriorExtImage", {16, 50, kW - 32, 184}, nullptr);
  cell->warriorExtImage->preserveAspect = true;
  // These are separate objects from the normal face's stats, so a new level or card count has to
  // be written to both sets.
  const CardFace extended = BuildFaceStats(open, "Ext");
  cell->WarriorLevelExtText = extended.level;
  cell->LevelUpExtBarFill = extended.bar;
  cell->LevelUpExtArrow = extended.arrow;
  cell->UpgradeCardsPriceExtText = extended.cards;

  auto buttonRow = [&open](const char* parentName, Rect rect) -> GameObject& {
    return UIFactory::CreateRect(&open, parentName, rect)->gameObject();
  };
  // Placed from the row's own corner, as children are. Both rows have the same size, so one rect
  // serves all four buttons.
  const Rect face{0, 0, kFirstButtonRow.w, kFirstButtonRow.h};
  GameObject& use = buttonRow("UseButtonParent", kFirstButtonRow);
  FaceButton(&use, "UseButton", face, "USE", MenuSprite("ButtonGreen"), [cell] { cell->OnUseClicked(); });
  cell->UseButtonParent = &use;
  // Shares its place with "UseButtonParent", as the upgrade and info rows below share theirs, so
  // only one of each pair should be active at a time.
  GameObject& remove = buttonRow("RemoveButtonParent", kFirstButtonRow);
  FaceButton(&remove, "RemoveButton", face, "REMOVE", MenuSprite("ButtonRed"), [cell] { cell->OnRemoveClicked(); });
  cell->RemoveButtonParent = &remove;
  GameObject& upgrade = buttonRow("UpgradeButtonParent", kSecondButtonRow);
  // The caption is empty because the coin and the price stand in for it.
  engine::Button* upgradeButton = FaceButton(&upgrade, "UpgradeButton", face, "", MenuSprite("ButtonGreen"),
                                             [cell] { cell->OnUpgradeClicked(); });
  Decoration(&upgradeButton->gameObject(), "CoinIcon", {22, 16, 56, 56}, UiSprite("CoinIcon"))->preserveAspect = true;
  cell->UpgradeCoinsPriceText = Label(&upgradeButton->gameObject(), "UpgradeCoinsPriceText", {80, 4, face.w - 96, 78},
                                      "0", 38, kParchment, true, engine::Alignment::MiddleLeft);
  cell->UpgradeButtonParent = &upgrade;
  GameObject& info = buttonRow("InfoButtonParent", kSecondButtonRow);
  FaceButton(&info, "InfoButton", face, "INFO", MenuSprite("ButtonBlue"), [cell] { cell->OnInfoClicked(); });
  cell->InfoButtonParent = &info;

  // A sibling of "VisibleHolder", so the slot's outline can stay on screen while the card itself
  // is hidden.
  GameObject& invisible = Group(root, "InvisibleHolder");
  cell->InvisibleHolder = &invisible;
  GameObject& slot = Group(&invisible, "EmptySlotParent");
  Decoration(&slot, "Outline", {6, 6, kW - 12, kH - 12}, MenuSprite("EmptySlot"));
  cell->EmptySlotParent = &slot;
  // A new cell starts as a closed, unlocked card with a warrior in it: whatever differs from that
  // is switched off here.
  invisible.SetActive(false);
  open.SetActive(false);
  empty.SetActive(false);
  locked.SetActive(false);
  fresh.SetActive(false);

  cell->CommonTierBackgroundSprite = MenuSprite("TierBackground_Common");
  cell->RareTierBackgroundSprite = MenuSprite("TierBackground_Rare");
  cell->EpicTierBackgroundSprite = MenuSprite("TierBackground_Epic");
  cell->CommonTierBackgroundExtSprite = MenuSprite("TierBackgroundExt_Common");
  cell->RareTierBackgroundExtSprite = MenuSprite("TierBackgroundExt_Rare");
  cell->EpicTierBackgroundExtSprite = MenuSprite("TierBackgroundExt_Epic");

  // The replace view's shake: a quick side-to-side wobble while "isShaking".
  engine::Transform* t = &root->transform();
  auto* shake = root->AddComponent<engine::Animator>();
  shake->AddBool("isShaking");
  // Written again and again while the card rests, so the cell must sit at its parent's origin and
  // take its place in the menu from that parent. It also recentres a card whose shake was stopped
  // mid-swing.
  shake->AddState("Still", 1.0f, true, [t](float) { t->SetLocalPosition({0, 0, 0}); });
  shake->AddState("Shake", kShakeSeconds, true, [t](float time) {
    // With reduced motion the replace view's cards stand still (the "Replace" mark says what to tap).
    const float shakePixels = Utilities::AccessibilitySettings::ReducedMotion() ? 0.0f : kShakePixels;
    // The factor is 4π, which makes two full swings per clip: with a shift of 5 the card is at +5
    // when time is 0.125 and at -5 when it is 0.375. The sine is 0 at both ends, so the loop has
    // no jump.
    t->SetLocalPosition({shakePixels * std::sin(time * 12.566371f), 0, 0});
  });
  shake->AddTransition("Still", "Shake", "isShaking", true);
  shake->AddTransition("Shake", "Still", "isShaking", false);
  cell->shakeAnimator = shake;
  return root;
}

}  // namespace

// Only ties the path to the builder, so it has to run before a cell is requested by that path.
void RegisterWarriorCellTemplate() { engine::Resources::RegisterTemplate({kCellTemplatePath, BuildCell}); }

}  // namespace Scene

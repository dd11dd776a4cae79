/*
 * Builds the warriors tab's info popup once, hidden, and hands its changeable parts to the
 * UpgradeWarriorsMenuController as pointers. The controller's fields are the link between the two:
 * texts, icons and backgrounds start with placeholders, and the sprites and colours for their
 * other looks are stored beside them. Row and NextMark make the repeated stat pieces, and
 * BuildInfoPopup places them with the rest of the dialog. Later siblings draw over earlier ones,
 * so the order of creation matters.
 */
#include "Scene/InfoPopupBuilder.h"

#include <string>

#include "Scene/WarriorsMenuParts.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using namespace WarriorsMenu;
using engine::Alignment;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using MainMenuUI::UpgradeWarriorsMenuController;

// Centred across the 1080-wide layout: 60 + 960 + 60. Positions inside the dialog are relative to
// its top-left corner, with y growing downwards.
constexpr Rect kDialog{60, 230, 960, 1430};
// Two columns fill the dialog evenly: 50 + 420 + 20 + 420 = 910, which leaves 50 at the right edge
// of 960.
constexpr float kRowW = 420, kRowH = 110;
const engine::Color kInk = engine::Color::FromHex("#1A1222");

// Plain pointers to the pieces of one row, which belong to the scene objects. The caller passes on
// to the menu the ones that change later.
struct StatRow {
  GameObject* row;
  engine::Image* background;
  engine::Image* icon;
  engine::Text* title;
  engine::Text* value;
};

// One stat: the row's background, icon, title and value (the value's parent is the row).
StatRow Row(GameObject& dialog, const char* name, int column, int line, const char* title, const char* icon,
            const char* valueName) {
  const Rect at{50 + column * (kRowW + 20.0f), 700 + line * (kRowH + 16.0f), kRowW, kRowH};
  StatRow row{};
  row.row = &UIFactory::CreateRect(&dialog, name, at)->gameObject();
  row.background = Decoration(row.row, "Background", {0, 0, kRowW, kRowH}, MenuSprite("StatRow"));
  row.icon = Decoration(row.row, "Icon", {14, 14, 80, 80},
                        engine::Sprite::Load(std::string("Sprites/UI/UpgradeMenu/StatisticsIcons/") + icon));
  row.icon->preserveAspect = true;
  row.title = Label(row.row, "Title", {106, 8, 190, 40}, title, 30, kMuted, true, Alignment::MiddleLeft);
  row.value = Label(row.row, valueName, {106, 44, 190, 58}, "0", 44, kParchment, true, Alignment::MiddleLeft);
  return row;
}

// The "+N" a level-up adds, right of the row's white line: one line, so a
// three-digit gain ("+108") is never broken in two.
engine::Text* NextMark(GameObject* row, const char* name) {
  // Starts at 298, just past the white line that ends at 296, and ends at 414 inside the 420-wide
  // row. It stays empty until a gain is written.
  engine::Text* mark = Label(row, name, {298, 26, 116, 58}, "", 34, kGreen, true);
  mark->wrap = false;
  return mark;
}

}  // namespace

// Must run before the menu uses any of the fields set here. The popup stays active while it is
// built and is hidden in the last step.
void BuildInfoPopup(GameObject& root, UpgradeWarriorsMenuController& menu) {
  GameObject& popup = UIFactory::CreateStretched(&root, "InfoPopup")->gameObject();
  menu.InfoPopup = &popup;
  popup.AddComponent<MainMenuUI::Popup>();
  // Above the menu's upper bar and tab bar, which are drawn after the tab screens.
  popup.AddComponent<engine::SortingOverride>();
  // Shared by the backdrop and the close button, so both ways out go through the controller
  // instead of just hiding the object. It holds the menu by reference, so the menu must live as
  // long as these buttons.
  auto close = [&menu] { menu.OnInfoPopupStateChanged(false); };

  // The backdrop and the dialog are siblings, so a tap on the dialog never reaches the backdrop's close.
  engine::Button* backdrop =
      FaceButton(&popup, "InfoBackdrop", {0, 0, 1080, 1920}, "", nullptr, close);
  // The sheet covers the whole screen, so a press tint would make all of it flash.
  backdrop->transition = engine::Selectable::Transition::None;
  backdrop->gameObject().GetComponent<engine::Image>()->color = kDim;

  GameObject& dialog = UIFactory::CreateRect(&popup, "Dialog", kDialog)->gameObject();
  // An image that takes touches, unlike the decorations: it catches taps between the controls,
  // which would otherwise fall through to the backdrop and close the popup.
  UIFactory::CreateImage(&dialog, "Frame", {0, 0, kDialog.w, kDialog.h}, MenuSprite("InfoDialogFrame"));

  // The tier band across the top, in the tier's colour.
  menu.WarriorTierBackground = Decoration(&dialog, "WarriorTierBackground", {30, 30, 900, 120}, MenuSprite("TierBand"));
  menu.TierText = UIFactory::CreateText(&dialog, "TierText", {60, 36, 700, 100}, "Common", 60, kInk,
                                        Alignment::MiddleLeft);
  menu.TierText->bold = true;
  // x = 960 - 150 = 810, clear of the tier text that ends at 760. Created after the band, so it
  // draws on top of it.
  FaceButton(&dialog, "Close_Button", {kDialog.w - 150, 32, 116, 116}, "", MenuSprite("CloseButton"), close);

  Decoration(&dialog, "PortraitFrame", {50, 180, 300, 390}, MenuSprite("TierBackgroundExt_Common"));
  // No sprite yet; the portrait depends on the warrior shown. Keeping the aspect lets art of any
  // shape fit the 260 x 300 box undistorted.
  menu.WarriorIcon = Decoration(&dialog, "WarriorIcon", {70, 220, 260, 300}, nullptr);
  menu.WarriorIcon->preserveAspect = true;

  // Sized for the longest names of the data on one line ("Firepot Bombardier"): two lines ran into the type.
  menu.NameText = Label(&dialog, "NameText", {380, 180, 540, 84}, "", 42, kParchment, true, Alignment::MiddleLeft);
  menu.TypeText = Label(&dialog, "TypeText", {380, 262, 540, 56}, "", 38, kMuted, true, Alignment::MiddleLeft);
  menu.LevelText = Label(&dialog, "LevelText", {380, 330, 540, 64}, "Level 1", 46, kGold, true, Alignment::MiddleLeft);
  menu.LevelUpProgressImage = ProgressBar(&dialog, "LevelUpProgressImage", {390, 420, 430, 64});
  // A child of the bar, so it moves and hides with it. The negative offsets let it hang over the
  // bar's left end.
  Decoration(&menu.LevelUpProgressImage->gameObject(), "ReadyMark", {-22, -6, 76, 76}, MenuSprite("ReadyMark"));
  // Same rectangle as the progress bar and created after it, so the count is drawn over the fill.
  menu.CardsCountText = Label(&dialog, "CardsCountText", {390, 420, 430, 64}, "0/10", 38, kParchment, true);
  menu.UpgradeArrow = BobbingArrow(&dialog, "UpgradeArrow", {834, 404, 64, 88});
  menu.DescriptionText = Label(&dialog, "DescriptionText", {380, 500, 540, 180}, "", 32, kParchment, false,
                               Alignment::UpperLeft);

  // Attack and health hand over more than their value, since these two rows can show a gain:
  // background, white line and "+N" mark. The attack row also passes its icon and title.
  const StatRow attack = Row(dialog, "AttackRow", 0, 0, "ATK", "Attack_Icon", "AttackText");
  menu.AttackText = attack.value;
  menu.AttackBackground = attack.background;
  menu.AttackImage = attack.icon;
  menu.AttackTitleText = attack.title;
  // Kept as an object rather than an image, so the line can be switched on and off as a whole.
  menu.AttackWhiteLine = &UIFactory::CreatePanel(attack.row, "AttackWhiteLine", {292, 20, 4, 70},
                                                 engine::Color{1, 1, 1, 0.7f})->gameObject();
  menu.AttackNextText = NextMark(attack.row, "AttackNextText");

  const StatRow health = Row(dialog, "HealthRow", 1, 0, "HP", "Health_Icon", "HealthText");
  menu.HealthText = health.value;
  menu.HealthBackground = health.background;
  menu.HealthWhiteLine = &UIFactory::CreatePanel(health.row, "HealthWhiteLine", {292, 20, 4, 70},
                                                 engine::Color{1, 1, 1, 0.7f})->gameObject();
  menu.HealthNextText = NextMark(health.row, "HealthNextText");

  // The remaining four rows have no gain to show, so the value text is all the menu needs from
  // them.
  menu.SpeedText = Row(dialog, "SpeedRow", 0, 1, "SPEED", "Speed_Icon", "SpeedText").value;
  menu.RangeText = Row(dialog, "RangeRow", 1, 1, "RANGE", "Range_Icon", "RangeText").value;
  menu.AttackSpeedText = Row(dialog, "AttackSpeedRow", 0, 2, "ATK SPEED", "AttackSpeed_Icon", "AttackSpeedText").value;
  menu.AreaDamageText = Row(dialog, "AreaDamageRow", 1, 2, "AREA", "AreaDamage_Icon", "AreaDamageText").value;
  // The two looks of a stat row's background. DefaultBackground has to name the same sprite that
  // Row uses, or a row put back to its default would no longer match its neighbours.
  menu.UpgradeGreenBackground = MenuSprite("StatRowGreen");
  menu.DefaultBackground = MenuSprite("StatRow");

  // The notice for too few coins stands just above the level-up button.
  GameObject& notice = UIFactory::CreateRect(&dialog, "NotEnoughCoinsNotice", {(kDialog.w - 600) / 2, 1090, 600, 90})
                           ->gameObject();
  Decoration(&notice, "Pill", {0, 0, 600, 90}, UiSprite("Hud/HintPill"));
  Label(&notice, "NoticeText", {0, 0, 600, 90}, "Not enough coins", 42, kEmber, true);
  // Its box ends at 1090 + 90 = 1180, 16 above the button, so showing it covers nothing.
  notice.SetActive(false);
  menu.NotEnoughCoinsNotice = &notice;

  // No click action is given here; the button itself is handed to the menu through UpgradeButton.
  engine::Button* upgrade = FaceButton(&dialog, "UpgradeButton", {(kDialog.w - 520) / 2, 1196, 520, 170}, "",
                                       MenuSprite("ButtonGreen"), nullptr);
  GameObject& face = upgrade->gameObject();
  // Caption, coin and price share the 520-wide face from left to right: 34 to 284, 290 to 366 and
  // 370 to 500. A longer caption would need the other two moved.
  Label(&face, "Label", {34, 22, 250, 100}, "UPGRADE", 44, kParchment, true, Alignment::MiddleLeft);
  Decoration(&face, "CoinIcon", {290, 34, 76, 76}, UiSprite("CoinIcon"))->preserveAspect = true;
  menu.UpgradeCoinsText = Label(&face, "UpgradeCoinsText", {370, 22, 130, 100}, "0", 44, kGold, true,
                                Alignment::MiddleLeft);
  menu.UpgradeButton = upgrade;

  menu.CommonColor = engine::Color::FromHex("#D2D2D2");
  menu.RareColor = engine::Color::FromHex("#00D2FF");
  menu.EpicColor = engine::Color::FromHex("#FCFF00");
  // The same gold the price text was built with, so going back from red restores the first look.
  menu.NormalCoinsColor = kGold;
  menu.RedCoinsColor = engine::Color::FromHex("#FF4B3A");
  // Hidden last, because a button built under a hidden parent is given its disabled tint.
  popup.SetActive(false);
}

}  // namespace Scene

/*
 * Builds the popup for a chest slot together with its odds popup, the short notices of the battle
 * screen and two developer buttons, and stores the parts in the battle menu controller's fields.
 * The chest popup is one dialog whose lower area serves three forms: start the timer, open a ready
 * chest, or wait with a gem price for opening now. The texts that vary are created blank. START,
 * OPEN and OPEN NOW get no action here, just their looks and their places in the controller.
 */
#include "Scene/StartChestPopupBuilder.h"

#include <string>

#include "Scene/AudioBuilder.h"
#include "Scene/MainMenuParts.h"
#include "Scene/OddsPopupBuilder.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestOddsButton.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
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
using Handle = engine::Handle<MainMenuUI::BattleMenuController>;

constexpr Rect kDialog{90, 350, 900, 960};

// The text comes back through a reference to a pointer, so the label lands straight in the
// controller's field given by the caller. The icon covers 0 to 100 and overlaps the pill, which
// starts at 60; the text starts at 120 to stay clear of the icon.
void BuildRangeRow(GameObject& dialog, const char* name, float y, const std::string& icon, engine::Text*& text) {
  GameObject& row = UIFactory::CreateRect(&dialog, name, {210, y, 480, 100})->gameObject();
  Decoration(&row, "Pill", {60, 8, 420, 84}, UiSprite("CurrencyPill"));
  Decoration(&row, "Icon", {0, 0, 100, 100}, UiSprite(icon));
  text = Label(&row, std::string(name) + "Text", {120, 8, 340, 84}, "", 48, kParchment, true);
}
}  // namespace

void BuildStartChestPopup(GameObject& layer, MainMenuUI::BattleMenuController& menu) {
  GameObject& sheet = PopupSheet(layer, "StartChestPopup");
  const Handle handle(&menu);
  // A tap beside the dialog closes it, as the close button does.
  auto close = [&sheet] { sheet.SetActive(false); };
  engine::Button* backdrop = sheet.AddComponent<engine::Button>();
  // This button fills the sheet behind the dialog, so it must show no change when pressed.
  backdrop->transition = engine::Selectable::Transition::None;
  backdrop->onClick.Subscribe(close);
  // Closing hides the sheet directly and does not go through the controller, so closing work added
  // to the controller would not run from here.
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = close;

  GameObject& dialog = PopupDialog(sheet, kDialog, "");
  engine::GameObject& title = dialog.transform().Find("Title")->gameObject();
  // The rename has to follow the lookup, since "Title" no longer finds the object afterwards. The
  // text component stays the same one, and the dialog's blank caption becomes the tier text.
  title.SetName("StartChestPopupTierText");
  menu.StartChestPopupTierText = title.GetComponent<engine::Text>();
  CaptionButton(&dialog, "CloseStartChestPopupButton", {kDialog.w - 150, 24, 120, 120}, "X", "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe(close);

  // The chest's odds, in the corner opposite the close button.
  engine::Button* question = OddsQuestionButton(dialog, "ChestOddsButton", 36, 36);
  // The component lives on the "?" button itself; the popup it shows is attached at the end of
  // this function, once that popup exists.
  menu.chestOddsButton = question->gameObject().AddComponent<MainMenuUI::ChestOddsButton>();

  Decoration(&dialog, "Shine", {250, 140, 400, 400}, MenuSprite("Sunburst"));
  // There is no picture yet, because it depends on the chest. Keeping the aspect lets pictures of
  // other proportions fit the 300 × 300 box without being stretched.
  menu.StartChestPopupChestImage = Decoration(&dialog, "StartChestPopupChestImage", {300, 170, 300, 300}, nullptr);
  menu.StartChestPopupChestImage->preserveAspect = true;
  BuildRangeRow(dialog, "StartChestPopupCoinsRange", 480, "CoinIcon", menu.StartChestPopupCoinsRangeText);
  BuildRangeRow(dialog, "StartChestPopupCards", 590, "Menu/CardsIcon", menu.StartChestPopupCardsText);

  // The button's own caption is empty because it carries two lines: START from 8 to 78 and the
  // opening time from 70 to 120.
  engine::Button* start = UIFactory::CreateButton(&dialog, "StartChestPopupButton", {210, 718, 480, 150}, "",
                                                  UiSprite("Hud/ButtonGreen"));
  Label(&start->gameObject(), "Label", {0, 8, 480, 70}, "START", 54, kParchment, true);
  menu.StartChestPopupButtonTimeText =
      Label(&start->gameObject(), "StartChestPopupButtonTimeText", {0, 70, 480, 50}, "", 36, kGold, true);
  AddPressLook(start, "Hud/ButtonGreen", "Menu/ButtonGreenPressed", "Menu/ButtonGrey");
  ClickSound(*start, "ChestTimerStart");
  menu.StartChestPopupButton = start;

  // The ready form: in the start button's place, a chest whose time is up opens for nothing.
  engine::Button* open = CaptionButton(&dialog, "OpenReadyChestButton", {210, 718, 480, 150}, "OPEN",
                                       "Hud/ButtonGreen", "Menu/ButtonGreenPressed");
  menu.OpenReadyChestButton = open;
  // It has exactly the rectangle of the start button, so the two must not be active together;
  // START is the one left on after building.
  open->gameObject().SetActive(false);

  // This block spans 700 to 890 and so covers the place of both buttons above, 718 to 868. Its
  // parts hang under one parent, so a single switch shows or hides the whole form.
  GameObject& progress = UIFactory::CreateRect(&dialog, "StartChestPopupInProgressParent", {0, 700, 900, 190})->gameObject();
  Label(&progress, "OpensIn", {60, 0, 360, 60}, "Opens in", 36, kMuted, true);
  menu.StartChestPopupInProgressTimeText =
      Label(&progress, "StartChestPopupInProgressTimeText", {50, 56, 390, 80}, "", 44, kGold, true);
  // The countdown stays on one line even when it is wider than its box.
  menu.StartChestPopupInProgressTimeText->wrap = false;
  // Inside the frame's border, with room to spare.
  engine::Button* openNow = UIFactory::CreateButton(&progress, "OpenChestNowButton", {440, 14, 400, 150}, "",
                                                    MenuSprite("ButtonBlue"));
  Label(&openNow->gameObject(), "Label", {0, 8, 400, 66}, "OPEN NOW", 48, kParchment, true);
  Decoration(&openNow->gameObject(), "GemIcon", {130, 72, 56, 56}, UiSprite("Gem"));
  // The price is aligned left from 190, just after the gem that ends at 186, so the two stay
  // together however many digits the price has.
  menu.OpenChestNowGemsText =
      Label(&openNow->gameObject(), "OpenChestNowGemsText", {190, 70, 120, 60}, "", 44, kParchment, true,
            engine::Alignment::MiddleLeft);
  AddPressLook(openNow, "Menu/ButtonBlue", "Menu/ButtonBluePressed", "Menu/ButtonGrey");
  menu.OpenChestNowButton = openNow;
  menu.StartChestPopupInProgressParent = &progress;

  // Each arrow is placed over its slot's view when the popup opens for it.
  for (int slot = 0; slot < GameManager::GameManagerController::CHESTS_COUNT; ++slot) {
    // The arrows are children of the sheet, not of the dialog, so they can stand anywhere over the
    // screen and still vanish with the popup. They are added in slot order, so an index in
    // SlotArrows is the slot's number.
    engine::Image* arrow = Decoration(&sheet, "SlotArrow_" + std::to_string(slot), {0, 0, 90, 70},
                                      MenuSprite("SlotArrow"));
    menu.SlotArrows.push_back(&arrow->gameObject());
  }
  menu.StartChestPopup = &sheet;
  sheet.SetActive(false);

  // Over the start popup, which stays open under it.
  menu.chestOddsButton->popup = BuildOddsPopup(layer, "ChestOddsPopup");
  // The click holds a handle to the component and not to the popup. BuildOddsPopup was given no
  // close function, so leaving the odds closes that popup alone and the start popup is not
  // touched.
  const engine::Handle<MainMenuUI::ChestOddsButton> buttonHandle(menu.chestOddsButton);
  question->onClick.Subscribe([buttonHandle] {
    if (auto* b = buttonHandle.get()) b->ShowOdds();
  });
}

// Creates the notices hidden or through Toast and leaves showing them to the controller. The deck
// tab's button may be null; the deck notice is then still built, but its button leads nowhere.
void BuildMenuNotices(GameObject& layer, MainMenuUI::BattleMenuController& menu, GameObject* deckTabButton) {
  menu.RunningChestSlotPopup = &Toast(layer, "RunningChestSlotPopup", "Another chest is opening");
  menu.OpenChestNotEnoughGemsPopup = &Toast(layer, "OpenChestNotEnoughGemsPopup", "Not enough gems");
  GameObject& locked = Toast(layer, "LockedWorldNotice", "");
  menu.LockedWorldNotice = &locked;
  // Toast names its text "Message", and this lookup depends on that name. The text starts blank
  // because the wording depends on the locked world.
  menu.LockedWorldNoticeText = locked.transform().Find("Message")->gameObject().GetComponent<engine::Text>();
  // Room for the longest world names on two lines.
  menu.LockedWorldNoticeText->fontSize = 40;

  // The deck notice waits for the tab switch; its button goes to the deck at once.
  GameObject& deck = UIFactory::CreateRect(&layer, "DeckMustBeFullHolder", {90, 1420, 900, 150})->gameObject();
  deck.AddComponent<MainMenuUI::Popup>()->notice = true;
  UIFactory::CreateImage(&deck, "Pill", {0, 0, 900, 150}, MenuSprite("Toast"));
  // The message ends at 600 and the button starts at 610, so a longer text has to wrap within its
  // own 560.
  Label(&deck, "Message", {40, 14, 560, 110}, "Deck must be full", 46, kParchment, true);
  engine::Button* go = CaptionButton(&deck, "GoToDeckButton", {610, 22, 260, 106}, "DECK", "Hud/ButtonGreen",
                                     "Menu/ButtonGreenPressed");
  go->onClick.Subscribe([deckTabButton] {
    if (!deckTabButton) return;
    // Clicking the real tab button runs whatever is subscribed to that tab, so the deck opens just
    // as it does from a tap on the tab.
    if (auto* tab = deckTabButton->GetComponent<engine::Button>()) tab->Click();
  });
  menu.GoToDeckButton = go;
  menu.DeckMustBeFullHolder = &deck;
  deck.SetActive(false);
}

// Nothing here checks for a developer mode, so the caller decides whether these buttons exist.
// They mirror each other on a screen 1080 wide: one starts at 84, the other ends at 996, which is
// 84 from the right edge.
void BuildDeveloperButtons(GameObject& screen, MainMenuUI::BattleMenuController& menu) {
  const Handle handle(&menu);
  CaptionButton(&screen, "AddChestDev", {84, 446, 220, 100}, "+CHEST", "Menu/ButtonGold", "Menu/ButtonGoldPressed")
      ->onClick.Subscribe([handle] {
        if (auto* m = handle.get()) m->AddChestDev();
      });
  CaptionButton(&screen, "AddCoinsDevMode", {776, 446, 220, 100}, "+1000", "Menu/ButtonGold",
                "Menu/ButtonGoldPressed")
      ->onClick.Subscribe([handle] {
        if (auto* m = handle.get()) m->AddCoinsDevMode();
      });
}

}  // namespace Scene

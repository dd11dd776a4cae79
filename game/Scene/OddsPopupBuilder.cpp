/*
 * Builds an odds popup, hidden, and the "?" button that goes with it. The popup builder wires a
 * single close function to the four ways out and hands the title and row texts, all still blank,
 * to the OddsPopup component. The button gets its look and its sound here, while the caller
 * subscribes the action that opens the popup.
 */
#include "Scene/OddsPopupBuilder.h"

#include "Scene/AudioBuilder.h"
#include "Scene/MainMenuParts.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;

// The rows start under the title band, which takes the dialog frame's top quarter.
constexpr int kRows = 9;
constexpr float kRowHeight = 86;
constexpr float kRowsTop = 350;
constexpr float kDialogW = 940;
// The height follows the row count: 350 + 9 × 86 + 200 = 1324. The last 200 hold the OK button,
// which starts 20 below the rows.
constexpr float kDialogH = kRowsTop + kRows * kRowHeight + 200;
constexpr Rect kDialog{(1080 - kDialogW) / 2, (1920 - kDialogH) / 2, kDialogW, kDialogH};
}  // namespace

MainMenuUI::OddsPopup* BuildOddsPopup(GameObject& layer, std::string name, std::function<void()> close) {
  GameObject& sheet = PopupSheet(layer, std::move(name));
  auto* popup = sheet.AddComponent<MainMenuUI::OddsPopup>();
  if (!close) {
    // The default close asks a handle for the popup on each call, so it does nothing once the
    // handle yields null.
    const engine::Handle<MainMenuUI::OddsPopup> handle(popup);
    close = [handle] {
      if (auto* p = handle.get()) p->Close();
    };
  }
  engine::Button* backdrop = sheet.AddComponent<engine::Button>();
  backdrop->transition = engine::Selectable::Transition::None;
  backdrop->onClick.Subscribe(close);
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = close;

  GameObject& dialog = PopupDialog(sheet, kDialog, "");
  // PopupDialog names its caption "Title", and this lookup depends on that name.
  popup->TitleText = dialog.transform().Find("Title")->gameObject().GetComponent<engine::Text>();
  popup->TitleText->fontSize = 48;
  CaptionButton(&dialog, "CloseOddsButton", {kDialogW - 150, 24, 120, 120}, "X", "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe(close);
  for (int i = 0; i < kRows; ++i) {
    engine::Text* row = Label(&dialog, "OddsLine_" + std::to_string(i), {60, kRowsTop + kRowHeight * i, kDialogW - 120, kRowHeight},
                              "", 34, kParchment, false, engine::Alignment::MiddleLeft);
    // Rows are added from the top down, so an index in LineTexts is also the row's number on
    // screen.
    popup->LineTexts.push_back(row);
  }
  CaptionButton(&dialog, "OddsOkButton", {(kDialogW - 360) / 2, kDialogH - 180, 360, 140}, "OK", "Hud/ButtonGreen",
                "Menu/ButtonGreenPressed")
      ->onClick.Subscribe(close);
  sheet.SetActive(false);
  return popup;
}

engine::Button* OddsQuestionButton(GameObject& parent, std::string name, float x, float y) {
  engine::Button* button =
      CaptionButton(&parent, std::move(name), {x, y, 96, 96}, "?", "Menu/ButtonBlue", "Menu/ButtonBluePressed");
  ClickSound(*button, "PopupOpen");
  return button;
}

}  // namespace Scene

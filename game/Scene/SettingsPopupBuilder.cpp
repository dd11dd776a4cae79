/*
 * Builds the settings popup, the accessibility popup opened from it and the reset confirmation,
 * all on the same layer. The switches and the reset buttons change nothing themselves: they call
 * the battle menu controller through a handle, and the controller in turn receives the sheets and
 * the switch animators. The accessibility button is the exception, as it turns its sheet on
 * directly.
 */
#include "Scene/SettingsPopupBuilder.h"

#include "Scene/AccessibilityPopupBuilder.h"
#include "Scene/MainMenuParts.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/BrowserNotifier.h"
#include "engine/ui/Button.h"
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

// The frame picture's title band fills the top quarter of the dialog: the
// rows begin below it.
constexpr Rect kDialog{90, 310, 900, 1300};
// The dialog is 1300 high, so the first row starts at 1300 / 4 + 30 = 355. A step of 130 with
// switches 100 high leaves 30 between rows.
constexpr float kFirstRow = kDialog.h / 4 + 30;
constexpr float kRowStep = 130;
constexpr Rect kConfirmDialog{90, 620, 900, 680};
constexpr float kSwitchW = 200;
constexpr float kSwitchH = 100;
constexpr float kKnobSize = 80;
constexpr float kKnobInset = 5;

// Makes one labelled switch and returns its animator for the caller to store. The label ends at 90
// + 480 = 570 and the switch starts at 900 - 90 - 200 = 610, so a longer caption has 40 to spare
// before it meets the switch.
engine::Animator* Row(GameObject& dialog, const char* name, const char* caption, float y, std::function<void()> tap) {
  Label(&dialog, std::string(name) + "Label", {90, y, 480, kSwitchH}, caption, 54, kParchment, true,
        engine::Alignment::MiddleLeft);
  return UiParts::SlidingSwitch(dialog, name, {kDialog.w - 90 - kSwitchW, y, kSwitchW, kSwitchH}, kKnobSize, kKnobInset,
                                std::move(tap));
}

void BuildConfirm(GameObject& layer, MainMenuUI::BattleMenuController& menu) {
  // The callbacks keep a handle instead of the reference passed in, so a tap does nothing once the
  // controller is gone from the handle.
  const Handle handle(&menu);
  GameObject& sheet = PopupSheet(layer, "ResetConfirmPopup");
  // Back means the same as CANCEL. No tap on the sheet is wired here, unlike in the settings
  // popup, so a stray tap beside the dialog is not given an answer to the question.
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = [handle] {
    if (auto* m = handle.get()) m->SetResetConfirmPopup(false);
  };
  GameObject& dialog = PopupDialog(sheet, kConfirmDialog, "RESET");
  Label(&dialog, "Message", {80, 180, kConfirmDialog.w - 160, 220}, "Delete all progress? This cannot be undone.", 48,
        kParchment, true);
  CaptionButton(&dialog, "CancelResetButton", {70, 450, 360, 150}, "CANCEL", "Menu/ButtonBlue",
                "Menu/ButtonBluePressed")
      ->onClick.Subscribe([handle] {
        if (auto* m = handle.get()) m->SetResetConfirmPopup(false);
      });
  CaptionButton(&dialog, "ConfirmResetButton", {470, 450, 360, 150}, "DELETE", "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe([handle] {
        if (auto* m = handle.get()) m->ResetGameClicked();
      });
  menu.resetConfirmPopup = &sheet;
  sheet.SetActive(false);
}
}  // namespace

void BuildSettingsPopup(GameObject& layer, MainMenuUI::BattleMenuController& menu) {
  const Handle handle(&menu);
  // The backdrop, the back key and the X share this function and go through the controller instead
  // of hiding the sheet themselves, so closing has one path.
  auto close = [handle] {
    if (auto* m = handle.get()) m->SetSettingsPopup(false);
  };
  GameObject& sheet = PopupSheet(layer, "SettingsPopup");
  engine::Button* backdrop = sheet.AddComponent<engine::Button>();
  // The button sits on the whole sheet, so a press must not change its look.
  backdrop->transition = engine::Selectable::Transition::None;
  backdrop->onClick.Subscribe(close);
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = close;
  GameObject& dialog = PopupDialog(sheet, kDialog, "SETTINGS");
  CaptionButton(&dialog, "CloseSettingsButton", {kDialog.w - 150, 24, 120, 120}, "X", "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe(close);

  // The animator goes to the controller and the tap calls back into it, so the setting and the
  // picture of the switch meet in one place. The three rows below follow the same pattern.
  menu.soundSwitchAnimation = Row(dialog, "SettingsSoundSwitch", "Sound", kFirstRow, [handle] {
    if (auto* m = handle.get()) m->ToggleSound();
  });
  menu.musicSwitchAnimation = Row(dialog, "SettingsMusicSwitch", "Music", kFirstRow + kRowStep, [handle] {
    if (auto* m = handle.get()) m->ToggleMusic();
  });
  menu.vibrationSwitchAnimation = Row(dialog, "SettingsVibrationSwitch", "Vibration", kFirstRow + 2 * kRowStep, [handle] {
    if (auto* m = handle.get()) m->ToggleVibrations();
  });
  menu.notificationSwitchAnimation =
      Row(dialog, "SettingsNotificationsSwitch", "Notifications", kFirstRow + 3 * kRowStep, [handle] {
        if (auto* m = handle.get()) m->ToggleNotifications();
      });
  if (engine::BrowserNotifier::InPage()) {
    // The note fills the gap under the fourth row: that row starts at 355 + 3 × 130 = 745, the
    // note runs from 845 to 891, and the accessibility button starts at 895. Moving any of these
    // means checking the others.
    Label(&dialog, "SettingsNotificationsPageNote", {90, kFirstRow + 3 * kRowStep + kSwitchH, kDialog.w - 180, 46},
          Notifications::NotificationPermissionDialog::kPageNote, 26, kParchment, true, engine::Alignment::MiddleLeft);
  }
  // Created after the settings sheet, so it lies above it in the layer. The click below keeps a
  // plain reference to it, so it has to live as long as the button.
  GameObject& accessibility = BuildAccessibilityPopup(layer);
  CaptionButton(&dialog, "AccessibilityButton", {190, kFirstRow + 4 * kRowStep + 20, 520, 120}, "Accessibility",
                "Menu/ButtonBlue", "Menu/ButtonBluePressed")
      ->onClick.Subscribe([&accessibility] { accessibility.SetActive(true); });
  CaptionButton(&dialog, "ResetProgressButton", {190, kFirstRow + 5 * kRowStep + 30, 520, 120}, "Reset progress",
                "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe([handle] {
        if (auto* m = handle.get()) m->SetResetConfirmPopup(true);
      });
  menu.SettingsPopup = &sheet;
  sheet.SetActive(false);
  // Built last, to lie above both the settings and the accessibility sheets.
  BuildConfirm(layer, menu);
}

}  // namespace Scene

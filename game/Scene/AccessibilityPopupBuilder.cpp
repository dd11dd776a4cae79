/*
 * Builds the accessibility page: a sheet holding one dialog with six rows of controls, and a
 * controller component on that sheet. Control runs both ways: the builder stores pointers to the
 * buttons, sliders, value texts and switches in the controller, and each control's callback calls
 * a method of the controller. The controller is added before the rows, because their callbacks
 * capture a handle to it. No setting is read or written here, so option captions and volume values
 * start as empty text.
 */
#include "Scene/AccessibilityPopupBuilder.h"

#include <string>

#include "Scene/MainMenuParts.h"
#include "Scripts/MainMenuUI/AccessibilityMenuController.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using Controller = MainMenuUI::AccessibilityMenuController;
using Handle = engine::Handle<Controller>;

// Sizes are in units of a 1080 by 1920 canvas, on which the dialog is centred. Row and control
// positions count from the dialog's own top left corner.
constexpr float kW = 940;
constexpr float kRowsTop = 330;
constexpr float kRowPitch = 150;
// Six rows plus 190 for the DONE button: 330 + 6 * 150 + 190 = 1420. A seventh row needs the 6
// raised, or it would run into DONE.
constexpr float kH = kRowsTop + 6 * kRowPitch + 190;
constexpr Rect kDialog{(1080 - kW) / 2, (1920 - kH) / 2, kW, kH};
// Each row: its caption on the left, its control on the right.
constexpr float kCaptionX = 50;
// Ends at 50 + 370 = 420, which leaves 10 before the controls begin.
constexpr float kCaptionW = 370;
// A volume row's caption leaves room for its value beside it.
constexpr float kVolumeCaptionW = 230;
constexpr float kControlX = 430;
// 940 - 430 - 40 = 470, so every control column ends 40 short of the dialog's right edge.
constexpr float kControlW = kW - kControlX - 40;
constexpr float kControlH = 110;

// Rows count from 0: row 0 is at 330 and row 5 at 1080. With a control height of 110, 40 stays
// free between rows.
float RowY(int row) { return kRowsTop + kRowPitch * static_cast<float>(row); }

void Caption(GameObject& dialog, const std::string& name, int row, const std::string& text) {
  Label(&dialog, name, {kCaptionX, RowY(row), kCaptionW, kControlH}, text, 44, kParchment, true,
        engine::Alignment::MiddleLeft);
}

// Three option buttons side by side; tapping one runs choose with its index.
std::vector<engine::Button*> Options(GameObject& dialog, const std::string& name, int row,
                                     const std::function<void(size_t)>& choose) {
  std::vector<engine::Button*> buttons;
  // Each button is (470 - 2 * 16) / 3 = 146 wide, so they start at 430, 592 and 754 and the last
  // one ends at 900.
  constexpr float gap = 16;
  const float w = (kControlW - 2 * gap) / 3;
  for (size_t i = 0; i < 3; ++i) {
    engine::Button* button =
        CaptionButton(&dialog, name + "_" + std::to_string(i), {kControlX + (w + gap) * static_cast<float>(i), RowY(row), w, kControlH},
                      "", "Menu/ButtonBlue", "Menu/ButtonBluePressed");
    // Room for the check mark the chosen option wears, on one line.
    if (auto* label = button->transform().Find("Label")->gameObject().GetComponent<engine::Text>()) {
      label->fontSize = 34;
      label->wrap = false;
    }
    // Both choose and i are captured by copy: the callback outlives this call, and each button
    // needs its own index.
    button->onClick.Subscribe([choose, i] { choose(i); });
    buttons.push_back(button);
  }
  return buttons;
}

// A volume row: the caption with the value, and the slider bar under the finger.
engine::Slider* VolumeRow(GameObject& dialog, const std::string& name, int row, const std::string& caption,
                          engine::Text*& valueText, engine::Image*& fill, std::function<void(float)> changed) {
  Label(&dialog, name + "Label", {kCaptionX, RowY(row), kVolumeCaptionW, kControlH}, caption, 44, kParchment, true,
        engine::Alignment::MiddleLeft);
  // Handed out through the reference parameter so that the caller's field points at the label. It
  // spans 290 to 420, between the shortened caption and the bar.
  valueText = Label(&dialog, name + "Value", {kCaptionX + kVolumeCaptionW + 10, RowY(row), 130, kControlH}, "", 40,
                    kGold, true, engine::Alignment::MiddleRight);
  GameObject& bar = UIFactory::CreateRect(&dialog, name, {kControlX, RowY(row), kControlW, kControlH})->gameObject();
  // The bar itself takes the touch: a transparent picture over its whole rect.
  engine::Image* hit = bar.AddComponent<engine::Image>();
  hit->color = engine::Color::clear();
  hit->raycastTarget = true;
  // Track and Fill share one rect, 50 high in the middle of the 110 high bar. A finger up to 30
  // above or below the visible bar still lands on it.
  Decoration(&bar, "Track", {0, 30, kControlW, 50}, MenuSprite("BarBack"));
  fill = Decoration(&bar, "Fill", {0, 30, kControlW, 50}, MenuSprite("BarFill"));
  fill->type = engine::Image::Type::Filled;
  auto* slider = bar.AddComponent<engine::Slider>();
  // The slider shows no pressed or disabled look of its own.
  slider->transition = engine::Selectable::Transition::None;
  slider->steps = 20;
  slider->onValueChanged.Subscribe(std::move(changed));
  return slider;
}
}  // namespace

GameObject& BuildAccessibilityPopup(GameObject& layer) {
  GameObject& sheet = PopupSheet(layer, "AccessibilityPopup");
  // The lambda refers to the sheet object, not to the local name, so it stays usable after this
  // function returns, as long as the sheet exists. The backdrop, the back key, the X and DONE
  // share it.
  auto close = [&sheet] { sheet.SetActive(false); };
  engine::Button* backdrop = sheet.AddComponent<engine::Button>();
  backdrop->transition = engine::Selectable::Transition::None;
  backdrop->onClick.Subscribe(close);
  sheet.AddComponent<MainMenuUI::PopupBackKey>()->close = close;
  GameObject& dialog = PopupDialog(sheet, kDialog, "ACCESSIBILITY");
  CaptionButton(&dialog, "CloseAccessibilityButton", {kW - 150, 24, 120, 120}, "X", "Hud/ButtonRed",
                "Menu/ButtonRedPressed")
      ->onClick.Subscribe(close);

  auto* page = sheet.AddComponent<Controller>();
  page->chosenFace = UiSprite("Menu/ButtonGold");
  page->otherFace = UiSprite("Menu/ButtonBlue");
  // Callbacks hold this handle instead of the raw pointer and do nothing once get() returns null.
  const Handle handle(page);

  Caption(dialog, "TextSizeLabel", 0, "Text size");
  // The index runs from 0 to 2, so kTextSizes, like kSpeeds below, needs at least three entries,
  // in the order the buttons stand.
  page->textSizeButtons = Options(dialog, "TextSizeButton", 0, [handle](size_t i) {
    if (auto* p = handle.get()) p->ChooseTextSize(Controller::kTextSizes[i]);
  });
  Caption(dialog, "BattleSpeedLabel", 1, "Battle speed");
  page->speedButtons = Options(dialog, "BattleSpeedButton", 1, [handle](size_t i) {
    if (auto* p = handle.get()) p->ChooseSpeed(Controller::kSpeeds[i]);
  });
  // VolumeRow returns the slider and fills the text and fill fields through its reference
  // parameters, so one call sets three fields of the page.
  page->musicVolumeSlider =
      VolumeRow(dialog, "MusicVolumeSlider", 2, "Music", page->musicVolumeText, page->musicVolumeFill, [handle](float v) {
        if (auto* p = handle.get()) p->MusicVolumeChanged(v);
      });
  page->effectsVolumeSlider = VolumeRow(dialog, "EffectsVolumeSlider", 3, "Effects", page->effectsVolumeText,
                                        page->effectsVolumeFill, [handle](float v) {
                                          if (auto* p = handle.get()) p->EffectsVolumeChanged(v);
                                        });
  Caption(dialog, "ReducedMotionLabel", 4, "Reduced motion");
  // The switch is 100 high in a 110 high row, so the 5 centres it. Its right edge, 700 + 200 =
  // 900, lines up with the option buttons.
  page->reducedMotionSwitch = UiParts::SlidingSwitch(dialog, "ReducedMotionSwitch", {kW - 40 - 200, RowY(4) + 5, 200, 100},
                                                     80, 5, [handle] {
                                                       if (auto* p = handle.get()) p->ToggleReducedMotion();
                                                     });
  Caption(dialog, "AutoSummonByTapLabel", 5, "Tap for auto-summon");
  page->autoSummonByTapSwitch = UiParts::SlidingSwitch(dialog, "AutoSummonByTapSwitch",
                                                       {kW - 40 - 200, RowY(5) + 5, 200, 100}, 80, 5, [handle] {
                                                         if (auto* p = handle.get()) p->ToggleAutoSummonByTap();
                                                       });
  // Starts at 1420 - 170 = 1250, 60 below the end of the last row at 1190, and ends 30 above the
  // dialog's bottom edge.
  CaptionButton(&dialog, "AccessibilityDoneButton", {(kW - 360) / 2, kH - 170, 360, 140}, "DONE", "Hud/ButtonGreen",
                "Menu/ButtonGreenPressed")
      ->onClick.Subscribe(close);
  sheet.SetActive(false);
  return sheet;
}

}  // namespace Scene

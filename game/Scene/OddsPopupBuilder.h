#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace MainMenuUI {
class OddsPopup;
}

namespace Scene {

// An odds popup named `name` on `layer`: a centred dialog with a title, rows
// of odds and an "OK" button; the X, the OK button, a tap beside the dialog
// and the back key all run `close` (without one, they close the popup). Hidden until shown.
MainMenuUI::OddsPopup* BuildOddsPopup(engine::GameObject& layer, std::string name, std::function<void()> close = {});

// The round "?" button that opens odds, named `name`, at `x`, `y` of `parent` (96 × 96).
engine::Button* OddsQuestionButton(engine::GameObject& parent, std::string name, float x, float y);

}  // namespace Scene

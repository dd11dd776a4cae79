#pragma once

#include <string>
#include <variant>
#include <vector>

#include "Scripts/GameManager/DrawOdds.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace MainMenuUI {

// The popup a "?" opens beside a random draw (the summon button, a chest):
// a title and the lines that say what the draw can give and how likely each
// outcome is. It keeps the odds it shows, for the automation state.
class OddsPopup : public engine::Component {
 public:
  using ShownOdds = std::variant<std::monostate, GameManager::SummonOdds, GameManager::ChestOdds>;

  const char* typeName() const override { return "OddsPopup"; }

  // --- Set by the builder ---------------------------------------------------
  engine::Text* TitleText = nullptr;
  // The rows, top to bottom; rows beyond the lines shown are hidden.
  std::vector<engine::Text*> LineTexts;

  void Show(const std::string& title, const std::vector<std::string>& lines, ShownOdds odds);
  void Close();

  const ShownOdds& shownOdds() const { return _shown; }
  bool isShown() const;

 private:
  ShownOdds _shown;
};

}  // namespace MainMenuUI

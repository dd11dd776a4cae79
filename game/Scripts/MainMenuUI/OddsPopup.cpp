/*
 * Writes a title and text lines into a fixed set of rows and shows the popup with the odds it was
 * given; closing hides it and drops those odds.
 */
#include "Scripts/MainMenuUI/OddsPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

void OddsPopup::Show(const std::string& title, const std::vector<std::string>& lines, ShownOdds odds) {
  if (TitleText) TitleText->SetText(title);
  if (lines.size() > LineTexts.size()) {
    engine::Debug::LogWarning("OddsPopup: " + std::to_string(lines.size()) + " lines for " +
                              std::to_string(LineTexts.size()) + " rows; the last ones are left out");
  }
  // The loop runs over the rows, not the lines, so text from a longer earlier list is cleared: 3
  // lines in 5 rows hide the last two.
  for (size_t i = 0; i < LineTexts.size(); ++i) {
    engine::Text* row = LineTexts[i];
    if (!row) continue;
    const bool used = i < lines.size();
    row->gameObject().SetActive(used);
    row->SetText(used ? lines[i] : std::string());
  }
  _shown = std::move(odds);
  gameObject().SetActive(true);
}

void OddsPopup::Close() {
  _shown = std::monostate{};
  gameObject().SetActive(false);
}

bool OddsPopup::isShown() const { return gameObject().activeInHierarchy(); }

}  // namespace MainMenuUI

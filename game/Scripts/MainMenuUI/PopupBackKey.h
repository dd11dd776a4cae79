#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace MainMenuUI {

// The back key (Escape) on a popup that has a close button: it closes the
// topmost such popup that shows, one per press.
class PopupBackKey : public engine::Component {
 public:
  const char* typeName() const override { return "PopupBackKey"; }

  // What the popup's close button does.
  std::function<void()> close;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace MainMenuUI

#pragma once

#include "engine/core/Component.h"

namespace Utilities {

// Loads the device settings (GlobalVars) on its first frame and offers the
// load and save to buttons.
class LoadAndSaveGameData : public engine::Component {
 public:
  const char* typeName() const override { return "LoadAndSaveGameData"; }

  void Start() override;
  bool loadGameData();
  void saveGameData();
  // Kept for the buttons that name it; wiping everything is the game reset's job.
  void deleteGameData() {}
};

}  // namespace Utilities

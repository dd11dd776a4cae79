#pragma once

namespace Utilities {

// Device-level settings shared by the whole game.
class GlobalVars {
 public:
  // The battle's pace: 1 for ×1, 2 for ×2 (stored as "gameSpeedTimeScale").
  static inline float gameSpeedTimeScale = 1.0f;
};

}  // namespace Utilities

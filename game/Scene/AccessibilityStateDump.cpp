#include "Scene/AccessibilityStateDump.h"

#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/core/Debug.h"

namespace Scene {

void AccessibilityStateDump::AddTo(nlohmann::ordered_json& state) {
  using Utilities::AccessibilitySettings;
  // An odd stored number is read as the nearest choice; its warning belongs to
  // the game's own reads, not to every look at the state.
  engine::Debug::Capture quiet;
  state["accessibility"] = {{"textSize", AccessibilitySettings::TextSizePercent()},
                            {"reducedMotion", AccessibilitySettings::ReducedMotion()},
                            {"musicVolume", AccessibilitySettings::MusicVolumePercent()},
                            {"effectsVolume", AccessibilitySettings::EffectsVolumePercent()},
                            {"autoSummonByTap", AccessibilitySettings::AutoSummonByTap()}};
}

}  // namespace Scene

#pragma once

#include "engine/core/Math.h"

namespace Scene {

// The size of one warrior card at rest; its expanded face reaches further down.
inline constexpr engine::Vector2 kWarriorCellSize{232, 300};

// Registers the warrior cell's object template (Scene::WarriorsMenu::kCellTemplatePath):
// the card with its normal, locked, expanded, empty and invisible faces, the
// shake of the replace view and the bobbing level-up arrows.
void RegisterWarriorCellTemplate();

}  // namespace Scene

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/UnitGrid.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Gameplay {

// The units one side chooses its targets from in a frame: the living objects
// of a tag in scene order, then the one object of a second tag (the boss for
// the warriors, the tower for the enemies), indexed once for every seeker.
// Built by the first unit that looks in a frame; units placed later in the
// frame are seen from the next one.
struct TargetCandidates {
  std::vector<engine::GameObject*> list;
  engine::GameObject* last = nullptr;  // the object of the second tag, if any
  UnitGrid grid;

  static const TargetCandidates& ThisFrame(engine::Scene& scene, std::string_view tag, std::string_view lastTag);
};

}  // namespace Gameplay

#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The "odds" part of the automation state: the odds an open odds popup shows
// (summon or chest, as numbers; null when none is open) and, while the
// end-of-battle popup shows a won chest, the chest-type chances it was drawn with.
class OddsStateDump {
 public:
  static void AddTo(nlohmann::ordered_json& state);
};

}  // namespace Scene

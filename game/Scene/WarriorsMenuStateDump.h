#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The warriors tab's part of the automation state: which view shows, the deck
// as its cards show it by tier, every card with its face and container, the
// expanded card, and what the info and card upgrade popups show. It only reads
// what is on screen; null when the scene has no warriors tab.
class WarriorsMenuStateDump {
 public:
  static nlohmann::ordered_json Collect();
};

}  // namespace Scene

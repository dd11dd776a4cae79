#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The "tutorial" section of the state dump: the stored progress and what the
// tutorial layer shows. It only reads.
class TutorialStateDump {
 public:
  static nlohmann::ordered_json Collect();
};

}  // namespace Scene

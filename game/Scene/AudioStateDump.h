#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The sound and notification parts of the automation state:
//   audio {soundEffects, music, vibrations, musicClip, queuedClips, lastEffect}
//   notifications {authorized, backend, scheduled [{title, dueUnix}]}
// Read only: nothing here writes to the store.
class AudioStateDump {
 public:
  static void AddTo(nlohmann::ordered_json& state);
  static nlohmann::ordered_json Audio();
  static nlohmann::ordered_json Notifications();
};

}  // namespace Scene

#pragma once

namespace engine {

// Whether the game runs with the developer option (--dev): the scene shows
// its developer buttons only then. Set by the app before the scene is built.
class DeveloperMode {
 public:
  static bool enabled() { return enabled_; }
  static void SetEnabled(bool on) { enabled_ = on; }

 private:
  static inline bool enabled_ = false;
};

}  // namespace engine

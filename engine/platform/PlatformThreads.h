#pragma once

namespace engine {

// Whether the platform runs threads beside the game's. A browser page built
// without shared memory has none: work meant for a worker is done on the
// game's thread when it is needed.
class PlatformThreads {
 public:
  static bool Available();
};

}  // namespace engine

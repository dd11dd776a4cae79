#pragma once

#include <DetourCrowd.h>

namespace engine {

class NavMeshAgent;

// How an agent's public tuning reads to Detour. Bad values are clamped; with
// warn set, each clamp is logged with the agent and the field (the crowd asks
// for that once per change of the values, not every frame).
class NavAgentTuning {
 public:
  static float Speed(const NavMeshAgent& agent);
  static float StoppingDistance(const NavMeshAgent& agent);
  static float Radius(const NavMeshAgent& agent);

  // avoids: the agent walks its path and steers around the others (not on
  // the final bit to a goal in plain sight, nor while it stands).
  static dtCrowdAgentParams DetourParams(const NavMeshAgent& agent, bool avoids, bool warn);
  static unsigned char UpdateFlags(bool avoids);
  // A standing agent has no goal to steer for: its neighbours matter only as
  // far as they can touch it (its own radius and the largest one, with room
  // for a frame's steps), so it looks no further. That spares Detour most of
  // its neighbour search in a melee. A moving agent looks its full range.
  static void FitQueryRange(dtCrowdAgentParams& params, bool stands, float largestRadius);
  // The avoidance quality every crowd uses.
  static dtObstacleAvoidanceParams Avoidance();
};

}  // namespace engine

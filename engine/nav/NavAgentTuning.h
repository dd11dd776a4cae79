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

  // lastStretch: the agent walks the final bit to a goal in plain sight.
  static dtCrowdAgentParams DetourParams(const NavMeshAgent& agent, bool lastStretch, bool warn);
  static unsigned char UpdateFlags(bool lastStretch);
  // The avoidance quality every crowd uses.
  static dtObstacleAvoidanceParams Avoidance();
};

}  // namespace engine

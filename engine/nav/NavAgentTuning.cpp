#include "engine/nav/NavAgentTuning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

constexpr float kMinRadius = 0.01f;
constexpr float kHeight = 2.0f;  // agents all stand on the one flat surface
constexpr float kSeparationWeight = 2.0f;
// Neighbours and walls within this many radii are considered when steering.
constexpr float kCollisionRangeInRadii = 8.0f;
constexpr float kPathOptimizationRangeInRadii = 30.0f;

void Warn(const NavMeshAgent& agent, const std::string& text) {
  Debug::LogWarning("NavMeshAgent on '" + agent.gameObject().name() + "': " + text);
}

float NonNegative(const NavMeshAgent& agent, const char* field, float value, bool warn) {
  if (std::isfinite(value) && value >= 0) return value;
  if (warn) Warn(agent, std::string(field) + " must be a finite number >= 0, got " + std::to_string(value) + "; using 0");
  return 0;
}

}  // namespace

float NavAgentTuning::Speed(const NavMeshAgent& agent) {
  return std::isfinite(agent.speed) && agent.speed > 0 ? agent.speed : 0.0f;
}

float NavAgentTuning::StoppingDistance(const NavMeshAgent& agent) {
  return std::isfinite(agent.stoppingDistance) && agent.stoppingDistance > 0 ? agent.stoppingDistance : 0.0f;
}

float NavAgentTuning::Radius(const NavMeshAgent& agent) {
  return std::isfinite(agent.radius) ? std::max(agent.radius, kMinRadius) : kMinRadius;
}

unsigned char NavAgentTuning::UpdateFlags(bool avoids) {
  unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Only an agent walking its path looks ahead for others. Avoidance holds an
  // agent a radius off every wall, and so short of any goal beside one: the
  // last stretch goes without it; and a unit that stands (fighting in melee,
  // arrived) has no way to choose, so it skips the most costly part of the
  // crowd's step. Collisions and separation still push everyone apart.
  if (avoids) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  return flags;
}

dtCrowdAgentParams NavAgentTuning::DetourParams(const NavMeshAgent& agent, bool avoids, bool warn) {
  dtCrowdAgentParams params{};
  params.radius = Radius(agent);
  params.height = kHeight;
  params.maxSpeed = NonNegative(agent, "speed", agent.speed, warn);
  params.maxAcceleration = NonNegative(agent, "acceleration", agent.acceleration, warn);
  params.collisionQueryRange = params.radius * kCollisionRangeInRadii;
  params.pathOptimizationRange = params.radius * kPathOptimizationRangeInRadii;
  // Detour has no priorities: an agent that matters less keeps more distance
  // from its neighbours, and so it is the one that steps aside.
  const int priority = std::clamp(agent.avoidancePriority, 0, 99);
  params.separationWeight = kSeparationWeight * (0.25f + 1.5f * static_cast<float>(priority) / 99.0f);
  params.updateFlags = UpdateFlags(avoids);
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  if (warn && !std::isfinite(agent.radius)) Warn(agent, "radius is not a finite number; using " + std::to_string(kMinRadius));
  if (warn && priority != agent.avoidancePriority) {
    Warn(agent, "avoidancePriority must lie in 0..99, got " + std::to_string(agent.avoidancePriority));
  }
  return params;
}

void NavAgentTuning::FitQueryRange(dtCrowdAgentParams& params, bool stands, float largestRadius) {
  const float full = params.radius * kCollisionRangeInRadii;
  params.collisionQueryRange = stands ? std::min(full, 2 * params.radius + largestRadius) : full;
}

dtObstacleAvoidanceParams NavAgentTuning::Avoidance() {
  // One pass of Detour's adaptive sampling (its "low" quality): the second,
  // finer pass round the best first guess cost as much again and changed
  // little, as the units that walk a path do so through a crowd that mostly
  // stands; paths, collisions and separation are untouched.
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  return p;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class Scene;

// The enabled agents of one scene, walking together in a Detour crowd so
// that they steer around each other. It exists while its scene has at least
// one enabled agent. Once a frame, in the scene's tween phase (after Update
// and the routines, before LateUpdate), it picks up transforms moved by code
// and moves every agent. Detour's step is the costly part of a busy battle,
// so one Detour update covers kStepsPerUpdate frames: on its first frame the
// crowd hands Detour the agents' tuning and goals in creation order and steps
// it by that many frames' time; each of those frames then moves the
// transforms an equal part of the way, so units still move every frame and
// are where the crowd put them at the end. New goals, tuning and agents are
// taken up by the next update. A frame with no game time moves nothing.
// Without a built NavMesh the agents walk in straight lines, frame by frame,
// and the crowd warns once.
class NavCrowd {
 public:
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // The crowd of that scene; null while it has no enabled agent.
  static NavCrowd* Find(const Scene& scene);

  Scene& scene() const { return *scene_; }
  int agentCount() const { return static_cast<int>(members_.size()); }
  // Agents Detour simulates: all of them while a mesh is built, else none.
  int simulatedCount() const;
  // Room in the Detour crowd before it grows.
  int capacity() const { return capacity_; }

  // Frames one Detour update covers.
  static constexpr int kStepsPerUpdate = 2;

  // One frame of movement (the frame hook calls it; benchmarks too).
  void Step(float dt);

 private:
  friend class NavMesh;
  friend class NavMeshAgent;
  // Called by the agents when they are enabled and disabled, and as they need.
  static void Join(NavMeshAgent& agent);
  static void Leave(NavMeshAgent& agent);
  void Teleport(NavMeshAgent& agent);
  Vector2 Velocity(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  // Called by the NavMesh around a change of surface.
  static void DetachAll();
  static void AttachAll();

  explicit NavCrowd(Scene& scene);
  void Rebuild();
  void FreeDetour();
  void Add(NavMeshAgent& agent);
  void PickUpMovedTransforms();
  void EnsureRoomForRadii();
  float LargestRadius() const;
  static bool TuningChanged(const NavMeshAgent& agent);
  dtCrowdAgentParams TakeTuning(NavMeshAgent& agent) const;
  void SyncTuning(NavMeshAgent& agent);
  void Steer(NavMeshAgent& agent, float dt);
  void SetSteering(NavMeshAgent& agent, NavMeshAgent::Steering steering);
  void Halt(NavMeshAgent& agent, bool atOnce);
  void Arrive(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent);
  void MoveAlongUpdate(NavMeshAgent& agent);
  void StepStraight(float dt);
  Vector2 SimulatedPosition(const NavMeshAgent& agent) const;

  Scene* scene_;
  int hookId_ = 0;
  std::vector<NavMeshAgent*> members_;  // in creation order
  dtCrowd* detour_ = nullptr;
  int capacity_;
  float maxRadius_;          // the largest radius Detour was made for
  float largestRadius_ = 0;  // the largest radius among the members at the last update
  bool warnedStraight_ = false;
  int stepsIntoUpdate_ = 0;  // frames of the current Detour update already shown
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavCrowd;

// Walks its object over the NavMesh to a destination, flowing around the
// other agents of its scene. The scene's crowd moves every enabled agent once
// a frame, after the Update phase (see NavCrowd), and writes the new x and y
// into the transform; z and the rotation are never touched. Disabling the
// agent (or its object) takes it out of the crowd; enabling puts it back at
// wherever its transform is then. Moving the transform by code is a teleport
// the crowd picks up on its next step.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;
  const char* typeName() const override { return "NavMeshAgent"; }

  // Read by the crowd on every step; bad values are clamped with a warning.
  float speed = 2.0f;          // top speed, units per second; 0 stands still
  float acceleration = 100.0f; // units per second squared: at full speed within a frame or two
  float radius = 0.25f;        // other agents keep this far from the centre
  float stoppingDistance = 0;  // arrives once this close to the destination
  int avoidancePriority = 50;  // 0 (others make way) to 99 (makes way for others)

  // Clamped to the nearest walkable point. False (with a warning) when the
  // agent is not active and enabled or the point is not finite.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  // Forgets the destination; the agent stands where it is.
  void ResetPath();

  // A stopped agent keeps its destination and resumes it when released.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // Moves the agent (and its transform's x and y) at once, keeping its destination.
  bool Warp(Vector3 position);

  Vector3 velocity() const;
  // Along the path to the destination; 0 without one.
  float remainingDistance() const;
  // A destination that has not been reached yet.
  bool hasPath() const { return hasDestination_ && !arrived_; }

  // Agents in a 2D game never turn or tilt their object.
  bool updateRotation() const { return false; }
  void SetUpdateRotation(bool on);
  bool updateUpAxis() const { return false; }
  void SetUpdateUpAxis(bool on);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavCrowd;
  enum class Steering { None, Path, Direct };
  Vector2 Clamped(Vector2 target);
  struct Tuning {
    float speed = -1, acceleration = -1, radius = -1;
    int priority = -1;
  };

  std::uint64_t order_;       // creation number: the crowd's stepping order
  NavCrowd* crowd_ = nullptr; // set while the agent walks in a crowd
  int slot_ = -1;             // Detour's agent index, -1 while walking without a mesh
  Vector2 lastPosition_;      // where the crowd last put the transform
  Vector3 destination_;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  bool retarget_ = false;     // destination changed since the crowd last planned
  Steering steering_ = Steering::None;
  Tuning givenTuning_;        // the raw values Detour was last given
  Vector2 straightVelocity_;  // velocity while walking without a mesh
  // The last destination clamped to the surface, and the surface it was on.
  Vector2 clampFrom_, clampTo_;
  std::uint64_t clampGeneration_ = 0;
  bool clampKnown_ = false;
  // Where the crowd's last update started and ended this agent; the steps it
  // covers move the transform along that line. Dropped by a teleport.
  Vector2 sharedFrom_, sharedTo_;
  bool sharedPending_ = false;
};

}  // namespace engine

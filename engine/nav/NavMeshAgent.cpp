#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/BitCast.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {
std::uint64_t gNextOrder = 0;
// Smaller moves of the destination keep the current plan: units that aim at
// a standing target every frame do not re-plan every frame.
constexpr float kRetargetDistance = 1e-4f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool SameBits(float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }
}  // namespace

NavMeshAgent::NavMeshAgent() : order_(++gNextOrder) {}

NavMeshAgent::~NavMeshAgent() { NavCrowd::Leave(*this); }

void NavMeshAgent::OnEnable() { NavCrowd::Join(*this); }

void NavMeshAgent::OnDisable() { NavCrowd::Leave(*this); }

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("NavMeshAgent on '" + gameObject().name() +
                      "': SetDestination needs an active and enabled agent");
    return false;
  }
  if (!Finite(target)) {
    Debug::LogError("NavMeshAgent on '" + gameObject().name() + "': SetDestination was given a point that is not finite");
    return false;
  }
  const Vector2 goal = Clamped(target.xy());
  if (!hasDestination_ || Vector2::Distance(goal, destination_.xy()) > kRetargetDistance) {
    retarget_ = true;
    arrived_ = false;
  }
  destination_ = {goal.x, goal.y, target.z};
  hasDestination_ = true;
  return true;
}

// Units hand their destination over every frame, mostly the same point as
// the frame before (their own place while they fight, a target that stands):
// the nearest walkable point of the same point on the same surface is the
// one found last time.
Vector2 NavMeshAgent::Clamped(Vector2 target) {
  const NavMesh& mesh = NavMesh::main();
  if (clampKnown_ && clampGeneration_ == mesh.generation() && SameBits(target.x, clampFrom_.x) &&
      SameBits(target.y, clampFrom_.y)) {
    return clampTo_;
  }
  clampFrom_ = target;
  clampTo_ = mesh.ClosestPoint(target);
  clampGeneration_ = mesh.generation();
  clampKnown_ = true;
  return clampTo_;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  retarget_ = false;
}

void NavMeshAgent::SetStopped(bool stopped) { stopped_ = stopped; }

bool NavMeshAgent::Warp(Vector3 position) {
  if (!Finite(position)) {
    Debug::LogError("NavMeshAgent on '" + gameObject().name() + "': Warp was given a point that is not finite");
    return false;
  }
  const Vector3 current = transform().position();
  transform().SetPosition({position.x, position.y, current.z});
  if (crowd_) crowd_->Teleport(*this);
  if (hasDestination_) {
    retarget_ = true;
    arrived_ = false;
  }
  return true;
}

Vector3 NavMeshAgent::velocity() const { return crowd_ ? Vector3(crowd_->Velocity(*this)) : Vector3(); }

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  if (crowd_) return crowd_->RemainingDistance(*this);
  return Vector2::Distance(transform().position().xy(), destination_.xy());
}

void NavMeshAgent::SetUpdateRotation(bool on) {
  if (on) Debug::LogWarning("NavMeshAgent on '" + gameObject().name() + "' never rotates its object");
}

void NavMeshAgent::SetUpdateUpAxis(bool on) {
  if (on) Debug::LogWarning("NavMeshAgent on '" + gameObject().name() + "' never tilts its object");
}

}  // namespace engine

/*
 * Steers and moves the agents of each scene, one crowd per scene, kept in a process-wide list that
 * Join fills and Leave empties. The scene's hook calls Step, which first takes up transforms moved
 * elsewhere, then either starts a Detour update (radii, tuning, steering, simulation, write-back)
 * or shows the next share of the running one. Three agent fields tie the methods together: slot_
 * is valid only for the current Detour crowd, steering_ records what Detour was last told, and
 * lastPosition_ must match every transform write made here. Without a Detour crowd, Step walks the
 * agents straight instead.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/BitCast.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgentTuning.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

// Rebuild doubles this until all members fit: the 65th agent brings the room to 128.
constexpr int kInitialCapacity = 64;
constexpr float kInitialMaxRadius = 0.5f;
constexpr float kArriveTolerance = 1e-3f;
// A transform further than this from where the crowd put it was moved by code.
constexpr float kMovedTolerance = 1e-4f;

// Allocated once and never freed, because agents destroyed during static teardown still reach this
// list through Leave.
std::vector<std::unique_ptr<NavCrowd>>& Crowds() {
  static auto* crowds = new std::vector<std::unique_ptr<NavCrowd>>();
  return *crowds;
}

// Comparing bits makes a NaN equal to itself. With == a NaN speed would look changed on every
// update and be handed over and logged each time.
bool SameBits(float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }

void SetTransformXY(Transform& t, Vector2 p) {
  const Vector3 current = t.position();
  t.SetPosition({p.x, p.y, current.z});
}

}  // namespace

// The hook captures this, so a crowd must keep its address; the list therefore holds pointers, not
// crowds.
NavCrowd::NavCrowd(Scene& scene) : scene_(&scene), capacity_(kInitialCapacity), maxRadius_(kInitialMaxRadius) {
  hookId_ = scene.AddTweenPhaseHook([this] { Step(Time::deltaTime()); });
}

NavCrowd::~NavCrowd() {
  FreeDetour();
  scene_->RemoveTweenPhaseHook(hookId_);
}

NavCrowd* NavCrowd::Find(const Scene& scene) {
  for (auto& c : Crowds()) {
    if (c->scene_ == &scene) return c.get();
  }
  return nullptr;
}

// Does nothing for an agent already in a crowd. The new member is counted before the room is
// checked, and its per-crowd state is reset even when no mesh exists and Add never runs.
void NavCrowd::Join(NavMeshAgent& agent) {
  if (agent.crowd_) return;
  NavCrowd* crowd = Find(agent.scene());
  if (!crowd) {
    // The constructor is private, so std::make_unique cannot reach it.
    Crowds().push_back(std::unique_ptr<NavCrowd>(new NavCrowd(agent.scene())));
    crowd = Crowds().back().get();
  }
  // Keeps members_ sorted by creation number, so an agent that is disabled and enabled again gets
  // its old place back: 2 returns between 1 and 3.
  auto at = std::upper_bound(crowd->members_.begin(), crowd->members_.end(), &agent,
                             [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->order_ < b->order_; });
  crowd->members_.insert(at, &agent);
  agent.crowd_ = crowd;
  agent.slot_ = -1;
  agent.steering_ = NavMeshAgent::Steering::None;
  agent.straightVelocity_ = {};
  agent.sharedPending_ = false;
  agent.lastPosition_ = agent.transform().position().xy();
  if (!NavMesh::main().IsBuilt()) return;
  // Rebuild adds every member, this agent included, so Add must run only in the other branch.
  if (!crowd->detour_ || crowd->agentCount() > crowd->capacity_ || NavAgentTuning::Radius(agent) > crowd->maxRadius_) {
    crowd->Rebuild();
  } else {
    crowd->Add(agent);
  }
}

// May run twice for one agent, on disable and again on destruction; the second call finds crowd_
// null and returns. The destination is kept for a later enable.
void NavCrowd::Leave(NavMeshAgent& agent) {
  NavCrowd* crowd = agent.crowd_;
  if (!crowd) return;
  if (crowd->detour_ && agent.slot_ >= 0) crowd->detour_->removeAgent(agent.slot_);
  std::erase(crowd->members_, &agent);
  agent.crowd_ = nullptr;
  agent.slot_ = -1;
  agent.steering_ = NavMeshAgent::Steering::None;
  agent.straightVelocity_ = {};
  agent.sharedPending_ = false;
  if (crowd->members_.empty()) {
    // Destroys the crowd when its last agent goes, so nothing after this may touch it.
    std::erase_if(Crowds(), [crowd](const std::unique_ptr<NavCrowd>& c) { return c.get() == crowd; });
  }
}

// Members stay listed, without slots, until AttachAll puts them on the new surface.
void NavCrowd::DetachAll() {
  for (auto& c : Crowds()) c->FreeDetour();
}

void NavCrowd::AttachAll() {
  for (auto& c : Crowds()) c->Rebuild();
}

// Detour's agent count is its number of slots, free ones included, so only active slots are
// counted.
int NavCrowd::simulatedCount() const {
  if (!detour_) return 0;
  int n = 0;
  for (int i = 0; i < detour_->getAgentCount(); ++i) {
    if (detour_->getAgent(i)->active) ++n;
  }
  return n;
}

void NavCrowd::FreeDetour() {
  dtFreeCrowd(detour_);
  detour_ = nullptr;
  // Slot numbers mean nothing in the next crowd, and Steering::None makes Steer request a path
  // again.
  for (NavMeshAgent* a : members_) {
    a->slot_ = -1;
    a->steering_ = NavMeshAgent::Steering::None;
    a->sharedPending_ = false;
  }
}

// Starts Detour afresh with room for every member; each agent re-plans to its
// destination on the next step. Runs when the surface changes and when the
// crowd outgrows its room or its largest radius.
void NavCrowd::Rebuild() {
  FreeDetour();
  NavMesh& mesh = NavMesh::main();
  if (!mesh.IsBuilt()) return;
  while (capacity_ < agentCount()) capacity_ *= 2;
  // maxRadius_ only ever grows, so a rebuild never makes Detour tighter than before.
  for (NavMeshAgent* a : members_) maxRadius_ = std::max(maxRadius_, NavAgentTuning::Radius(*a));
  detour_ = dtAllocCrowd();
  if (!detour_ || !detour_->init(capacity_, maxRadius_, mesh.detourMesh())) {
    Debug::LogError("NavCrowd: Detour could not make a crowd of " + std::to_string(capacity_) + " agents");
    dtFreeCrowd(detour_);
    detour_ = nullptr;
    return;
  }
  const dtObstacleAvoidanceParams avoidance = NavAgentTuning::Avoidance();
  detour_->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* a : members_) Add(*a);
}

// TuningChanged must be read before givenTuning_ is overwritten, since it decides whether clamps
// are logged. The raw values are stored, not the clamped ones, so a bad value is logged once until
// it changes. steering_ must already be current, and the caller must pass the result to Detour,
// because the change now counts as taken.
dtCrowdAgentParams NavCrowd::TakeTuning(NavMeshAgent& agent) const {
  const bool avoids = agent.steering_ == NavMeshAgent::Steering::Path;
  dtCrowdAgentParams params = NavAgentTuning::DetourParams(agent, avoids, TuningChanged(agent));
  NavAgentTuning::FitQueryRange(params, agent.steering_ == NavMeshAgent::Steering::None, LargestRadius());
  agent.givenTuning_ = {agent.speed, agent.acceleration, agent.radius, agent.avoidancePriority};
  return params;
}

void NavCrowd::Add(NavMeshAgent& agent) {
  dtPolyRef ref = 0;
  Vector2 onSurface;
  // An agent with no place on the surface keeps slot_ at -1, and Steer and WriteBack pass it by.
  if (!detour_ || !NavMesh::main().Nearest(agent.transform().position().xy(), ref, onSurface)) return;
  agent.steering_ = NavMeshAgent::Steering::None;
  const dtCrowdAgentParams params = TakeTuning(agent);
  const float at[3] = {onSurface.x, 0, onSurface.y};
  agent.slot_ = detour_->addAgent(at, &params);
  agent.sharedPending_ = false;
  // Entering the crowd puts the object on the surface at once.
  SetTransformXY(agent.transform(), onSurface);
  // Read back from the transform rather than copied from onSurface, so that any rounding in
  // SetPosition is not mistaken for a move by code.
  agent.lastPosition_ = agent.transform().position().xy();
}

// Removing and adding again drops Detour's old path and velocity. Clearing sharedPending_ keeps
// the rest of a running update from pulling the object back to its old line.
void NavCrowd::Teleport(NavMeshAgent& agent) {
  if (detour_ && agent.slot_ >= 0) {
    detour_->removeAgent(agent.slot_);
    agent.slot_ = -1;
    Add(agent);
  } else {
    agent.lastPosition_ = agent.transform().position().xy();
  }
  agent.sharedPending_ = false;
  agent.steering_ = NavMeshAgent::Steering::None;
}

void NavCrowd::PickUpMovedTransforms() {
  for (NavMeshAgent* a : members_) {
    const Vector2 now = a->transform().position().xy();
    if (Vector2::Distance(now, a->lastPosition_) > kMovedTolerance) Teleport(*a);
  }
}

// Until the first update has measured the members largestRadius_ is 0, and the wider bound Detour
// was made for stands in.
float NavCrowd::LargestRadius() const {
  return largestRadius_ > 0 ? largestRadius_ : maxRadius_;
}

// Called before each Detour update. Standing agents look as far as the
// largest agent now in the crowd could touch them: when that one leaves (a
// boss falls), they look less far.
void NavCrowd::EnsureRoomForRadii() {
  float largest = 0;
  for (NavMeshAgent* a : members_) largest = std::max(largest, NavAgentTuning::Radius(*a));
  if (largest > maxRadius_) {
    // The extra half leaves room to grow: a radius of 1 makes room for 1.5, so a later 1.2 needs
    // no rebuild.
    maxRadius_ = largest * 1.5f;
    // Set before Rebuild, which reads it through TakeTuning to fit each query range.
    largestRadius_ = largest;
    Rebuild();
    return;
  }
  if (SameBits(largest, largestRadius_)) return;
  largestRadius_ = largest;
  for (NavMeshAgent* a : members_) {
    if (a->slot_ < 0 || a->steering_ != NavMeshAgent::Steering::None) continue;
    // Starts from the parameters Detour holds, so only the query range changes; altered tuning is
    // left for SyncTuning to notice.
    dtCrowdAgentParams params = detour_->getAgent(a->slot_)->params;
    NavAgentTuning::FitQueryRange(params, true, largest);
    detour_->updateAgentParameters(a->slot_, &params);
  }
}

// The stopping distance is not compared, because it is read afresh at each arrival test.
bool NavCrowd::TuningChanged(const NavMeshAgent& agent) {
  const NavMeshAgent::Tuning& given = agent.givenTuning_;
  return !SameBits(agent.speed, given.speed) || !SameBits(agent.acceleration, given.acceleration) ||
         !SameBits(agent.radius, given.radius) || agent.avoidancePriority != given.priority;
}

void NavCrowd::SyncTuning(NavMeshAgent& agent) {
  if (agent.slot_ < 0 || !TuningChanged(agent)) return;
  const dtCrowdAgentParams params = TakeTuning(agent);
  detour_->updateAgentParameters(agent.slot_, &params);
}

Vector2 NavCrowd::SimulatedPosition(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = detour_->getAgent(agent.slot_);
  return {ag->npos[0], ag->npos[2]};
}

// With three states, every real change flips either the path flags or standing, and repeating a
// state flips neither. So Detour is updated once per change, not on each call.
void NavCrowd::SetSteering(NavMeshAgent& agent, NavMeshAgent::Steering steering) {
  using Steering = NavMeshAgent::Steering;
  const bool flagsChange = (agent.steering_ == Steering::Path) != (steering == Steering::Path);
  const bool wasStanding = agent.steering_ == Steering::None;
  const bool stands = steering == Steering::None;
  agent.steering_ = steering;
  if ((!flagsChange && wasStanding == stands) || !detour_ || agent.slot_ < 0) return;
  dtCrowdAgentParams params = detour_->getAgent(agent.slot_)->params;
  params.updateFlags = NavAgentTuning::UpdateFlags(steering == Steering::Path);
  NavAgentTuning::FitQueryRange(params, stands, LargestRadius());
  detour_->updateAgentParameters(agent.slot_, &params);
  // The walls were gathered over the short standing range; gather them afresh
  // over the full one before the agent steers around them.
  if (wasStanding && !stands) detour_->getEditableAgent(agent.slot_)->boundary.reset();
}

// Leaves the destination alone: when a stopped agent is released, Steer finds Steering::None and
// plans again.
void NavCrowd::Halt(NavMeshAgent& agent, bool atOnce) {
  SetSteering(agent, NavMeshAgent::Steering::None);
  if (!detour_ || agent.slot_ < 0) return;
  detour_->resetMoveTarget(agent.slot_);
  // Detour keeps steering an agent without a goal by its last wish; clear it,
  // so the agent brakes (or, atOnce, stands) and avoidance leaves it in place.
  dtCrowdAgent* ag = detour_->getEditableAgent(agent.slot_);
  for (int i = 0; i < 3; ++i) {
    ag->dvel[i] = 0;
    if (atOnce) ag->vel[i] = ag->nvel[i] = 0;
  }
  ag->desiredSpeed = 0;
}

void NavCrowd::Arrive(NavMeshAgent& agent) {
  agent.arrived_ = true;
  Halt(agent, true);
}

// dt is the time of the whole update, not of one frame. The cases go from standing, through
// arrived and a straight final stretch, to following a path.
void NavCrowd::Steer(NavMeshAgent& agent, float dt) {
  if (agent.slot_ < 0) return;
  using Steering = NavMeshAgent::Steering;
  if (!agent.hasDestination_ || agent.arrived_ || agent.stopped_) {
    if (agent.steering_ != Steering::None) Halt(agent, false);
    return;
  }
  const NavMesh& mesh = NavMesh::main();
  const dtCrowdAgent* ag = detour_->getAgent(agent.slot_);
  const Vector2 pos = SimulatedPosition(agent);
  const Vector2 goal = agent.destination_.xy();
  const float stop = NavAgentTuning::StoppingDistance(agent);
  const float distance = Vector2::Distance(pos, goal);
  if (distance <= stop + kArriveTolerance) {
    Arrive(agent);
    return;
  }
  // Detour brakes over the last two radii and would crawl the final stretch;
  // once the goal is in plain sight and that close, walk it at full speed.
  const float speed = ag->params.maxSpeed;
  // With radius 0.25, speed 2 and dt 1/30 the stretch begins at 0.5 + 0.067 = 0.567 units.
  if (distance <= 2 * ag->params.radius + speed * dt &&
      mesh.IsStraightWalkable(ag->corridor.getFirstPoly(), pos, goal)) {
    // Caps the speed so that one update ends at the stopping distance: 0.05 units left with stop 0
    // and dt 1/30 gives 1.5 instead of 2. The arrival test above ensures distance - stop is
    // positive.
    const float step = std::min(speed, (distance - stop) / dt);
    const Vector2 v = (goal - pos) * (step / distance);
    const float vel[3] = {v.x, 0, v.y};
    detour_->requestMoveVelocity(agent.slot_, vel);
    SetSteering(agent, Steering::Direct);
    agent.retarget_ = false;
    return;
  }
  // Detour follows a path by itself, so a new request is needed only for a changed destination or
  // after standing or walking directly.
  if (agent.steering_ == Steering::Path && !agent.retarget_) return;
  dtPolyRef ref = 0;
  Vector2 onSurface;
  // retarget_ stays set here, so the next update tries again.
  if (!mesh.Nearest(goal, ref, onSurface)) return;
  const float target[3] = {onSurface.x, 0, onSurface.y};
  detour_->requestMoveTarget(agent.slot_, ref, target);
  SetSteering(agent, Steering::Path);
  agent.retarget_ = false;
}

// Called right after a Detour update: the update's frames walk the agent from
// where it stands to where Detour put it.
void NavCrowd::WriteBack(NavMeshAgent& agent) {
  if (agent.slot_ < 0) return;
  const Vector2 pos = SimulatedPosition(agent);
  agent.sharedFrom_ = agent.lastPosition_;
  agent.sharedTo_ = pos;
  agent.sharedPending_ = true;
  MoveAlongUpdate(agent);
  // Tests the end of the update, not the transform, so arrived_ can be set a frame before the
  // object gets there. Halt leaves sharedPending_ alone, and the remaining share is still shown.
  if (agent.steering_ != NavMeshAgent::Steering::None &&
      Vector2::Distance(pos, agent.destination_.xy()) <= NavAgentTuning::StoppingDistance(agent) + kArriveTolerance) {
    Arrive(agent);
  }
}

// Called on each frame of an update (stepsIntoUpdate_ counts them from 1).
void NavCrowd::MoveAlongUpdate(NavMeshAgent& agent) {
  if (!agent.sharedPending_) return;
  Vector2 pos = agent.sharedTo_;
  if (stepsIntoUpdate_ < kStepsPerUpdate) {
    // From x = 1 to 1.2 the first of two frames shows 1.1. The last frame uses sharedTo_ itself,
    // so no rounding is left over.
    const float part = static_cast<float>(stepsIntoUpdate_) / kStepsPerUpdate;
    pos = agent.sharedFrom_ + (agent.sharedTo_ - agent.sharedFrom_) * part;
  } else {
    agent.sharedPending_ = false;
  }
  Transform& t = agent.transform();
  SetTransformXY(t, pos);
  agent.lastPosition_ = t.position().xy();
}

// Divides by dt, so it relies on Step having turned away zero.
void NavCrowd::StepStraight(float dt) {
  for (NavMeshAgent* a : members_) {
    a->straightVelocity_ = {};
    if (!a->hasDestination_ || a->arrived_ || a->stopped_) continue;
    if (!warnedStraight_) {
      Debug::LogWarning("NavCrowd: no NavMesh is built; agents walk in straight lines to their destinations");
      warnedStraight_ = true;
    }
    Transform& t = a->transform();
    const Vector2 pos = t.position().xy();
    const Vector2 goal = a->destination_.xy();
    const float stop = NavAgentTuning::StoppingDistance(*a);
    const float distance = Vector2::Distance(pos, goal);
    if (distance <= stop + kArriveTolerance) {
      a->arrived_ = true;
      continue;
    }
    // Never steps past the stopping distance: at speed 2 and dt 1/60 a step is 0.033, but with
    // 0.02 left it is 0.02 and the agent arrives in this same frame.
    const float step = std::min(NavAgentTuning::Speed(*a) * dt, distance - stop);
    const Vector2 next = pos + (goal - pos) * (step / distance);
    SetTransformXY(t, next);
    a->lastPosition_ = t.position().xy();
    a->straightVelocity_ = (next - pos) / dt;
    if (distance - step <= stop + kArriveTolerance) a->arrived_ = true;
  }
}

void NavCrowd::Step(float dt) {
  // Comes before the time check, so a transform moved while the game is paused is still taken up.
  PickUpMovedTransforms();
  // Written this way round so that a NaN is turned away too.
  if (!(dt > 0)) return;
  if (!detour_) {
    stepsIntoUpdate_ = 0;
    StepStraight(dt);
    return;
  }
  if (stepsIntoUpdate_ > 0 && stepsIntoUpdate_ < kStepsPerUpdate) {
    // Counted before the loop, because MoveAlongUpdate reads the count to choose its share.
    ++stepsIntoUpdate_;
    for (NavMeshAgent* a : members_) MoveAlongUpdate(*a);
    return;
  }
  // Must come first: it may rebuild the crowd and give every agent a new slot.
  EnsureRoomForRadii();
  const float covered = dt * kStepsPerUpdate;
  for (NavMeshAgent* a : members_) {
    // Before Steer, which reads the top speed and radius back from Detour's parameters.
    SyncTuning(*a);
    Steer(*a, covered);
  }
  detour_->update(covered, nullptr);
  // Set before WriteBack, which shows the first share; a leftover 2 would move the objects the
  // whole way at once.
  stepsIntoUpdate_ = 1;
  for (NavMeshAgent* a : members_) WriteBack(*a);
}

Vector2 NavCrowd::Velocity(const NavMeshAgent& agent) const {
  if (!detour_ || agent.slot_ < 0) return agent.straightVelocity_;
  const dtCrowdAgent* ag = detour_->getAgent(agent.slot_);
  return {ag->vel[0], ag->vel[2]};
}

// Measures from Detour's position while it simulates the agent, which can be ahead of the
// transform on an update's first frame.
float NavCrowd::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.hasDestination_) return 0;
  if (!detour_ || agent.slot_ < 0) return Vector2::Distance(agent.transform().position().xy(), agent.destination_.xy());
  const Vector2 goal = agent.destination_.xy();
  const dtCrowdAgent* ag = detour_->getAgent(agent.slot_);
  Vector2 from = SimulatedPosition(agent);
  // The corners count only while a path is followed and its target is valid; otherwise the
  // straight distance is given.
  if (agent.steering_ != NavMeshAgent::Steering::Path || ag->targetState != DT_CROWDAGENT_TARGET_VALID ||
      ag->ncorners == 0) {
    return Vector2::Distance(from, goal);
  }
  // Along the corners Detour looks ahead to, then straight on to the goal.
  float total = 0;
  // From (0, 0) by a corner at (3, 0) to a goal at (3, 4) this gives 3 + 4 = 7, where the straight
  // line is 5. If the last corner is the goal, the final leg adds 0.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vector2 corner{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 2]};
    total += Vector2::Distance(from, corner);
    from = corner;
  }
  return total + Vector2::Distance(from, goal);
}

}  // namespace engine

/*
 * Start looks up the object's navigation agent once, and Update keeps sending it to the target's
 * current position while the two are further apart than Distance.
 */
#include "Scripts/Testing/EnemyAI.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace Testing {

void EnemyAI::Start() {
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!agent) {
    engine::Debug::LogError("EnemyAI on '" + gameObject().name() + "' has no NavMeshAgent");
    return;
  }
  agent->SetUpdateRotation(false);
  agent->SetUpdateUpAxis(false);
}

void EnemyAI::Update() {
  engine::Transform* goal = target.get();
  if (!goal || !agent) return;
  const engine::Vector3 here = agent->transform().position();
  const engine::Vector3 there = goal->position();
  // Only x and y count: offsets of 3 and 4 give 5, above the default 1, while a gap in z alone
  // never re-aims the agent.
  if (std::hypot(there.x - here.x, there.y - here.y) > Distance) agent->SetDestination(there);
}

}  // namespace Testing

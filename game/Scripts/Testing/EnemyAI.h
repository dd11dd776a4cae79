#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
}

namespace Testing {

// A walker for trying out the navigation surface: it follows target over the
// mesh and stops re-aiming once it is within Distance of it. Not used by the
// game itself.
class EnemyAI : public engine::Component {
 public:
  const char* typeName() const override { return "EnemyAI"; }

  engine::Handle<engine::Transform> target;
  engine::NavMeshAgent* agent = nullptr;
  float Distance = 1;

  void Start() override;
  void Update() override;
};

}  // namespace Testing

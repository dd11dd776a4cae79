#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Scene {

// Shows DataErrorPanel with the game manager's data error once a start-up
// has failed, and hides it again when a later start-up succeeds.
class DataErrorView : public engine::Component {
 public:
  const char* typeName() const override { return "DataErrorView"; }

  engine::Handle<engine::GameObject> DataErrorPanel;
  engine::Handle<engine::Text> DataErrorText;

  void Update() override;
};

}  // namespace Scene

#pragma once

#include <vector>

#include "Scripts/MainMenuUI/ObjectOffsetIn2D.h"
#include "engine/core/Component.h"

namespace MainMenuUI {

// Pins world objects to the left or right edge of the camera's view, so that
// they sit at the edge whatever the screen's width to height ratio.
class ObjectHorizontalPositionerIn_2D : public engine::Component {
 public:
  const char* typeName() const override { return "ObjectHorizontalPositionerIn_2D"; }

  std::vector<ObjectOffsetIn2D> leftObjects;
  std::vector<ObjectOffsetIn2D> rightObjects;

  void Start() override;
  // With the main camera and the screen's size.
  void PositionObjects();
  // The placement itself: half the view's width is (w / h) × s about the camera's x.
  void PositionObjects(float orthographicSize, float screenWidth, float screenHeight, float cameraX);
};

}  // namespace MainMenuUI

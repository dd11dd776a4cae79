#pragma once

#include <vector>

#include "Scripts/Utilities/TypeSorting.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace Utilities {

// Draws objects lower on the battlefield in front of higher ones: every sprite
// of the object and its children gets its authored sorting order shifted by
// the object's height, offset steps per unit, so the object's own sprites
// keep their order among themselves. Units and effects carry it; spawners
// call Initial to place a freshly made object before its first frame.
class SortingLayerBaseOnYAxis : public engine::Component {
 public:
  static constexpr int offset = 10000;

  const char* typeName() const override { return "SortingLayerBaseOnYAxis"; }

  TypeSorting type = TypeSorting::Initial;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Sorts the sprites as if the object stood at height yAxis and switches to
  // typeSorting; Update then follows the real position from now on.
  void Initial(float yAxis, TypeSorting typeSorting);

  // The sorting-order shift of height y: minus y × offset, the fraction dropped
  // towards zero (kept within the int range for absurd heights).
  static int OrderShift(float y);

 private:
  // Runs while an Update-type object is enabled, re-sorting when it has moved.
  engine::Routine UpdateSprite();

  void CollectSprites();
  void ApplyOrders(float y);
  void StartUpdating();
  void StopUpdating();
  float CurrentY() const;

  // Collected once; a renderer destroyed since is skipped.
  std::vector<engine::Handle<engine::SpriteRenderer>> elementSprites;
  std::vector<int> defaultSortingLayers;
  float lastPosYAxist = 0;
  engine::RoutineId routineUpdateSprite;
  bool _spritesCollected = false;
};

}  // namespace Utilities

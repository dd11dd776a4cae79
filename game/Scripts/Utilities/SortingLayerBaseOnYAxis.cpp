#include "Scripts/Utilities/SortingLayerBaseOnYAxis.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Utilities {

namespace {
// Heights on the battlefield are a few units; this only keeps a runaway
// position from overflowing the orders.
constexpr double kShiftLimit = 1e9;
// Movement below this is noise and does not re-sort.
constexpr float kMoveThreshold = 0.001f;
}  // namespace

int SortingLayerBaseOnYAxis::OrderShift(float y) {
  const float scaled = y * static_cast<float>(offset);
  if (std::isnan(scaled)) return 0;
  double steps = std::trunc(static_cast<double>(scaled));
  if (steps > kShiftLimit) steps = kShiftLimit;
  if (steps < -kShiftLimit) steps = -kShiftLimit;
  return -static_cast<int>(steps);
}

void SortingLayerBaseOnYAxis::Awake() { CollectSprites(); }

void SortingLayerBaseOnYAxis::OnEnable() {
  switch (type) {
    case TypeSorting::Update:
      ApplyOrders(CurrentY());
      StartUpdating();
      break;
    case TypeSorting::OneTime:
      ApplyOrders(CurrentY());
      break;
    case TypeSorting::Initial:
      break;
  }
}

void SortingLayerBaseOnYAxis::OnDisable() { StopUpdating(); }

void SortingLayerBaseOnYAxis::Initial(float yAxis, TypeSorting typeSorting) {
  type = typeSorting;
  StopUpdating();
  CollectSprites();
  ApplyOrders(yAxis);
  if (typeSorting == TypeSorting::Update) {
    ApplyOrders(CurrentY());
    StartUpdating();
  }
}

engine::Routine SortingLayerBaseOnYAxis::UpdateSprite() {
  for (;;) {
    const float y = CurrentY();
    if (std::fabs(lastPosYAxist - y) > kMoveThreshold) ApplyOrders(y);
    lastPosYAxist = y;
    co_await engine::NextFrame{};
  }
}

// Once only: the recorded orders must be the authored ones, not orders this
// component has already shifted.
void SortingLayerBaseOnYAxis::CollectSprites() {
  if (_spritesCollected) return;
  _spritesCollected = true;
  for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    elementSprites.emplace_back(sprite);
    defaultSortingLayers.push_back(sprite->sortingOrder);
  }
}

void SortingLayerBaseOnYAxis::ApplyOrders(float y) {
  const int shift = OrderShift(y);
  for (std::size_t i = 0; i < elementSprites.size(); ++i) {
    if (engine::SpriteRenderer* sprite = elementSprites[i].get()) sprite->sortingOrder = defaultSortingLayers[i] + shift;
  }
}

// Remembers the height it sorted for, so the routine's first step does not sort twice.
void SortingLayerBaseOnYAxis::StartUpdating() {
  lastPosYAxist = CurrentY();
  // A disabled or hidden object starts following when it is enabled.
  if (!isActiveAndEnabled()) return;
  routineUpdateSprite = StartRoutine(UpdateSprite());
}

void SortingLayerBaseOnYAxis::StopUpdating() {
  if (!routineUpdateSprite) return;
  StopRoutine(routineUpdateSprite);
  routineUpdateSprite = {};
}

float SortingLayerBaseOnYAxis::CurrentY() const { return transform().position().y; }

}  // namespace Utilities

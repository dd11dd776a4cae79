#pragma once

#include <vector>

#include "engine/core/Math.h"

// Where things stand on the portrait battlefield, in world units: the
// enemies come in at the top, the player's tower stands at the bottom.
//
// The camera frames the field between the HUD's upper bar and its deck panel
// (canvas y 200 to 1500 of 1920): from the boss's health bar at its stop
// point down to the foot of the tower. Enemies walk in from under the upper
// bar; nothing of the fight happens under the deck panel.
namespace Scene::BattlefieldLayout {

inline constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
// The part of the canvas the field shows through.
inline constexpr float kFieldTopPx = 200, kFieldBottomPx = 1500;
// The world heights at those two edges.
inline constexpr float kFieldTopY = 7.7f, kFieldBottomY = -9.85f;

inline constexpr float kPixelsPerUnit = (kFieldBottomPx - kFieldTopPx) / (kFieldTopY - kFieldBottomY);
inline constexpr float kCameraSize = kCanvasHeight / 2 / kPixelsPerUnit;
inline constexpr engine::Vector3 kCameraPosition{
    0.0f, kFieldBottomY + (kFieldBottomPx - kCanvasHeight / 2) / kPixelsPerUnit, 0.0f};
inline constexpr float kViewWidth = kCanvasWidth / kPixelsPerUnit;
inline constexpr float kViewHeight = kCanvasHeight / kPixelsPerUnit;

// A world point on the canvas (logical pixels, y down), as the camera shows it.
inline constexpr engine::Vector2 CanvasPoint(engine::Vector3 world) {
  return {kCanvasWidth / 2 + (world.x - kCameraPosition.x) * kPixelsPerUnit,
          kCanvasHeight / 2 - (world.y - kCameraPosition.y) * kPixelsPerUnit};
}

inline constexpr engine::Vector3 kTowerPosition{0.0f, -7.4f, 0.0f};
inline constexpr engine::Vector3 kWarriorSpawnPoint{0.0f, -5.2f, 0.0f};
inline constexpr engine::Vector3 kEnemySpawnPoint{0.0f, 9.2f, 0.0f};
inline constexpr engine::Vector3 kBossSpawnPoint{0.0f, 9.6f, 0.0f};
inline constexpr engine::Vector3 kBossStopPoint{0.0f, 5.6f, 0.0f};

// The walkable ground the navigation agents move on (counter-clockwise).
inline std::vector<engine::Vector2> WalkablePolygon() {
  return {{-5.2f, -8.8f}, {5.2f, -8.8f}, {5.2f, 9.9f}, {-5.2f, 9.9f}};
}

}  // namespace Scene::BattlefieldLayout

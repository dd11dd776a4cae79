#pragma once

#include <vector>

#include "engine/core/Math.h"

// Where things stand on the portrait battlefield, in world units. The camera
// (orthographic size 10) shows 11.25 × 20 units centred on the origin: the
// enemies come in at the top, the player's tower stands at the bottom.
namespace Scene::BattlefieldLayout {

inline constexpr float kViewWidth = 11.25f;
inline constexpr float kViewHeight = 20.0f;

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

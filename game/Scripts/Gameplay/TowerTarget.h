#pragma once

namespace Gameplay {

// What a unit needs to know of the player's tower to aim at it: whether it
// has fallen. Its position is its object's pivot.
//
// WarriorScripts::WarriorsTowerController derives from this next to
// engine::Component and answers with its isDead flag, so that
// GetComponent<Gameplay::TowerTarget>() finds the tower on its object without
// the unit code depending on the tower's class.
class TowerTarget {
 public:
  virtual ~TowerTarget() = default;
  virtual bool IsTowerDead() const = 0;
};

}  // namespace Gameplay

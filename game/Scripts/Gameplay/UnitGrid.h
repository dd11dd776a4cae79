#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Gameplay {

class TowerTarget;
class UnitBase;

// A uniform grid over the targetable points of one side of the battle, so
// that a unit's nearest-target search looks at the cells around it instead of
// every point of every candidate.
//
// Build it once a frame, before the units' updates, from the candidate list a
// unit would hand to UnitBase::GetNearestTarget (the living units' world
// points and a standing tower's pivot go in; dead units, a fallen tower and
// other objects do not), then query it from every seeker. It answers exactly
// as the plain scan over that list would: the same distances, rounded alike,
// and on a tie the candidate earlier in the list. A unit that dies or a tower
// that falls after the build is skipped at once, as the scan would skip it;
// positions, though, are those of build time (navigation moves units after
// the update phase, so they hold for the whole phase), and units created
// after the build are seen from the next one. The candidate objects must
// outlive the queries: scene objects are destroyed at the end of the frame,
// so one frame is safe.
class UnitGrid {
 public:
  void Build(std::span<engine::GameObject* const> candidates);
  void Clear();

  // The nearest candidate to pivot (x-y plane), or null; shortestDistance gets
  // its distance or UnitBase::kNoDistance.
  engine::GameObject* GetNearestTarget(engine::Vector3 pivot, float& shortestDistance) const;

  std::size_t pointCount() const { return entries_.size(); }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  struct Entry {
    float x, y;
    std::uint32_t candidate;  // index into candidates_
  };
  int CellOf(float x, float y) const;
  // Died or fell since the build.
  bool Fallen(std::uint32_t candidate) const;

  std::vector<engine::GameObject*> candidates_;
  // Per candidate, what says whether it can still be chosen (one of the two, or neither).
  std::vector<const UnitBase*> units_;
  std::vector<const TowerTarget*> towers_;
  std::vector<Entry> entries_;         // grouped by cell, list order kept inside a cell
  std::vector<Entry> scratch_;         // the points in list order while building
  std::vector<std::uint32_t> scratchCells_;  // the cell of each of them
  std::vector<std::uint32_t> fill_;          // the next free entry of each cell while building
  std::vector<std::uint32_t> cellStart_;  // entries_ of cell c: [cellStart_[c], cellStart_[c + 1])
  double originX_ = 0, originY_ = 0;
  double cellSize_ = 1, inverseCellSize_ = 1;
  double largestCoordinate_ = 0;  // for the rounding allowance of the search's stop test
  int columns_ = 0, rows_ = 0;
};

}  // namespace Gameplay

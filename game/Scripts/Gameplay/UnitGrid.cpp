#include "Scripts/Gameplay/UnitGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Gameplay {

using engine::GameObject;
using engine::Vector3;

namespace {

// About half a unit's outline points to a cell: a seeker then looks at a few
// dozen points around it (measured best among 2 to 32), and building stays linear.
constexpr double kPointsPerCell = 4;
// Caps the grid when the points spread far apart; the answers stay exact, only slower.
constexpr int kMaxCellsPerSide = 1024;
// The stop test compares a geometric lower bound with distances rounded to
// float; this relative allowance keeps it on the safe side of every rounding.
constexpr double kRoundingAllowance = 1e-5;

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void UnitGrid::Clear() {
  candidates_.clear();
  units_.clear();
  towers_.clear();
  entries_.clear();
  cellStart_.clear();
  columns_ = rows_ = 0;
}

void UnitGrid::Build(std::span<GameObject* const> candidates) {
  Clear();
  candidates_.assign(candidates.begin(), candidates.end());
  scratch_.clear();
  // A point that is not finite is never nearer than kNoDistance: leaving it
  // out changes no answer and keeps the cell arithmetic sound.
  auto add = [this](Vector3 p, std::uint32_t index) {
    if (Finite(p.x, p.y)) scratch_.push_back({p.x, p.y, index});
  };
  units_.assign(candidates_.size(), nullptr);
  towers_.assign(candidates_.size(), nullptr);
  for (std::uint32_t i = 0; i < candidates_.size(); ++i) {
    const GameObject* candidate = candidates_[i];
    if (!candidate) continue;
    if (const UnitBase* unit = candidate->GetComponent<UnitBase>()) {
      if (unit->IsDead) continue;
      units_[i] = unit;
      for (const engine::Transform* point : unit->_cornerTransforms) add(point->position(), i);
    } else if (const TowerTarget* tower = candidate->GetComponent<TowerTarget>()) {
      if (tower->IsTowerDead()) continue;
      towers_[i] = tower;
      add(candidate->transform().position(), i);
    }
  }
  if (scratch_.empty()) return;

  double minX = scratch_[0].x, maxX = minX, minY = scratch_[0].y, maxY = minY;
  for (const Entry& e : scratch_) {
    minX = std::min(minX, static_cast<double>(e.x));
    maxX = std::max(maxX, static_cast<double>(e.x));
    minY = std::min(minY, static_cast<double>(e.y));
    maxY = std::max(maxY, static_cast<double>(e.y));
  }
  const double width = maxX - minX, height = maxY - minY;
  const double cells = std::max(1.0, static_cast<double>(scratch_.size()) / kPointsPerCell);
  double size = width > 0 && height > 0 ? std::sqrt(width * height / cells) : std::max(width, height) / cells;
  size = std::max({size, width / (kMaxCellsPerSide - 1), height / (kMaxCellsPerSide - 1)});
  if (!(size > 0) || !std::isfinite(size)) size = 1;
  cellSize_ = size;
  inverseCellSize_ = 1 / size;
  originX_ = minX;
  originY_ = minY;
  largestCoordinate_ = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
  columns_ = std::min(kMaxCellsPerSide, static_cast<int>(width * inverseCellSize_) + 1);
  rows_ = std::min(kMaxCellsPerSide, static_cast<int>(height * inverseCellSize_) + 1);

  // Counting sort by cell; walking the points in list order keeps each cell in list order.
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  scratchCells_.resize(scratch_.size());
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    scratchCells_[i] = static_cast<std::uint32_t>(CellOf(scratch_[i].x, scratch_[i].y));
    ++cellStart_[scratchCells_[i] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(scratch_.size());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < scratch_.size(); ++i) entries_[fill_[scratchCells_[i]]++] = scratch_[i];
}

bool UnitGrid::Fallen(std::uint32_t candidate) const {
  const UnitBase* unit = units_[candidate];
  return unit ? unit->IsDead : towers_[candidate]->IsTowerDead();
}

int UnitGrid::CellOf(float x, float y) const {
  // Built points lie inside the grid's box, at or right of and above the
  // origin, so the offsets are finite and at least 0: truncation is the floor.
  auto index = [](double offset, int last) {
    const int i = offset < static_cast<double>(last) ? static_cast<int>(offset) : last;
    return std::clamp(i, 0, last);
  };
  return index((y - originY_) * inverseCellSize_, rows_ - 1) * columns_ +
         index((x - originX_) * inverseCellSize_, columns_ - 1);
}

GameObject* UnitGrid::GetNearestTarget(Vector3 pivot, float& shortestDistance) const {
  shortestDistance = UnitBase::kNoDistance;
  if (entries_.empty() || !Finite(pivot.x, pivot.y)) return nullptr;

  // The seeker's cell, possibly outside the grid; held far enough in that the
  // ring arithmetic cannot overflow (that only brings it nearer, so the lower
  // bounds below stay valid).
  constexpr double kFar = 1 << 30;
  auto cellCoordinate = [&](float v, double origin) {
    return static_cast<std::int64_t>(std::clamp(std::floor((v - origin) * inverseCellSize_), -kFar, kFar));
  };
  const std::int64_t sx = cellCoordinate(pivot.x, originX_);
  const std::int64_t sy = cellCoordinate(pivot.y, originY_);
  const std::int64_t lastColumn = columns_ - 1, lastRow = rows_ - 1;
  auto outside = [](std::int64_t v, std::int64_t last) { return v < 0 ? -v : (v > last ? v - last : 0); };
  const std::int64_t firstRing = std::max(outside(sx, lastColumn), outside(sy, lastRow));
  const std::int64_t lastRing = std::max({sx, lastColumn - sx, sy, lastRow - sy});
  const double allowance =
      kRoundingAllowance * (cellSize_ + largestCoordinate_ + std::fabs(pivot.x) + std::fabs(pivot.y));

  std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
  auto visit = [&](std::int64_t column, std::int64_t row) {
    const std::size_t cell = static_cast<std::size_t>(row * columns_ + column);
    for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
      const Entry& e = entries_[i];
      const float d = UnitBase::PlanarDistance(pivot, {e.x, e.y, 0});
      if (!(d < UnitBase::kNoDistance)) continue;
      // Whether it fell is only asked of a point that would be chosen.
      if ((d < shortestDistance || (d == shortestDistance && e.candidate < best)) && !Fallen(e.candidate)) {
        shortestDistance = d;
        best = e.candidate;
      }
    }
  };

  for (std::int64_t ring = firstRing; ring <= lastRing; ++ring) {
    // Every point of this ring (or beyond) lies at least ring - 1 cells away in x or y.
    // On equality the ring may still hold an earlier candidate at the same distance.
    const double lowerBound = (static_cast<double>(ring) - 1) * cellSize_ * (1 - kRoundingAllowance) - allowance;
    if (best != std::numeric_limits<std::uint32_t>::max() && lowerBound > shortestDistance) break;
    if (ring == 0) {
      visit(sx, sy);
      continue;
    }
    const std::int64_t left = sx - ring, right = sx + ring, bottom = sy - ring, top = sy + ring;
    const std::int64_t fromColumn = std::max<std::int64_t>(left, 0), toColumn = std::min(right, lastColumn);
    for (const std::int64_t row : {bottom, top}) {
      if (row < 0 || row > lastRow) continue;
      for (std::int64_t column = fromColumn; column <= toColumn; ++column) visit(column, row);
    }
    const std::int64_t fromRow = std::max<std::int64_t>(bottom + 1, 0), toRow = std::min(top - 1, lastRow);
    for (std::int64_t row = fromRow; row <= toRow; ++row) {
      if (left >= 0) visit(left, row);
      if (right <= lastColumn) visit(right, row);
    }
  }
  return best == std::numeric_limits<std::uint32_t>::max() ? nullptr : candidates_[best];
}

}  // namespace Gameplay

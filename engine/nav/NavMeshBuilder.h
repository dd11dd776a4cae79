#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;

namespace engine {

// Turns the walkable battlefield polygon into a one-tile Detour mesh. The
// polygon is snapped to a grid of cellSize, cut into convex pieces and handed
// to Detour as its polygon mesh, so the walkable border is exactly the
// polygon (within half a cell) and no voxel erosion eats into it.
class NavMeshBuilder {
 public:
  struct Result {
    dtNavMesh* mesh = nullptr;  // owned by the caller (dtFreeNavMesh)
    int pieceCount = 0;
    std::string error;  // names what is wrong when mesh is null
  };

  // Accepts either winding; the polygon must be simple (no crossing edges).
  static Result Build(const std::vector<Vector2>& polygon, float cellSize);
};

}  // namespace engine

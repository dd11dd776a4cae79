#pragma once

#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// The walkable battlefield: one surface for the whole process, built once
// when the battlefield is set up (NavMesh::main().Build(outline)). The agents
// of every scene walk on it, each scene in its own crowd (NavCrowd); while
// nothing is built they walk in straight lines. The game plane (x, y) is
// Detour's (x, z), with Detour's height always 0.
class NavMesh {
 public:
  static constexpr float kDefaultCellSize = 0.01f;

  static NavMesh& main();

  // Replaces the surface with the polygon (either winding, no crossing
  // edges), snapped to a grid of cellSize. On bad input it logs an error that
  // names the fault, keeps it in lastError() and leaves the surface empty.
  bool Build(const std::vector<Vector2>& walkablePolygon, float cellSize = kDefaultCellSize);
  void Clear();
  bool IsBuilt() const { return mesh_ != nullptr; }
  const std::string& lastError() const { return lastError_; }
  const std::vector<Vector2>& polygon() const { return polygon_; }
  // Convex pieces Detour holds (a rectangle is one).
  int pieceCount() const { return pieceCount_; }

  // The nearest walkable point: p itself when it is on the surface or while
  // nothing is built.
  Vector2 ClosestPoint(Vector2 p) const;

  // Used by the crowds.
  bool Nearest(Vector2 p, dtPolyRef& ref, Vector2& onSurface) const;
  // The segment from `from` (on polygon ref) to `to` stays on the surface.
  bool IsStraightWalkable(dtPolyRef ref, Vector2 from, Vector2 to) const;
  dtNavMesh* detourMesh() const { return mesh_; }
  // Bumped by every Build and Clear, so crowds know their surface changed.
  std::uint64_t generation() const { return generation_; }

  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

 private:
  NavMesh();
  ~NavMesh();
  void Release();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<Vector2> polygon_;
  Vector2 boundsMin_, boundsMax_;
  int pieceCount_ = 0;
  std::string lastError_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine

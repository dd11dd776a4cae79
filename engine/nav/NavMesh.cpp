#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {
constexpr int kQueryNodes = 2048;
constexpr float kHeightExtent = 1.0f;
constexpr float kBorderTolerance = 0.01f;
}  // namespace

NavMesh& NavMesh::main() {
  // Never destroyed: scenes that outlive static teardown may still ask for it.
  static NavMesh* instance = new NavMesh();
  return *instance;
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() { Release(); }

void NavMesh::Release() {
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
  polygon_.clear();
  pieceCount_ = 0;
}

bool NavMesh::Build(const std::vector<Vector2>& walkablePolygon, float cellSize) {
  NavMeshBuilder::Result built = NavMeshBuilder::Build(walkablePolygon, cellSize);
  dtNavMeshQuery* query = nullptr;
  if (built.mesh) {
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(built.mesh, kQueryNodes))) {
      dtFreeNavMeshQuery(query);
      dtFreeNavMesh(built.mesh);
      built.mesh = nullptr;
      built.error = "Detour could not set up queries on the mesh";
    }
  }
  // The crowds hold on to the old surface: let go of it before it is freed.
  NavCrowd::DetachAll();
  Release();
  ++generation_;
  if (!built.mesh) {
    lastError_ = built.error;
    Debug::LogError("NavMesh build failed: " + built.error);
    NavCrowd::AttachAll();
    return false;
  }
  mesh_ = built.mesh;
  query_ = query;
  pieceCount_ = built.pieceCount;
  polygon_ = walkablePolygon;
  boundsMin_ = boundsMax_ = walkablePolygon[0];
  for (Vector2 p : walkablePolygon) {
    boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y)};
    boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y)};
  }
  lastError_.clear();
  NavCrowd::AttachAll();
  return true;
}

void NavMesh::Clear() {
  if (!mesh_) return;
  NavCrowd::DetachAll();
  Release();
  ++generation_;
  NavCrowd::AttachAll();
}

bool NavMesh::Nearest(Vector2 p, dtPolyRef& ref, Vector2& onSurface) const {
  ref = 0;
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  // A search box that always holds the whole surface, so far points still
  // find their nearest polygon.
  const float reachX = std::max(std::fabs(p.x - boundsMin_.x), std::fabs(p.x - boundsMax_.x)) + 1.0f;
  const float reachY = std::max(std::fabs(p.y - boundsMin_.y), std::fabs(p.y - boundsMax_.y)) + 1.0f;
  const float center[3] = {p.x, 0, p.y};
  const float extents[3] = {reachX, kHeightExtent, reachY};
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || ref == 0) return false;
  onSurface = {nearest[0], nearest[2]};
  return true;
}

Vector2 NavMesh::ClosestPoint(Vector2 p) const {
  dtPolyRef ref;
  Vector2 onSurface;
  return Nearest(p, ref, onSurface) ? onSurface : p;
}

bool NavMesh::IsStraightWalkable(dtPolyRef ref, Vector2 from, Vector2 to) const {
  if (!query_ || ref == 0) return false;
  const float start[3] = {from.x, 0, from.y};
  const float end[3] = {to.x, 0, to.y};
  dtRaycastHit hit{};
  if (dtStatusFailed(query_->raycast(ref, start, end, filter_.get(), 0, &hit))) return false;
  // A goal on the border itself may read as a hit in its last hair of length.
  return hit.t == FLT_MAX || (1.0f - hit.t) * Vector2::Distance(from, to) <= kBorderTolerance;
}

}  // namespace engine

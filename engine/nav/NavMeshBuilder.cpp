/*
 * Turns a walkable outline into a Detour mesh held in a single tile. The outline is checked,
 * snapped to whole cells counted from its lower corner, simplified, tested for crossing edges and
 * cut into convex pieces. The pieces are then linked through their shared edges and packed into
 * the arrays Detour reads. The order matters: the size check keeps the cell coordinates within 16
 * bits, and working on integers makes the tests for straight lines and zero area exact. A failed
 * step returns early with the reason in the result.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "engine/nav/PolygonTriangulator.h"

namespace engine {

namespace {

constexpr unsigned short kNoIndex = 0xffff;  // unused vertex slot, or an edge on the border
constexpr std::int64_t kMaxCells = 0xfffe;    // vertices are stored as 16-bit cell coordinates
constexpr unsigned short kWalkableFlag = 1;   // Detour skips polygons whose flags are zero

// %g keeps messages short: a cell size of 0.01 reads "0.01", where std::to_string would give
// "0.010000".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Twice the signed area of the triangle o, a, b: zero when the three lie on one line, positive for
// a counterclockwise turn. (0,0), (2,0), (2,1) gives 2 * 1 - 0 * 2 = 2. Coordinates reach 65534,
// so the products need more than 32 bits.
std::int64_t Cross(const GridPoint& o, const GridPoint& a, const GridPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated points and points on a straight line between their
// neighbours: neither changes the walkable area, and both would give the
// triangulation pieces without area.
void Simplify(std::vector<GridPoint>& points, std::vector<int>& source) {
  // Removing a point gives its neighbours a new neighbour, so passes repeat until one removes
  // nothing. A spike (4,0), (4,3), (4,0) loses its tip first, then one of the two equal points
  // left. An outline without area can shrink to two points.
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const size_t n = points.size();
      const GridPoint& prev = points[(i + n - 1) % n];
      const GridPoint& next = points[(i + 1) % n];
      if (points[i] == prev || Cross(prev, points[i], next) == 0) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // Looks again at the point that moved into this slot. At i = 0 the unsigned index wraps
        // round, and the loop's ++i brings it back to 0.
        --i;
      }
    }
  }
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const std::vector<Vector2>& polygon, float cellSize) {
  Result result;
  if (!std::isfinite(cellSize) || cellSize <= 0) {
    result.error = "cell size must be a positive number, got " + Num(cellSize);
    return result;
  }
  if (polygon.size() < 3) {
    result.error = "the walkable polygon needs at least 3 points, got " + std::to_string(polygon.size());
    return result;
  }
  // Indices end at 65533 at most, so no real vertex can be mistaken for kNoIndex.
  if (polygon.size() >= kNoIndex) {
    result.error = "the walkable polygon has " + std::to_string(polygon.size()) + " points; at most 65534 fit";
    return result;
  }
  Vector2 lo = polygon[0], hi = polygon[0];
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 p = polygon[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      result.error = "point " + std::to_string(i) + " of the walkable polygon is not a finite number";
      return result;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Cells needed per axis, rounded up: a width of 3.2 at cell size 0.5 is 6.4, so 7. This has to
  // be checked before the points are rounded and later narrowed to 16 bits.
  const double spanX = std::ceil((static_cast<double>(hi.x) - lo.x) / cellSize);
  const double spanY = std::ceil((static_cast<double>(hi.y) - lo.y) / cellSize);
  if (spanX > kMaxCells || spanY > kMaxCells) {
    result.error = "the walkable polygon spans " + Num(hi.x - lo.x) + " x " + Num(hi.y - lo.y) +
                   " units, more than 65534 cells of " + Num(cellSize) + "; use a larger cell size";
    return result;
  }

  std::vector<GridPoint> points;
  std::vector<int> source;  // the caller's index of each kept point, for error messages
  for (size_t i = 0; i < polygon.size(); ++i) {
    // With lo.x = 1 and cell size 0.5, x = 2.3 becomes cell 3, which Detour places back at 2.5.
    points.push_back({std::llround((static_cast<double>(polygon[i].x) - lo.x) / cellSize),
                      std::llround((static_cast<double>(polygon[i].y) - lo.y) / cellSize)});
    source.push_back(static_cast<int>(i));
  }
  Simplify(points, source);
  // Edge e runs from point e to the next one, wrapping at the end; a negative edgeA means no edges
  // meet.
  const auto [edgeA, edgeB] = PolygonTriangulator::FindCrossingEdges(points);
  if (edgeA >= 0) {
    const size_t n = points.size();
    auto edgeName = [&](int e) {
      return "point " + std::to_string(source[e]) + " to point " + std::to_string(source[(e + 1) % n]);
    };
    result.error = "the walkable polygon is not simple: the edge from " + edgeName(edgeA) + " meets the edge from " +
                   edgeName(edgeB);
    return result;
  }
  const std::int64_t area = points.size() >= 3 ? PolygonTriangulator::DoubleArea(points) : 0;
  if (area == 0) {
    result.error = "the walkable polygon has no area at cell size " + Num(cellSize);
    return result;
  }
  // Reversing the order flips the sign of the area, so the outline is cut up in the same winding
  // whichever way the caller listed it.
  if (area < 0) {
    std::reverse(points.begin(), points.end());
    std::reverse(source.begin(), source.end());
  }
  std::vector<std::vector<int>> pieces = PolygonTriangulator::ConvexPieces(points, DT_VERTS_PER_POLYGON, result.error);
  if (pieces.empty()) return result;

  // Detour walks polygon edges the other way round: clockwise in its x-z plane.
  for (auto& piece : pieces) std::reverse(piece.begin(), piece.end());

  // Three values per vertex in Detour's x, height, z order: the game's y goes into the third.
  std::vector<unsigned short> verts;
  for (const GridPoint& p : points) {
    verts.push_back(static_cast<unsigned short>(p.x));
    verts.push_back(0);
    verts.push_back(static_cast<unsigned short>(p.y));
  }
  // All pieces wind the same way, so two neighbours walk their shared edge in opposite directions.
  // For pieces {0,1,2} and {0,2,3}, the first owns 2 to 0 and the second 0 to 2; looking up the
  // reversed pair finds the piece across the edge.
  std::map<std::pair<int, int>, int> edgeOwner;
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = 0; j < pieces[i].size(); ++j) {
      edgeOwner[{pieces[i][j], pieces[i][(j + 1) % pieces[i].size()]}] = static_cast<int>(i);
    }
  }
  const int nvp = DT_VERTS_PER_POLYGON;
  // Each piece takes 2 * nvp entries: its vertex indices, then the neighbour across each edge.
  // Slots not filled below keep kNoIndex, which ends a short piece's vertex list and marks border
  // edges.
  std::vector<unsigned short> polys(pieces.size() * 2 * nvp, kNoIndex);
  for (size_t i = 0; i < pieces.size(); ++i) {
    unsigned short* poly = &polys[i * 2 * nvp];
    for (size_t j = 0; j < pieces[i].size(); ++j) {
      const int a = pieces[i][j], b = pieces[i][(j + 1) % pieces[i].size()];
      poly[j] = static_cast<unsigned short>(a);
      auto twin = edgeOwner.find({b, a});
      if (twin != edgeOwner.end()) poly[nvp + j] = static_cast<unsigned short>(twin->second);
    }
  }
  std::vector<unsigned short> flags(pieces.size(), kWalkableFlag);
  std::vector<unsigned char> areas(pieces.size(), 0);

  dtNavMeshCreateParams params{};
  params.verts = verts.data();
  params.vertCount = static_cast<int>(points.size());
  params.polys = polys.data();
  params.polyFlags = flags.data();
  params.polyAreas = areas.data();
  params.polyCount = static_cast<int>(pieces.size());
  params.nvp = nvp;
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.0f;
  params.walkableClimb = 0.5f;
  // Detour computes a vertex as bmin plus cell times cs, so this must be the same corner and cell
  // size the points were snapped with.
  params.bmin[0] = lo.x;
  params.bmin[1] = 0;
  params.bmin[2] = lo.y;
  // One cell beyond the rounded-up span, so vertices rounded outwards still lie inside the bounds.
  params.bmax[0] = lo.x + static_cast<float>(spanX + 1) * cellSize;
  params.bmax[1] = 1;
  params.bmax[2] = lo.y + static_cast<float>(spanY + 1) * cellSize;
  params.cs = cellSize;
  params.ch = cellSize;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    result.error = "Detour could not make mesh data from the walkable polygon";
    return result;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the data to the mesh once init succeeds; on failure it is still ours
  // to free.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    result.error = "Detour could not load the walkable polygon's mesh data";
    return result;
  }
  // The caller now owns the mesh and releases it with dtFreeNavMesh.
  result.mesh = mesh;
  result.pieceCount = static_cast<int>(pieces.size());
  return result;
}

}  // namespace engine

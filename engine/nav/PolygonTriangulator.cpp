/*
 * Cuts a polygon into convex index lists in two passes: ear clipping yields triangles, then a
 * greedy loop joins pairs across shared edges while the union stays strictly convex and within the
 * vertex limit. Pieces hold indices into the caller's points, so a shared edge is found by
 * comparing indices. Every geometric decision rests on integer arithmetic. ConvexPieces checks
 * neither winding nor crossings itself, so DoubleArea and FindCrossingEdges are the means to test
 * the input beforehand.
 */
#include "engine/nav/PolygonTriangulator.h"

#include <algorithm>

namespace engine {

namespace {

// Positive when o, a, b turn left, negative when they turn right, zero when collinear. For (0,0),
// (2,0), (0,3) it is 2*3 - 0*0 = 6, twice the triangle's area. Coordinate differences up to about
// 2^30 keep the result within 64 bits.
std::int64_t Cross(const GridPoint& o, const GridPoint& a, const GridPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

// q on segment ab, given that the three are collinear.
bool WithinBox(const GridPoint& a, const GridPoint& b, const GridPoint& q) {
  return std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
         q.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(const GridPoint& a, const GridPoint& b, const GridPoint& c, const GridPoint& d) {
  const int d1 = Sign(Cross(a, b, c)), d2 = Sign(Cross(a, b, d));
  const int d3 = Sign(Cross(c, d, a)), d4 = Sign(Cross(c, d, b));
  // Strictly opposite signs on both segments mean a proper crossing. A zero sign falls through to
  // the box tests, which catch an endpoint lying on the other segment and collinear overlap.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinBox(a, b, c)) || (d2 == 0 && WithinBox(a, b, d)) || (d3 == 0 && WithinBox(c, d, a)) ||
         (d4 == 0 && WithinBox(c, d, b));
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(const GridPoint& q, const GridPoint& a, const GridPoint& b, const GridPoint& c) {
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

std::int64_t DistanceSquared(const GridPoint& a, const GridPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool StrictlyConvex(const std::vector<int>& piece, const std::vector<GridPoint>& points) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    // A zero turn fails too, so a union with a straight corner is refused.
    if (Cross(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]]) <= 0) return false;
  }
  return true;
}

std::vector<std::vector<int>> ClipEars(const std::vector<GridPoint>& points) {
  std::vector<int> ring(points.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<std::vector<int>> triangles;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    // Of all ears, cut the one with the shortest diagonal: it leaves the fewest slivers.
    int best = -1;
    std::int64_t bestLength = 0;
    for (size_t k = 0; k < m; ++k) {
      const int p = ring[(k + m - 1) % m], c = ring[k], n = ring[(k + 1) % m];
      // Reflex and straight corners cannot be ears; skipping them gives every triangle cut here a
      // positive area.
      if (Cross(points[p], points[c], points[n]) <= 0) continue;
      bool ear = true;
      for (int j : ring) {
        if (j == p || j == c || j == n) continue;
        if (InTriangle(points[j], points[p], points[c], points[n])) {
          ear = false;
          break;
        }
      }
      const std::int64_t length = DistanceSquared(points[p], points[n]);
      if (ear && (best < 0 || length < bestLength)) {
        best = static_cast<int>(k);
        bestLength = length;
      }
    }
    // Without an ear the triangles cut so far are dropped, and ConvexPieces reads the empty result
    // as failure.
    if (best < 0) return {};
    const size_t k = static_cast<size_t>(best);
    triangles.push_back({ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
    ring.erase(ring.begin() + best);
  }
  // The three vertices left over form the last triangle, so n points give n - 2 triangles.
  triangles.push_back(ring);
  return triangles;
}

// a's edge ia (u -> v) is b's edge ib (v -> u); the union keeps the winding.
std::vector<int> Join(const std::vector<int>& a, size_t ia, const std::vector<int>& b, size_t ib) {
  std::vector<int> out;
  out.reserve(a.size() + b.size() - 2);
  // Walks all of a from v round to u, then adds b's vertices other than u and v. Joining {0,1,2}
  // at ia = 2 with {0,2,3} at ib = 0 gives {0,1,2} and then {3}.
  for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(ia + 1 + k) % a.size()]);
  for (size_t k = 0; k + 2 < b.size(); ++k) out.push_back(b[(ib + 2 + k) % b.size()]);
  return out;
}

}  // namespace

std::int64_t PolygonTriangulator::DoubleArea(const std::vector<GridPoint>& points) {
  std::int64_t area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const GridPoint& a = points[i];
    const GridPoint& b = points[(i + 1) % points.size()];
    // Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, twice its area
    // of 4.
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::pair<int, int> PolygonTriangulator::FindCrossingEdges(const std::vector<GridPoint>& points) {
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
      if (SegmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return {i, j};
    }
  }
  return {-1, -1};
}

std::vector<std::vector<int>> PolygonTriangulator::ConvexPieces(const std::vector<GridPoint>& points,
                                                                int maxVertsPerPiece, std::string& error) {
  std::vector<std::vector<int>> pieces = ClipEars(points);
  if (pieces.empty()) {
    error = "the polygon could not be cut into triangles";
    return {};
  }
  // Merge along the longest shared edge first, as long as the union stays convex.
  for (;;) {
    size_t bestA = 0, bestB = 0;
    std::vector<int> bestJoin;
    std::int64_t bestLength = -1;
    for (size_t a = 0; a < pieces.size(); ++a) {
      for (size_t b = a + 1; b < pieces.size(); ++b) {
        // The two shared vertices count once in the union: a triangle and a quad make 3 + 4 - 2 =
        // 5.
        if (static_cast<int>(pieces[a].size() + pieces[b].size()) - 2 > maxVertsPerPiece) continue;
        for (size_t ia = 0; ia < pieces[a].size(); ++ia) {
          const int u = pieces[a][ia], v = pieces[a][(ia + 1) % pieces[a].size()];
          for (size_t ib = 0; ib < pieces[b].size(); ++ib) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            if (pieces[b][ib] != v || pieces[b][(ib + 1) % pieces[b].size()] != u) continue;
            const std::int64_t length = DistanceSquared(points[u], points[v]);
            if (length <= bestLength) continue;
            std::vector<int> joined = Join(pieces[a], ia, pieces[b], ib);
            if (!StrictlyConvex(joined, points)) continue;
            bestA = a;
            bestB = b;
            bestJoin = std::move(joined);
            bestLength = length;
          }
        }
      }
    }
    // Each round removes one piece, so the loop ends once no pair qualifies.
    if (bestLength < 0) break;
    pieces[bestA] = std::move(bestJoin);
    // bestB is always greater than bestA, so the erase does not shift the joined piece.
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  return pieces;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A point on the nav mesh's cell grid. Grid coordinates keep every
// orientation test exact, so the triangulation never trips over rounding.
struct GridPoint {
  std::int64_t x = 0, y = 0;
  bool operator==(const GridPoint&) const = default;
};

// Cuts a simple polygon into convex pieces for the nav mesh: ear clipping,
// then greedy merging of neighbouring pieces while they stay convex.
class PolygonTriangulator {
 public:
  // Twice the signed area: positive when the points run counter-clockwise.
  static std::int64_t DoubleArea(const std::vector<GridPoint>& points);

  // The first pair of non-adjacent edges that touch or cross, as edge indices
  // (edge i runs from point i to point i+1); {-1, -1} for a simple polygon.
  static std::pair<int, int> FindCrossingEdges(const std::vector<GridPoint>& points);

  // points: a simple polygon, counter-clockwise, no repeated or collinear
  // neighbours. Returns pieces as counter-clockwise index lists of at most
  // maxVertsPerPiece points; empty (and error set) when it cannot be cut.
  static std::vector<std::vector<int>> ConvexPieces(const std::vector<GridPoint>& points, int maxVertsPerPiece,
                                                    std::string& error);
};

}  // namespace engine

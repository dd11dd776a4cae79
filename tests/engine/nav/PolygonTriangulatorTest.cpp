#include "engine/nav/PolygonTriangulator.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Shape {
  const char* name;
  std::vector<GridPoint> points;  // counter-clockwise
  size_t maxPieces;  // a greedy merge need not find the fewest
};

std::int64_t PieceArea(const std::vector<int>& piece, const std::vector<GridPoint>& points) {
  std::vector<GridPoint> ring;
  for (int i : piece) ring.push_back(points[i]);
  return PolygonTriangulator::DoubleArea(ring);
}

bool Convex(const std::vector<int>& piece, const std::vector<GridPoint>& points) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    const GridPoint& o = points[piece[i]];
    const GridPoint& a = points[piece[(i + 1) % n]];
    const GridPoint& b = points[piece[(i + 2) % n]];
    if ((a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) <= 0) return false;
  }
  return true;
}

// The pieces must tile the polygon exactly: convex, wound like it, and
// adding up to its area (a gap or an overlap changes the sum).
TEST(PolygonTriangulator, CutsShapesIntoConvexPiecesThatTileThem) {
  const std::vector<Shape> shapes = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1},
      {"L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 2},
      {"comb", {{0, 0}, {12, 0}, {12, 10}, {10, 10}, {10, 3}, {7, 3}, {7, 10}, {5, 10}, {5, 3}, {2, 3}, {2, 10}, {0, 10}},
       6},
      {"arrow", {{0, 0}, {5, 3}, {10, 0}, {5, 10}}, 2},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::string error;
    const auto pieces = PolygonTriangulator::ConvexPieces(shape.points, 6, error);
    ASSERT_FALSE(pieces.empty()) << error;
    EXPECT_LE(pieces.size(), shape.maxPieces);
    std::int64_t total = 0;
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), 6u);
      EXPECT_TRUE(Convex(piece, shape.points));
      total += PieceArea(piece, shape.points);
    }
    EXPECT_EQ(total, PolygonTriangulator::DoubleArea(shape.points));
  }
}

TEST(PolygonTriangulator, FindsCrossingAndTouchingEdges) {
  EXPECT_EQ(PolygonTriangulator::FindCrossingEdges({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), std::make_pair(-1, -1));
  // Bow tie: edge 0 (0,0)-(10,10) crosses edge 2 (10,0)-(0,10).
  EXPECT_EQ(PolygonTriangulator::FindCrossingEdges({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), std::make_pair(0, 2));
  // A point resting on a non-adjacent edge counts too.
  EXPECT_NE(PolygonTriangulator::FindCrossingEdges({{0, 0}, {10, 0}, {10, 10}, {5, 0}}).first, -1);
}

}  // namespace
}  // namespace engine

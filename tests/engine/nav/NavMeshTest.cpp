/*
 * Checks building a walkable area from one outline, clamping points to it and refusing bad
 * outlines. The tests share the single mesh behind NavMesh::main(), so the fixture clears it after
 * each test and none inherits a mesh. Build either leaves a mesh for ClosestPoint to use, or
 * leaves none and gives its reason through lastError and the log.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// An L: the lower bar 10 wide and 4 high, the left arm 4 wide going up to 10.
const std::vector<Vector2> kL = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

class NavMeshTest : public ::testing::Test {
 protected:
  void TearDown() override { NavMesh::main().Clear(); }
};

TEST_F(NavMeshTest, BuildsEitherWindingAndClampsToTheNearestWalkablePoint) {
  std::vector<Vector2> clockwise(kL.rbegin(), kL.rend());
  for (const auto& outline : {kL, clockwise}) {
    ASSERT_TRUE(NavMesh::main().Build(outline)) << NavMesh::main().lastError();
    EXPECT_TRUE(NavMesh::main().IsBuilt());
    // The L has one inward corner, at (4, 4), so a single cut there gives two convex pieces.
    EXPECT_EQ(NavMesh::main().pieceCount(), 2);
    struct Case {
      Vector2 query, expected;
    } cases[] = {
        {{2, 2}, {2, 2}},      // inside stays
        {{8, 1}, {8, 1}},      // inside the bar
        {{12, 2}, {10, 2}},    // right of the bar
        {{8, 6}, {8, 4}},      // in the notch, nearer the bar's top
        {{5, 8}, {4, 8}},      // in the notch, nearer the arm's side
        {{-3, -4}, {0, 0}},    // beyond a corner
        {{2, 50}, {2, 10}},    // far above
    };
    for (const Case& c : cases) {
      // In the notch the shorter way out wins: (8, 6) is 2 from the bar's top but 4 from the arm's
      // side, so it lands on (8, 4).
      const Vector2 got = NavMesh::main().ClosestPoint(c.query);
      SCOPED_TRACE(testing::Message() << "query " << c.query.x << "," << c.query.y);
      EXPECT_NEAR(got.x, c.expected.x, 0.01f);
      EXPECT_NEAR(got.y, c.expected.y, 0.01f);
    }
  }
}

TEST_F(NavMeshTest, ClosestPointIsTheInputWhileNothingIsBuilt) {
  EXPECT_FALSE(NavMesh::main().IsBuilt());
  // The L would pull this point to (10, 0), so getting it back unchanged shows that no mesh is in
  // use.
  EXPECT_EQ(NavMesh::main().ClosestPoint({42, -7}), Vector2(42, -7));
  ASSERT_TRUE(NavMesh::main().Build(kL));
  NavMesh::main().Clear();
  EXPECT_FALSE(NavMesh::main().IsBuilt());
  EXPECT_EQ(NavMesh::main().ClosestPoint({42, -7}), Vector2(42, -7));
}

TEST_F(NavMeshTest, RejectsBadOutlinesWithAnErrorNamingTheFault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bow tie's two lobes cancel to a signed area of 0, yet the error must name the crossing.
  // The thin strip is only 0.1 cell high.
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
    float cellSize;
    const char* expected;
  } cases[] = {
      {"two points", {{0, 0}, {1, 0}}, 0.01f, "at least 3 points, got 2"},
      {"not a number", {{0, 0}, {1, 0}, {nan, 1}}, 0.01f, "point 2 of the walkable polygon is not a finite number"},
      {"a line", {{0, 0}, {1, 0}, {2, 0}}, 0.01f, "has no area"},
      {"thinner than a cell", {{0, 0}, {5, 0}, {5, 0.001f}, {0, 0.001f}}, 0.01f, "has no area"},
      {"bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, 0.01f, "is not simple: the edge from point 0 to point 1"},
      {"zero cell", {{0, 0}, {1, 0}, {1, 1}}, 0.0f, "cell size must be a positive number, got 0"},
      {"too many cells", {{0, 0}, {1000, 0}, {1000, 1}}, 0.01f, "use a larger cell size"},
  };
  // A good mesh comes first, so the first bad outline also shows that a failed Build drops the
  // mesh that was there.
  ASSERT_TRUE(NavMesh::main().Build(kL));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::Capture log;
    EXPECT_FALSE(NavMesh::main().Build(c.outline, c.cellSize));
    EXPECT_FALSE(NavMesh::main().IsBuilt());
    EXPECT_NE(NavMesh::main().lastError().find(c.expected), std::string::npos) << NavMesh::main().lastError();
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("NavMesh build failed: ") + NavMesh::main().lastError()));
  }
}

}  // namespace
}  // namespace engine

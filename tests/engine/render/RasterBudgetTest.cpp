#include "engine/render/RasterBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::RasterBudget;
using Keys = std::vector<std::uint64_t>;

namespace {

// Three pictures of 100 bytes: A, B and C come in in that order in frame 0.
class RasterBudgetTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t A = 1, B = 2, C = 3;
  RasterBudget budget{1000};
  void SetUp() override {
    budget.Hold(A, 100);
    budget.Hold(B, 100);
    budget.Hold(C, 100);
  }
};

TEST_F(RasterBudgetTest, TheLeastRecentlyDrawnGoFirstUntilTheRestFits) {
  EXPECT_EQ(budget.bytes(), 300u);
  EXPECT_TRUE(budget.TakeOverBudget().empty());  // within the budget nothing goes

  budget.NextFrame();
  budget.Drawn(A);  // frame 1: A is the most recent, then C, then B
  budget.SetMaxBytes(250);
  EXPECT_EQ(budget.TakeOverBudget(), Keys{B});
  EXPECT_EQ(budget.bytes(), 200u);
  EXPECT_FALSE(budget.holds(B));

  budget.NextFrame();
  budget.Drawn(C);  // frame 2: C, then A
  budget.SetMaxBytes(0);
  // C is drawn in this frame: it stays, over the budget as it is.
  EXPECT_EQ(budget.TakeOverBudget(), Keys{A});
  EXPECT_EQ(budget.bytes(), 100u);
  EXPECT_TRUE(budget.holds(C));
  EXPECT_TRUE(budget.TakeOverBudget().empty());

  // Next frame C was not drawn: it goes too.
  budget.NextFrame();
  EXPECT_EQ(budget.TakeOverBudget(), Keys{C});
  EXPECT_EQ(budget.bytes(), 0u);
  EXPECT_EQ(budget.size(), 0u);
}

TEST_F(RasterBudgetTest, PixelsComingInCountAsUsedAndChangedSizesAreCounted) {
  budget.NextFrame();
  budget.Drawn(B);
  budget.NextFrame();
  // A grew (its texture was made) in frame 2; D came in in frame 2.
  budget.Hold(A, 400);
  budget.Hold(4, 50);
  EXPECT_EQ(budget.bytes(), 650u);
  budget.SetMaxBytes(500);
  // C (frame 0) then B (frame 1); A and D are of this frame.
  EXPECT_EQ(budget.TakeOverBudget(), (Keys{C, B}));
  EXPECT_EQ(budget.bytes(), 450u);

  budget.Forget(A);
  budget.Forget(A);  // twice is harmless
  budget.Forget(99);  // as is a key it never held
  EXPECT_EQ(budget.bytes(), 50u);
  EXPECT_FALSE(budget.holds(A));
  budget.Drawn(A);  // drawing a forgotten key does not bring it back
  EXPECT_EQ(budget.size(), 1u);
}

TEST_F(RasterBudgetTest, PicturesDrawnInTheKeptFramesStayToo) {
  budget.SetKeepFrames(2);
  budget.SetMaxBytes(0);
  budget.NextFrame();
  budget.Drawn(A);  // frame 1
  budget.NextFrame();
  budget.Drawn(B);  // frame 2
  budget.NextFrame();  // frame 3: C (frame 0) is older than the two kept frames
  EXPECT_EQ(budget.TakeOverBudget(), Keys{C});
  budget.NextFrame();  // frame 4: A's frame 1 is out of the window now, B's 2 still in
  EXPECT_EQ(budget.TakeOverBudget(), Keys{A});
  budget.NextFrame();
  EXPECT_EQ(budget.TakeOverBudget(), Keys{B});
}

}  // namespace

/*
 * Runs small jobs through lab::WorkerPool and checks the collected results: their order, their
 * one-line form and the report when a worker dies.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "lab/WorkerPool.h"

namespace {

using lab::WorkerPool;

// A job whose result depends on its number only.
std::string Square(std::size_t i) { return std::to_string(i * i); }

TEST(WorkerPoolTest, ResultsComeInJobOrderWhateverTheNumberOfWorkers) {
  std::vector<std::string> one, many;
  std::string error;
  std::size_t lastDone = 0;
  ASSERT_TRUE(WorkerPool::Run(37, 1, Square, one, nullptr, error)) << error;
  // The callback writes a local of this test, so the final count shows that progress reaches the
  // caller, up to all 37 jobs.
  ASSERT_TRUE(WorkerPool::Run(37, 6, Square, many, [&](std::size_t done, std::size_t) { lastDone = done; }, error))
      << error;
  ASSERT_EQ(one.size(), 37u);
  EXPECT_EQ(one, many);
  EXPECT_EQ(one[6], "36");
  EXPECT_EQ(lastDone, 37u);
}

TEST(WorkerPoolTest, AResultSpanningLinesStaysOneResult) {
  std::vector<std::string> results;
  std::string error;
  ASSERT_TRUE(WorkerPool::Run(3, 2, [](std::size_t i) { return "a\nb" + std::to_string(i); }, results, nullptr, error));
  // The line break inside the result comes back as a space.
  EXPECT_EQ(results[2], "a b2");
}

TEST(WorkerPoolTest, AWorkerThatDiesIsReportedWithTheJobsItLost) {
  std::vector<std::string> results;
  std::string error;
  const bool ok = WorkerPool::Run(
      4, 2,
      [](std::size_t i) {
        // SIGKILL cannot be caught, so the worker gets no chance to report; the pool has to notice
        // the death from outside and name the lost job.
        if (i == 2) std::raise(SIGKILL);
        return std::to_string(i);
      },
      results, nullptr, error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("job 2"), std::string::npos) << error;
  EXPECT_NE(error.find("killed"), std::string::npos) << error;
}

}  // namespace

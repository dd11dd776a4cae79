#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "engine/platform/LaunchQueue.h"

namespace {

using engine::LaunchQueue;
using namespace std::chrono_literals;

// A door the jobs wait at until the test opens it; never longer than a
// minute, so a fault fails the test instead of hanging it.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    arrived_.notify_all();
    opened_.wait_for(lock, 60s, [&] { return open_; });
  }
  bool WaitForArrival(int count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, 60s, [&] { return waiting_ >= count; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_, arrived_;
  int waiting_ = 0;
  bool open_ = false;
};

struct Log {
  std::mutex mutex;
  std::vector<int> order;
  void Add(int n) {
    std::lock_guard lock(mutex);
    order.push_back(n);
  }
};

TEST(LaunchQueue, JobsRunOneAfterAnotherInTheOrderPosted) {
  LaunchQueue queue;
  Log log;
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) {
    queue.Post([&log, i](std::vector<std::string>&) { log.Add(i); });
    expected.push_back(i);
  }
  ASSERT_TRUE(queue.Drain(60s));
  EXPECT_EQ(log.order, expected);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST(LaunchQueue, PostingReturnsWhileAJobIsStuck) {
  LaunchQueue queue;
  auto gate = std::make_shared<Gate>();
  Log log;
  queue.Post([gate, &log](std::vector<std::string>&) {
    gate->Wait();
    log.Add(1);
  });
  ASSERT_TRUE(gate->WaitForArrival(1));
  queue.Post([&log](std::vector<std::string>&) { log.Add(2); });
  EXPECT_EQ(queue.pending(), 2u) << "both wait behind the stuck one";
  EXPECT_FALSE(queue.Drain(20ms));
  gate->Open();
  ASSERT_TRUE(queue.Drain(60s));
  EXPECT_EQ(log.order, (std::vector<int>{1, 2}));
}

TEST(LaunchQueue, NotesComeBackInOrderOnceAndAThrowingJobLeavesOne) {
  LaunchQueue queue;
  queue.Post([](std::vector<std::string>& notes) { notes.push_back("first"); });
  queue.Post([](std::vector<std::string>&) { throw std::runtime_error("no such program"); });
  queue.Post([](std::vector<std::string>& notes) {
    notes.push_back("third");
    notes.push_back("fourth");
  });
  ASSERT_TRUE(queue.Drain(60s));
  const std::vector<std::string> notes = queue.TakeNotes();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], "first");
  EXPECT_NE(notes[1].find("no such program"), std::string::npos) << notes[1];
  EXPECT_EQ(notes[2], "third");
  EXPECT_EQ(notes[3], "fourth");
  EXPECT_TRUE(queue.TakeNotes().empty());
}

// Closing the game waits for the queue, but not for ever: a job stuck past
// the closing wait is left behind, and the jobs after it never run.
TEST(LaunchQueue, ClosingWaitsForTheJobsButNotForAStuckOne) {
  auto gate = std::make_shared<Gate>();
  auto log = std::make_shared<Log>();
  {
    LaunchQueue queue(10ms);
    queue.Post([log](std::vector<std::string>&) { log->Add(1); });
    queue.Post([gate, log](std::vector<std::string>&) {
      gate->Wait();
      log->Add(2);
    });
    queue.Post([log](std::vector<std::string>&) { log->Add(3); });
    ASSERT_TRUE(gate->WaitForArrival(1));
  }
  gate->Open();
  // The stuck job finishes on its own; the one behind it was dropped.
  for (int i = 0; i < 6000; ++i) {
    {
      std::lock_guard lock(log->mutex);
      if (log->order.size() >= 2) break;
    }
    std::this_thread::sleep_for(10ms);
  }
  // Room for a job that should not run to show up.
  std::this_thread::sleep_for(50ms);
  std::lock_guard lock(log->mutex);
  EXPECT_EQ(log->order, (std::vector<int>{1, 2}));
}

TEST(LaunchQueue, ClosingRunsWhatWasPostedBeforeIt) {
  auto log = std::make_shared<Log>();
  {
    LaunchQueue queue;
    for (int i = 0; i < 20; ++i) queue.Post([log, i](std::vector<std::string>&) { log->Add(i); });
  }
  std::lock_guard lock(log->mutex);
  EXPECT_EQ(log->order.size(), 20u);
}

}  // namespace

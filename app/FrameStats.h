#pragma once

#include <cstdint>
#include <string>

namespace app {

// Frame timings of a window run, for the benchmarks: how long the process
// took to present its first frame, and the longest time one later frame kept
// the main thread busy (input, logic steps, drawing, presenting). With
// MERGEKEEP_FRAME_STATS=FILE in the environment the window writes them to
// FILE as one JSON line when it closes, with the process's peak memory.
class FrameStats {
 public:
  // From the environment; inactive without the variable.
  FrameStats();
  bool active() const { return !file_.empty(); }
  // A displayed frame was presented after busySeconds of work.
  void Presented(double busySeconds);
  // Writes the file (when active). False when it cannot be written.
  bool Write() const;

  double firstFrameMs() const { return firstFrameMs_; }
  double longestFrameMs() const { return longestFrameMs_; }

 private:
  std::string file_;
  std::uint64_t frames_ = 0;
  double firstFrameMs_ = 0;
  double longestFrameMs_ = 0;
  std::uint64_t longestFrameAt_ = 0;
};

}  // namespace app

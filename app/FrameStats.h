#pragma once

#include <cstdint>
#include <string>

namespace app {

// Frame timings of a window run, for the benchmarks: how long the process
// took to present its first frame, and the longest time one later frame kept
// the main thread busy (input, logic steps, drawing, presenting). With
// MERGEKEEP_FRAME_STATS=FILE in the environment the window writes them to
// FILE as one JSON line when it closes, with the process's peak memory and
// how much of it was anonymous memory and mapped files.
class FrameStats {
 public:
  // From the environment; inactive without the variable.
  FrameStats();
  bool active() const { return !file_.empty(); }
  // A displayed frame was presented after busySeconds of work.
  void Presented(double busySeconds);
  // Writes the file (when active). False when it cannot be written.
  bool Write();

  double firstFrameMs() const { return firstFrameMs_; }
  double longestFrameMs() const { return longestFrameMs_; }

 private:
  // Every half second or so: the largest anonymous memory (heaps, the
  // pictures, sounds, and a GL driver's own working memory) and mapped files
  // (program and library code, a GL driver's compiler) seen so far.
  void SampleMemory();
  std::string file_;
  std::uint64_t frames_ = 0;
  double firstFrameMs_ = 0;
  double longestFrameMs_ = 0;
  std::uint64_t longestFrameAt_ = 0;
  double peakAnonMb_ = 0;
  double peakFilesMb_ = 0;
};

}  // namespace app

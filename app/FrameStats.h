#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace app {

// Frame timings of a window run, for the benchmarks: how long the process
// took to present its first frame, and the longest time one later frame kept
// the main thread busy (input, logic steps, drawing, presenting), with how
// many frames took longer than a 60 Hz display's 16.7 ms, in all and by the
// script line the frames ran under. With MERGEKEEP_FRAME_STATS=FILE in the
// environment the window writes them to FILE as one JSON line when it
// closes, with the process's peak memory and how much of it was anonymous
// memory and mapped files, and the processor time it used (by script line
// too, so an idle stretch's share of a core can be read off).
//
// Start-up counts from the moment the launcher gives in
// MERGEKEEP_LAUNCHED_AT (the monotonic clock, in nanoseconds, read just
// before it started the program); without it, from when the program's
// statics were made, which misses the loading of its libraries.
class FrameStats {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60;

  // From the environment; inactive without the variable.
  FrameStats();
  bool active() const { return !file_.empty(); }
  // A turn of the frame loop took busySeconds of work; presented tells
  // whether it showed a new frame (an unchanged screen is not drawn again).
  // scriptLine: the script line the frame ran under (0: none).
  void FrameDone(double busySeconds, bool presented, int scriptLine = 0);
  // Writes the file (when active). False when it cannot be written.
  bool Write();

  double firstFrameMs() const { return firstFrameMs_; }
  double longestFrameMs() const { return longestFrameMs_; }
  std::uint64_t framesOverBudget() const { return framesOver_; }

 private:
  // Every half second or so: the largest anonymous memory (heaps, the
  // pictures, sounds, and a GL driver's own working memory) and mapped files
  // (program and library code, a GL driver's compiler) seen so far.
  void SampleMemory();
  struct LineFigures {
    std::uint64_t frames = 0;
    std::uint64_t over = 0;
    double longestMs = 0;
    double cpuSeconds = 0;   // the whole process's, its drivers' threads too
    double wallSeconds = 0;
  };
  // Adds the processor and wall time since the last turn to the line.
  void Account(LineFigures& line);
  std::string file_;
  std::uint64_t turns_ = 0;
  std::uint64_t frames_ = 0;  // presented
  std::uint64_t framesOver_ = 0;
  double firstFrameMs_ = 0;
  double longestFrameMs_ = 0;
  std::uint64_t longestFrameAt_ = 0;
  double peakAnonMb_ = 0;
  double peakFilesMb_ = 0;
  std::map<int, LineFigures> lines_;
  double lastCpu_ = -1, lastWall_ = 0;
};

}  // namespace app

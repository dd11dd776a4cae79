/*
 * Gathers timing and memory figures while frames are presented and appends them as one JSON line
 * to a file. The constructor settles once whether this happens: with no file name, Presented and
 * Write return at once. Presented updates the running peaks, and Write takes one last memory
 * sample before printing.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace app {

namespace {
// Set while the program's statics are made, just after the process started.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}  // namespace

FrameStats::FrameStats() {
  if (const char* file = std::getenv("MERGEKEEP_FRAME_STATS")) file_ = file;
}

void FrameStats::SampleMemory() {
  // Resident and shared pages: the shared ones are mapped files (and a little shared memory).
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0, shared = 0;
  if (!(statm >> size >> resident >> shared)) return;
  const double pageMb = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  peakAnonMb_ = std::max(peakAnonMb_, static_cast<double>(resident - shared) * pageMb);
  peakFilesMb_ = std::max(peakFilesMb_, static_cast<double>(shared) * pageMb);
}

void FrameStats::Presented(double busySeconds) {
  if (!active()) return;
  // The count is read before it goes up, so frames 0, 30, 60 and so on are sampled, the first one
  // included.
  if (frames_ % 30 == 0) SampleMemory();
  if (frames_++ == 0) {
    firstFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
    return;
  }
  if (busySeconds * 1000 > longestFrameMs_) {
    longestFrameMs_ = busySeconds * 1000;
    // The count has already gone up, so the second frame presented is number 1.
    longestFrameAt_ = frames_ - 1;
  }
}

bool FrameStats::Write() {
  if (!active()) return true;
  SampleMemory();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::ofstream out(file_, std::ios::app);
  // Linux gives ru_maxrss in kibibytes, hence the single division by 1024.
  out << "{\"firstFrameMs\":" << firstFrameMs_ << ",\"longestFrameMs\":" << longestFrameMs_
      << ",\"longestFrameAt\":" << longestFrameAt_ << ",\"frames\":" << frames_
      << ",\"peakMemoryMb\":" << static_cast<double>(usage.ru_maxrss) / 1024.0 << ",\"peakAnonMb\":" << peakAnonMb_
      << ",\"peakFilesMb\":" << peakFilesMb_ << "}\n";
  return static_cast<bool>(out);
}

}  // namespace app

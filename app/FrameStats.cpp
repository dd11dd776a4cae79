#include "app/FrameStats.h"

#include <sys/resource.h>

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

void FrameStats::Presented(double busySeconds) {
  if (!active()) return;
  if (frames_++ == 0) {
    firstFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
    return;
  }
  if (busySeconds * 1000 > longestFrameMs_) {
    longestFrameMs_ = busySeconds * 1000;
    longestFrameAt_ = frames_ - 1;
  }
}

bool FrameStats::Write() const {
  if (!active()) return true;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::ofstream out(file_, std::ios::app);
  out << "{\"firstFrameMs\":" << firstFrameMs_ << ",\"longestFrameMs\":" << longestFrameMs_
      << ",\"longestFrameAt\":" << longestFrameAt_ << ",\"frames\":" << frames_
      << ",\"peakMemoryMb\":" << static_cast<double>(usage.ru_maxrss) / 1024.0 << "}\n";
  return static_cast<bool>(out);
}

}  // namespace app

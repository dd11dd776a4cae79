/*
 * Collects timing and memory figures while the frame loop runs and appends them as one JSON line
 * at the end. The constructor decides from the environment whether anything is collected; when
 * inactive, the per-turn call and the final write return at once. Turns before the first presented
 * frame add only to the turn count and the memory peaks. That first frame sets the baseline from
 * which later turns charge their time to script lines.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace app {

namespace {
// Set while the program's statics are made, just after its libraries were loaded.
const std::chrono::steady_clock::time_point kStaticsMade = std::chrono::steady_clock::now();

// The launcher's moment, when it gave one (steady_clock is the monotonic clock).
std::chrono::steady_clock::time_point StartMoment() {
  const char* at = std::getenv("MERGEKEEP_LAUNCHED_AT");
  if (!at || !*at) return kStaticsMade;
  char* end = nullptr;
  const long long ns = std::strtoll(at, &end, 10);
  // Trailing text, zero and negative values fall back to the statics' moment, as does a launch
  // time later than it.
  if (*end != '\0' || ns <= 0) return kStaticsMade;
  const std::chrono::steady_clock::time_point launched{std::chrono::nanoseconds(ns)};
  return launched <= kStaticsMade ? launched : kStaticsMade;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// User plus system time of the whole process, all its threads included.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameStats::FrameStats() {
  if (const char* file = std::getenv("MERGEKEEP_FRAME_STATS")) file_ = file;
}

void FrameStats::SampleMemory() {
  // Resident and shared pages: the shared ones are mapped files (and a little shared memory).
  std::ifstream statm("/proc/self/statm");
  // The first three fields of statm, counted in pages. With 4096-byte pages, 25600 resident pages
  // that are not shared make 100 MB.
  long size = 0, resident = 0, shared = 0;
  if (!(statm >> size >> resident >> shared)) return;
  const double pageMb = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  peakAnonMb_ = std::max(peakAnonMb_, static_cast<double>(resident - shared) * pageMb);
  peakFilesMb_ = std::max(peakFilesMb_, static_cast<double>(shared) * pageMb);
}

void FrameStats::FrameDone(double busySeconds, bool presented, int scriptLine) {
  if (!active()) return;
  // Samples on turns 0, 30, 60 and so on, presented or not.
  if (turns_++ % 30 == 0) SampleMemory();
  if (frames_ == 0) {
    if (!presented) return;
    // The first frame's cost is reported as start-up time alone; it enters neither the longest
    // frame nor a script line.
    firstFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - StartMoment()).count();
    frames_ = 1;
    lastCpu_ = CpuSeconds();
    lastWall_ = SteadySeconds();
    return;
  }
  if (presented) ++frames_;
  const double ms = busySeconds * 1000;
  LineFigures& line = lines_[scriptLine];
  // Charges everything since the previous turn, waiting included, so it must run on each turn or
  // the next line would pay for this one.
  Account(line);
  ++line.frames;
  line.longestMs = std::max(line.longestMs, ms);
  if (ms > kBudgetMs) {
    ++framesOver_;
    ++line.over;
  }
  if (ms > longestFrameMs_) {
    longestFrameMs_ = ms;
    // turns_ has already moved past this turn, so one less is its zero-based number.
    longestFrameAt_ = turns_ - 1;
  }
}

void FrameStats::Account(LineFigures& line) {
  const double cpu = CpuSeconds(), wall = SteadySeconds();
  // A negative lastCpu_ means there is no baseline to subtract yet.
  if (lastCpu_ >= 0) {
    line.cpuSeconds += cpu - lastCpu_;
    line.wallSeconds += wall - lastWall_;
  }
  lastCpu_ = cpu;
  lastWall_ = wall;
}

bool FrameStats::Write() {
  if (!active()) return true;
  // Catches growth since the last periodic sample.
  SampleMemory();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - StartMoment()).count();
  // Appending lets several runs collect in one file, a line each.
  std::ofstream out(file_, std::ios::app);
  out << "{\"firstFrameMs\":" << firstFrameMs_ << ",\"longestFrameMs\":" << longestFrameMs_
      << ",\"longestFrameAt\":" << longestFrameAt_ << ",\"framesOverBudget\":" << framesOver_
      << ",\"turns\":" << turns_ << ",\"frames\":" << frames_
      << ",\"cpuSeconds\":" << Seconds(usage.ru_utime) + Seconds(usage.ru_stime) << ",\"wallSeconds\":" << wallSeconds
      << ",\"peakMemoryMb\":" << static_cast<double>(usage.ru_maxrss) / 1024.0 << ",\"peakAnonMb\":" << peakAnonMb_
      << ",\"peakFilesMb\":" << peakFilesMb_ << ",\"lines\":{";
  bool first = true;
  for (const auto& [number, figures] : lines_) {
    out << (first ? "" : ",") << '"' << number << "\":{\"frames\":" << figures.frames << ",\"over\":" << figures.over
        << ",\"longestMs\":" << figures.longestMs << ",\"cpuSeconds\":" << figures.cpuSeconds
        << ",\"wallSeconds\":" << figures.wallSeconds << '}';
    first = false;
  }
  out << "}}\n";
  return static_cast<bool>(out);
}

}  // namespace app

#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace lab {

// A one-line progress bar on the terminal (stderr), redrawn at most ten
// times a second; silent when stderr is not a terminal or when switched off.
class ProgressBar {
 public:
  ProgressBar(std::string what, bool enabled);
  void Update(std::size_t done, std::size_t count);
  // Ends the line.
  void Finish();

 private:
  std::string what_;
  bool enabled_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace lab

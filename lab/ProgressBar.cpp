/*
 * Redraws one stderr line in place, with the time left reckoned from the average pace since
 * construction.
 */
#include "lab/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace lab {

ProgressBar::ProgressBar(std::string what, bool enabled)
    : what_(std::move(what)), enabled_(enabled && isatty(STDERR_FILENO)), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(std::size_t done, std::size_t count) {
  if (!enabled_ || count == 0) return;
  const auto now = std::chrono::steady_clock::now();
  // The first draw and the last count pass the 100 ms limit, so the bar shows at once and ends
  // full.
  if (drawn_ && done < count && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  drawn_ = true;
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(kWidth * done / count);
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // At 10 of 40 after 5 s this is 5 * 30 / 10, so 15 s left.
  const double left = done > 0 ? seconds * static_cast<double>(count - done) / static_cast<double>(done) : 0;
  std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu %s  %.0f s, about %.0f s left ", filled,
               "##############################", kWidth - filled, "", done, count, what_.c_str(), seconds, left);
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (drawn_) std::fprintf(stderr, "\n");
  drawn_ = false;
}

}  // namespace lab

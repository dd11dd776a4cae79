#pragma once

#include <string>
#include <vector>

namespace lab {

// The report folder: the run's JSON lines (events.jsonl), and the charts and
// the Markdown page that tools/lab/report.py draws from them with matplotlib.
class Report {
 public:
  static bool Write(const std::vector<std::string>& lines, const std::string& folder, std::string& error);
  // Where the drawing script is: beside the binary's sources.
  static std::string Script();
};

}  // namespace lab

#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillmoor {

// One progression report as the publisher receives it.
struct AnalyticsReport {
  std::string report;  // "missionStarted", "miniLevelFailed", ...
  double time = 0;     // game time, rounded to milliseconds
  std::optional<int> mission;
  std::optional<int> counter;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  std::string line;  // the JSON line written for it
};

// Where the progression reports go on this platform: one JSON object a line,
// appended to analytics.jsonl in the save folder the app sets at start-up.
// Without a folder the reports are only kept in memory (tests, tools).
class AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // How many of the latest reports stay readable in memory.
  static constexpr std::size_t kRecentCapacity = 64;

  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& folder() { return folder_; }
  // The file the reports go to; empty without a folder.
  static std::filesystem::path file();

  // The six reports, named by their role.
  static void MissionStarted(int mission, const nlohmann::ordered_json& parameters);
  static void MissionCompleted(const nlohmann::ordered_json& parameters);
  static void MissionFailed(const nlohmann::ordered_json& parameters);
  static void MiniLevelStarted(int counter, const nlohmann::ordered_json& parameters);
  static void MiniLevelFailed();
  static void MiniLevelCompleted();

  // Oldest first.
  static const std::deque<AnalyticsReport>& recent() { return recent_; }
  static void ClearRecent() { recent_.clear(); }

 private:
  static void Send(AnalyticsReport report);
  static void Append(const std::string& line);

  static inline std::filesystem::path folder_;
  static inline std::deque<AnalyticsReport> recent_;
};

}  // namespace Quillmoor

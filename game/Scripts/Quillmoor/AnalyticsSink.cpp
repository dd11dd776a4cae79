/*
 * Turns each progression call into an AnalyticsReport and hands it to Send, which stamps the time,
 * builds the JSON line, appends it to the file if a folder is set and then keeps the report in a
 * bounded queue. The folder and the queue are static, so all callers share them. The file is
 * opened and closed again for each report, so a new folder takes effect from the next one.
 */
#include "Scripts/Quillmoor/AnalyticsSink.h"

#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/PlainFile.h"
#include "engine/core/Time.h"

namespace Quillmoor {

namespace {

// Null, an array or a plain value becomes {}, so "parameters" is an object in every line written.
nlohmann::ordered_json ObjectOrEmpty(const nlohmann::ordered_json& parameters) {
  return parameters.is_object() ? parameters : nlohmann::ordered_json::object();
}

}  // namespace

void AnalyticsSink::SetFolder(const std::filesystem::path& folder) { folder_ = folder; }

std::filesystem::path AnalyticsSink::file() { return folder_.empty() ? folder_ : folder_ / kFileName; }

void AnalyticsSink::MissionStarted(int mission, const nlohmann::ordered_json& parameters) {
  AnalyticsReport r;
  r.report = "missionStarted";
  r.mission = mission;
  r.parameters = ObjectOrEmpty(parameters);
  Send(std::move(r));
}

void AnalyticsSink::MissionCompleted(const nlohmann::ordered_json& parameters) {
  AnalyticsReport r;
  r.report = "missionCompleted";
  r.parameters = ObjectOrEmpty(parameters);
  Send(std::move(r));
}

void AnalyticsSink::MissionFailed(const nlohmann::ordered_json& parameters) {
  AnalyticsReport r;
  r.report = "missionFailed";
  r.parameters = ObjectOrEmpty(parameters);
  Send(std::move(r));
}

void AnalyticsSink::MiniLevelStarted(int counter, const nlohmann::ordered_json& parameters) {
  AnalyticsReport r;
  r.report = "miniLevelStarted";
  r.counter = counter;
  r.parameters = ObjectOrEmpty(parameters);
  Send(std::move(r));
}

void AnalyticsSink::MiniLevelFailed() {
  AnalyticsReport r;
  r.report = "miniLevelFailed";
  Send(std::move(r));
}

void AnalyticsSink::MiniLevelCompleted() {
  AnalyticsReport r;
  r.report = "miniLevelCompleted";
  Send(std::move(r));
}

void AnalyticsSink::Send(AnalyticsReport report) {
  // To milliseconds: 12.34567 becomes 12345.67, rounds to 12346 and is stored as 12.346.
  report.time = std::round(engine::Time::time() * 1000.0) / 1000.0;
  nlohmann::ordered_json line;
  line["report"] = report.report;
  line["time"] = report.time;
  // Tests whether a number was set, not its value, so mission 0 is still written.
  if (report.mission) line["mission"] = *report.mission;
  if (report.counter) line["counter"] = *report.counter;
  line["parameters"] = report.parameters;
  // Without an indent dump() gives a single line and escapes line breaks inside strings, which
  // keeps one report to a line.
  report.line = line.dump();
  if (!folder_.empty()) Append(report.line);
  // Moved only now because Append reads report.line. The report is kept even when the write
  // failed; a 65th pushes out the oldest.
  recent_.push_back(std::move(report));
  while (recent_.size() > kRecentCapacity) recent_.pop_front();
}

void AnalyticsSink::Append(const std::string& line) {
  std::error_code ec;
  // The error code keeps this from throwing; its value is not looked at, and a folder that is
  // still absent shows up when the file is opened.
  std::filesystem::create_directories(folder_, ec);
  std::string why;
  std::FILE* out = engine::PlainFile::OpenForAppend(file().string(), false, why);
  const bool written = out && std::fprintf(out, "%s\n", line.c_str()) > 0;
  // fprintf may only fill the buffer, so a full disk can first show when fclose flushes it.
  if (out && std::fclose(out) != 0) why = file().string() + ": the report could not be written";
  if (!written || !why.empty()) {
    engine::Debug::LogError("Analytics: cannot write to " + file().string() + (why.empty() ? "" : " (" + why + ")"));
  }
}

}  // namespace Quillmoor

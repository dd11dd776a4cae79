// mergekeep-lab: the designer's balance tool. Plays the real game headless,
// in worker processes on all cores: seeded battle sweeps and whole simulated
// campaigns, as JSON lines, with a summary and a charted report.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "lab/Campaign.h"
#include "lab/DataOverrides.h"
#include "lab/GameLaunch.h"
#include "lab/LabCommandLine.h"
#include "lab/ProgressBar.h"
#include "lab/Report.h"
#include "lab/Sweep.h"
#include "lab/WorkerPool.h"

namespace {

namespace fs = std::filesystem;
using lab::LabCommandLine;

// The usage text lists these codes too, so the two have to change together.
constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitInvalidData = 3;

// The data the run plays: --data-dir, then the overrides in a folder of their own.
int PrepareData(const LabCommandLine& cl, fs::path& overridden) {
  if (!cl.dataDir.empty()) {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no directory instead of
    // throwing.
    if (!fs::is_directory(cl.dataDir, ec)) {
      std::cerr << "mergekeep-lab: --data-dir: no such directory: " << cl.dataDir << '\n';
      return kExitUsage;
    }
    engine::Resources::SetDataDir(cl.dataDir);
  }
  if (!cl.overrides.empty()) {
    // mkdtemp replaces the X's in place with a unique suffix, so this has to be a writable array.
    char pattern[] = "/tmp/mergekeep-lab-data.XXXXXX";
    if (!mkdtemp(pattern)) {
      std::cerr << "mergekeep-lab: cannot make a folder for the overridden data\n";
      return kExitFailure;
    }
    // Set before Write so that main removes the folder even when an override is refused.
    overridden = pattern;
    std::string error;
    if (!cl.overrides.Write(overridden, error)) {
      std::cerr << "mergekeep-lab: " << error << '\n';
      return kExitUsage;
    }
    // Only now does the game's data move to the new folder: Write builds it from the files in use,
    // which may be those of --data-dir.
    engine::Resources::SetDataDir(overridden);
  }
  // One launch checks the data as the game does before any worker starts.
  lab::GameLaunch check(1, 0);
  // check lives until this function returns, so its launch is torn down before RunSweep or
  // RunCampaigns starts the workers.
  if (!check.ready()) {
    std::cerr << "mergekeep-lab: invalid data: " << check.dataError() << '\n';
    return kExitInvalidData;
  }
  return kExitOk;
}

// Flushes before testing the stream, so an error that shows only when buffered text goes out still
// gives false.
bool WriteLines(const std::vector<std::string>& lines, const std::string& file) {
  if (file.empty() || file == "-") {
    for (const std::string& l : lines) std::cout << l << '\n';
    return static_cast<bool>(std::cout.flush());
  }
  std::ofstream out(file);
  for (const std::string& l : lines) out << l << '\n';
  out.flush();
  if (!out) std::cerr << "mergekeep-lab: cannot write " << file << '\n';
  return static_cast<bool>(out);
}

// Plays the grid's battles through the pool, then uses the lines in a fixed order: error scan,
// output, summary, table, check, report. The first failure ends the run, so a failed check leaves
// the output and table written but draws no report.
int RunSweep(const LabCommandLine& cl) {
  const std::vector<lab::BattleSetup> battles = cl.grid.Battles();
  lab::ProgressBar bar("battles", !cl.quiet);
  std::vector<std::string> lines;
  std::string error;
  const bool ok = lab::WorkerPool::Run(
      battles.size(), cl.jobs, [&](std::size_t i) { return lab::Sweep::PlayOne(battles[i], cl.grid.maxSeconds); },
      lines, [&](std::size_t done, std::size_t count) { bar.Update(done, count); }, error);
  bar.Finish();
  if (!ok) {
    std::cerr << "mergekeep-lab: " << error << '\n';
    return kExitFailure;
  }
  // A battle can come back as an error line although the pool itself succeeded. The first one
  // fails the sweep before anything goes to the output or into the win table.
  for (const std::string& l : lines) {
    if (l.find("\"kind\":\"error\"") != std::string::npos) {
      std::cerr << "mergekeep-lab: " << l << '\n';
      return kExitFailure;
    }
  }
  if (!WriteLines(lines, cl.out)) return kExitFailure;
  if (!cl.quiet) std::cerr << lab::Sweep::Summary(lines);
  const std::string table = lab::Sweep::WinTable(lines);
  if (!cl.table.empty()) {
    std::ofstream out(cl.table);
    out << "# Win counts of the balance check (tests/CMakeLists.txt, lab_balance_check), written by\n"
           "# mergekeep-lab sweep --table. A difference is a change of how battles go: look at it, then\n"
           "# write this file anew with the command in README.md.\n"
        << table;
    if (!out) {
      std::cerr << "mergekeep-lab: cannot write " << cl.table << '\n';
      return kExitFailure;
    }
  }
  if (!cl.check.empty()) {
    std::string report;
    if (!lab::Sweep::Check(table, cl.check, report)) {
      std::cerr << "mergekeep-lab: " << report;
      return kExitFailure;
    }
  }
  if (!cl.report.empty() && !lab::Report::Write(lines, cl.report, error)) {
    std::cerr << "mergekeep-lab: " << error << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// Takes much the same course as RunSweep, but one pool result holds a whole campaign, so the
// results are split into event lines before the output, summary and report use them.
int RunCampaigns(const LabCommandLine& cl) {
  const std::vector<lab::CampaignSetup> campaigns = cl.campaigns.Campaigns();
  lab::ProgressBar bar("campaigns", !cl.quiet);
  std::vector<std::string> results;
  std::string error;
  const bool ok = lab::WorkerPool::Run(
      campaigns.size(), cl.jobs, [&](std::size_t i) { return lab::Campaign::Play(campaigns[i]); }, results,
      [&](std::size_t done, std::size_t count) { bar.Update(done, count); }, error);
  bar.Finish();
  if (!ok) {
    std::cerr << "mergekeep-lab: " << error << '\n';
    return kExitFailure;
  }
  // A campaign's result is its events, one JSON line each, joined by tabs.
  std::vector<std::string> lines = lab::Campaign::Lines(results);
  if (!WriteLines(lines, cl.out)) return kExitFailure;
  if (!cl.quiet) std::cerr << lab::Campaign::Summary(lines);
  if (!cl.report.empty() && !lab::Report::Write(lines, cl.report, error)) {
    std::cerr << "mergekeep-lab: " << error << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// Reads the files in the order given into one list, so the report covers them together; blank
// lines are dropped. A file that cannot be opened ends the run before anything is drawn.
int RunReport(const LabCommandLine& cl) {
  std::vector<std::string> lines;
  for (const std::string& file : cl.inputs) {
    std::ifstream in(file);
    if (!in) {
      std::cerr << "mergekeep-lab: cannot read " << file << '\n';
      return kExitUsage;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty()) lines.push_back(line);
    }
  }
  std::string error;
  if (!lab::Report::Write(lines, cl.report, error)) {
    std::cerr << "mergekeep-lab: " << error << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  LabCommandLine cl;
  std::string error;
  if (!cl.Parse(argc, argv, error)) {
    std::cerr << "mergekeep-lab: " << error << "\nTry 'mergekeep-lab --help'.\n";
    return kExitUsage;
  }
  if (cl.help) {
    std::cout << LabCommandLine::Usage();
    return kExitOk;
  }
  // Has to come before PrepareData, which already launches the game once.
  lab::GameLaunch::QuietLogs();
  if (cl.command == "report") return RunReport(cl);

  fs::path overridden;
  int code = PrepareData(cl, overridden);
  // Parse lets only three commands through and report has returned by now, so the other case is
  // campaign.
  if (code == kExitOk) code = cl.command == "sweep" ? RunSweep(cl) : RunCampaigns(cl);
  // Reached on failure codes too. overridden is empty unless mkdtemp made the folder, so the
  // --data-dir folder itself is not what gets removed; a failed removal leaves the exit code as it
  // is.
  if (!overridden.empty()) {
    std::error_code ec;
    fs::remove_all(overridden, ec);
  }
  return code;
}

#pragma once

#include <string>
#include <vector>

#include "lab/Campaign.h"
#include "lab/DataOverrides.h"
#include "lab/Sweep.h"

namespace lab {

// mergekeep-lab's command line: a command (sweep, campaign, report) and its options.
struct LabCommandLine {
  std::string command;
  bool help = false;
  bool quiet = false;
  int jobs = 0;  // 0: all cores
  std::string dataDir;
  DataOverrides overrides;
  std::string out;     // JSON lines; empty or "-": stdout
  std::string report;  // report folder
  std::string table, check;
  std::vector<std::string> inputs;  // report: the JSON line files
  SweepGrid grid;
  CampaignPlan campaigns;

  bool Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
};

}  // namespace lab

/*
 * Turns the argument list into the settings of a run and holds the help text. Parse takes the
 * command first, then walks the options once, handing list, deck, policy, profile and override
 * values to their own parsers and storing the results in the grid, the campaign plan or plain
 * fields. It stops at the first bad argument with error set; fields filled before that keep their
 * new values. The default for jobs and the check of what report needs come after the walk.
 */
#include "lab/LabCommandLine.h"

#include <cstdlib>

#include "lab/NumberList.h"
#include "lab/Policy.h"
#include "lab/WorkerPool.h"

namespace lab {

// The policy lines come from the registry at run time, so a newly registered policy shows up here
// without an edit to the text.
std::string LabCommandLine::Usage() {
  std::string policies;
  for (const std::string& line : PolicyRegistry::Describe()) policies += "    " + line + "\n";
  return "mergekeep-lab sweep [--worlds L] [--difficulties L] [--towers L] [--levels L[,L...]] [--deck IDS]\n"
         "                    [--policies P[,P...]] [--seeds N|A-B] [--max-seconds S] [--table FILE] [--check FILE]\n"
         "mergekeep-lab campaign [--profiles P[,P...]] [--campaigns N] [--first-seed S] [--battles-per-check-in N]\n"
         "                       [--max-hours H]   (battles per check-in: 0 = 1, 2 or 3 by the time away)\n"
         "mergekeep-lab report --report DIR FILE...\n"
         "common: [--data-dir DIR] [--set FILE.KEY.PATH=VALUE | --set FILE.KEY.PATH*=FACTOR]... [--jobs N]\n"
         "        [--out FILE] [--report DIR] [--quiet]\n"
         "\n"
         "Lists of numbers: 3, 1-3, 1,4,6-8. Levels: 3 (every warrior) or 4/3/2 (Common/Rare/Epic).\n"
         "A deck: warrior ids separated by commas, each with its own level as id@L (else its tier's level).\n"
         "Profiles: the hours between check-ins, then +night (no check-ins 23:00-07:00), +gems (opens the\n"
         "running chest with gems), +best (deck of the best levels per tier): 4h,1h,4h+gems.\n"
         "Policies:\n" +
         policies +
         "Each battle or campaign event is one JSON line (stdout or --out); a summary goes to stderr; --report\n"
         "draws charts and a Markdown page. --table writes the sweep's win counts; --check compares them with\n"
         "a committed table (exit 1 on a difference). Exit codes: 0 ok, 1 failure, 2 bad option, 3 invalid data.\n";
}

bool LabCommandLine::Parse(int argc, char** argv, std::string& error) {
  if (argc < 2) {
    error = "give a command: sweep, campaign or report";
    return false;
  }
  command = argv[1];
  // Help in the command's place ends parsing at once, so whatever follows is not checked.
  if (command == "--help" || command == "-h") {
    help = true;
    return true;
  }
  if (command != "sweep" && command != "campaign" && command != "report") {
    error = "unknown command '" + command + "' (sweep, campaign or report)";
    return false;
  }
  // Writes into the target only when the whole list is valid, and puts the option's name before
  // the parser's problem.
  auto numbers = [&](const std::string& option, const std::string& value, int min, int max, std::vector<int>& into) {
    std::string problem;
    const auto list = ParseNumberList(value, min, max, problem);
    if (!list) {
      error = option + ": " + problem;
      return false;
    }
    into = *list;
    return true;
  };
  auto single = [&](const std::string& option, const std::string& value, int min, int max, int& into) {
    std::vector<int> one;
    if (!numbers(option, value, min, max, one)) return false;
    // A range counts by its expanded numbers: 4-4 passes as 4, while 4-5 is refused.
    if (one.size() != 1) {
      error = option + ": give one number";
      return false;
    }
    into = one.front();
    return true;
  };
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on after help here, so a bad option later still fails the command line.
      help = true;
      continue;
    }
    if (a == "--quiet") {
      quiet = true;
      continue;
    }
    // rfind from position 0 tests only the prefix. A single-dash word such as -x therefore counts
    // as a plain argument: an input file for report, an error for the other commands.
    if (a.rfind("--", 0) != 0) {
      if (command != "report") {
        error = "unexpected argument '" + a + "'";
        return false;
      }
      inputs.push_back(a);
      continue;
    }
    if (i + 1 >= argc) {
      error = "option " + a + " needs a value";
      return false;
    }
    // Takes the following argument whatever it looks like and moves i past it, so the loop resumes
    // at the next option.
    const std::string v = argv[++i];
    int n = 0;
    std::vector<int> list;
    if (a == "--jobs") {
      if (!single(a, v, 1, 1024, jobs)) return false;
    } else if (a == "--data-dir") {
      dataDir = v;
    } else if (a == "--set") {
      if (!overrides.Add(v, error)) return false;
    } else if (a == "--out") {
      out = v;
    } else if (a == "--report") {
      report = v;
    } else if (a == "--table" && command == "sweep") {
      table = v;
    } else if (a == "--check" && command == "sweep") {
      check = v;
    } else if (a == "--worlds" && command == "sweep") {
      if (!numbers(a, v, 0, 99, grid.worlds)) return false;
    } else if (a == "--difficulties" && command == "sweep") {
      if (!numbers(a, v, 1, 99, grid.difficulties)) return false;
    } else if (a == "--towers" && command == "sweep") {
      if (!numbers(a, v, 1, 999, grid.towers)) return false;
    } else if (a == "--levels" && command == "sweep") {
      // The option replaces the grid's levels, so giving it twice keeps only the last list.
      grid.levels.clear();
      std::size_t start = 0;
      // Running up to and including the size lets an empty last piece through: 3,4/3/2 gives the
      // pieces 3 and 4/3/2, while a trailing comma also hands an empty string to
      // TierLevels::Parse.
      while (start <= v.size()) {
        std::size_t end = v.find(',', start);
        if (end == std::string::npos) end = v.size();
        std::string problem;
        const auto levels = TierLevels::Parse(v.substr(start, end - start), problem);
        if (!levels) {
          error = "--levels: " + problem;
          return false;
        }
        grid.levels.push_back(*levels);
        start = end + 1;
      }
    } else if (a == "--deck" && command == "sweep") {
      std::string problem;
      const auto deck = DeckChoice::Parse(v, problem);
      if (!deck) {
        error = "--deck: " + problem;
        return false;
      }
      grid.deck = *deck;
    } else if (a == "--policies" && command == "sweep") {
      grid.policies.clear();
      std::size_t start = 0;
      while (start <= v.size()) {
        std::size_t end = v.find(',', start);
        if (end == std::string::npos) end = v.size();
        const std::string p = v.substr(start, end - start);
        std::string problem;
        // The policy built here is thrown away: making it now reports a wrong name or argument
        // before any battle runs. The grid keeps the text.
        if (!PolicyRegistry::Make(p, problem)) {
          error = "--policies: " + problem;
          return false;
        }
        grid.policies.push_back(p);
        start = end + 1;
      }
    } else if (a == "--seeds" && command == "sweep") {
      // A bare number is a count, anything with a dash or comma a list: 20 gives seeds 1 to 20,
      // 5-8 gives 5 to 8, and 3,7 gives those two.
      if (v.find('-') == std::string::npos && v.find(',') == std::string::npos) {
        if (!single(a, v, 1, 1000000, n)) return false;
        list.clear();
        for (int s = 1; s <= n; ++s) list.push_back(s);
      } else if (!numbers(a, v, 0, 1000000000, list)) {
        return false;
      }
      grid.seeds.assign(list.begin(), list.end());
    } else if (a == "--max-seconds" && command == "sweep") {
      if (!single(a, v, 1, 1000000, n)) return false;
      grid.maxSeconds = n;
    } else if (a == "--profiles" && command == "campaign") {
      if (!campaigns.ParseProfiles(v, error)) return false;
    } else if (a == "--campaigns" && command == "campaign") {
      if (!single(a, v, 1, 100000, campaigns.campaigns)) return false;
    } else if (a == "--first-seed" && command == "campaign") {
      if (!single(a, v, 0, 1000000000, n)) return false;
      campaigns.firstSeed = static_cast<std::uint64_t>(n);
    } else if (a == "--battles-per-check-in" && command == "campaign") {
      if (!single(a, v, 0, 100, n)) return false;
      for (CampaignSetup& p : campaigns.profiles) p.battlesPerCheckIn = n;
    } else if (a == "--max-hours" && command == "campaign") {
      if (!single(a, v, 1, 100000, n)) return false;
      for (CampaignSetup& p : campaigns.profiles) p.maxHours = n;
    } else {
      // Options tied to another command end up here as well, since their branches also test the
      // command: --seeds with campaign is unknown.
      error = "unknown option " + a + " for " + command;
      return false;
    }
  }
  // --jobs accepts nothing below 1, so 0 here means the option was not given.
  if (jobs == 0) jobs = WorkerPool::DefaultWorkers();
  if (command == "report" && !help && (report.empty() || inputs.empty())) {
    error = "report needs --report DIR and the JSON line files to draw";
    return false;
  }
  return true;
}

}  // namespace lab

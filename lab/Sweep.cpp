/*
 * Expands a grid into battle setups, plays a setup into one JSON line, and folds such lines into
 * per-cell counts. The two text tables are both built on Cells, which groups lines by the key
 * CellOf makes. Check then compares a win table with a file, line by line.
 */
#include "lab/Sweep.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/BattleRunner.h"
#include "lab/GameLaunch.h"
#include "lab/Policy.h"

namespace lab {

namespace {

using Json = nlohmann::ordered_json;

// Every battle's launch reads the same wall clock, so chest and gem timers
// begin alike whatever the day.
constexpr double kWallClock = 1'800'000'000;

// The seed is left out of the key, so battles that differ by seed alone fall into one cell.
std::string CellOf(const Json& j) {
  return "world " + std::to_string(j.value("world", 0)) + " difficulty " + std::to_string(j.value("difficulty", 0)) +
         " tower " + std::to_string(j.value("tower", 0)) + " levels " + j.value("levels", std::string()) + " deck " +
         j.value("deck", std::string()) + " policy " + j.value("policy", std::string());
}

struct Cell {
  int battles = 0, wins = 0, unfinished = 0;
  double seconds = 0, maxSeconds = 0;
};

std::vector<std::pair<std::string, Cell>> Cells(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, Cell>> cells;
  // Maps a key to its position in cells. The vector keeps the order of first appearance; iterating
  // the map instead would sort by text and put "tower 10" before "tower 2".
  std::map<std::string, std::size_t> index;
  for (const std::string& line : lines) {
    // With exceptions off, a broken line parses to a discarded value and is skipped. Lines of kind
    // "error" are skipped too, so a battle that could not be played lowers the cell's total.
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("kind", "") != "battle") continue;
    const std::string key = CellOf(j);
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, cells.size()).first;
      cells.emplace_back(key, Cell{});
    }
    Cell& c = cells[it->second].second;
    ++c.battles;
    if (j.value("won", false)) ++c.wins;
    if (!j.value("ended", false)) ++c.unfinished;
    const double s = j.value("seconds", 0.0);
    c.seconds += s;
    c.maxSeconds = std::max(c.maxSeconds, s);
  }
  return cells;
}

}  // namespace

std::vector<BattleSetup> SweepGrid::Battles() const {
  std::vector<BattleSetup> out;
  // The seed runs fastest, so a cell's battles lie side by side: with two worlds, ten seeds and
  // single values elsewhere, battles 0-9 are the first world and 10-19 the second. One empty list
  // empties the whole grid. The grid's maxSeconds is not copied, as PlayOne takes it separately.
  for (int w : worlds)
    for (int d : difficulties)
      for (int t : towers)
        for (const TierLevels& l : levels)
          for (const std::string& p : policies)
            for (std::uint64_t s : seeds) {
              BattleSetup b;
              b.world = w;
              b.difficulty = d;
              b.tower = t;
              b.levels = l;
              b.deck = deck;
              b.policy = p;
              b.seed = s;
              out.push_back(b);
            }
  return out;
}

std::string Sweep::PlayOne(const BattleSetup& setup, double maxSeconds) {
  Json line;
  line["kind"] = "battle";
  // Copied in before anything can fail, so an error line also says which battle it was. The object
  // has a name because items() merely refers to it.
  const Json described = setup.Describe();
  for (auto& [k, v] : described.items()) line[k] = v;
  std::string error;
  std::unique_ptr<Policy> policy = PolicyRegistry::Make(setup.policy, error);
  if (!policy) {
    line["kind"] = "error";
    line["error"] = error;
    return line.dump();
  }
  // The store is preset before the launch, while the deck has to wait for the running game's gm().
  setup.Preset();
  GameLaunch game(setup.seed, kWallClock);
  if (!game.ready()) {
    line["kind"] = "error";
    line["error"] = "the game did not start: " + game.dataError();
    return line.dump();
  }
  setup.ApplyDeck(game.gm());
  const BattleOutcome outcome = BattleRunner::Play(game, *policy, maxSeconds, false);
  if (!outcome.started) {
    line["kind"] = "error";
    line["error"] = "the battle did not start (BATTLE took no tap)";
    return line.dump();
  }
  const Json outcomeJson = outcome.ToJson();
  for (auto& [k, v] : outcomeJson.items()) line[k] = v;
  return line.dump();
}

std::string Sweep::WinTable(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& [key, c] : Cells(lines)) out << key << ": wins " << c.wins << " of " << c.battles << '\n';
  return out.str();
}

std::string Sweep::Summary(const std::vector<std::string>& lines) {
  std::ostringstream out;
  char row[512];
  for (const auto& [key, c] : Cells(lines)) {
    // The temporary string behind c_str() lives until the call ends. A row over 511 characters is
    // cut, losing its newline.
    std::snprintf(row, sizeof row, "%-70s %4d/%-4d %5.1f%%  mean %6.1f s  max %7.1f s%s\n", key.c_str(), c.wins,
                  c.battles, c.battles ? 100.0 * c.wins / c.battles : 0.0, c.battles ? c.seconds / c.battles : 0.0,
                  c.maxSeconds, c.unfinished ? ("  unfinished " + std::to_string(c.unfinished)).c_str() : "");
    out << row;
  }
  return out.str();
}

bool Sweep::Check(const std::string& table, const std::string& file, std::string& report) {
  std::ifstream in(file);
  if (!in) {
    report = "cannot read the committed table " + file;
    return false;
  }
  std::stringstream committed;
  committed << in.rdbuf();
  // Comment lines in the committed file explain it; they are not compared.
  std::vector<std::string> want, got;
  std::string line;
  while (std::getline(committed, line)) {
    if (!line.empty() && line[0] != '#') want.push_back(line);
  }
  std::istringstream now(table);
  while (std::getline(now, line)) got.push_back(line);
  if (want == got) return true;
  std::ostringstream diff;
  diff << "the sweep's win counts differ from " << file << " (a data or battle change shows here; if it is meant, "
       << "update the table with the sweep's --table):\n";
  // Lines are paired by position, so one missing line shifts those after it: a, b, c against a, c
  // prints b against c, then c against (none).
  const std::size_t n = std::max(want.size(), got.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) diff << "- " << w << "\n+ " << g << '\n';
  }
  report = diff.str();
  return false;
}

}  // namespace lab

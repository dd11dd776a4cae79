#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "lab/BattleSetup.h"

namespace lab {

// The grid a sweep plays: every combination of world, difficulty, tower
// level, warrior levels and bot, each with every seed.
struct SweepGrid {
  std::vector<int> worlds{1}, difficulties{1}, towers{1};
  std::vector<TierLevels> levels{TierLevels{}};
  DeckChoice deck;
  std::vector<std::string> policies{"greedy"};
  std::vector<std::uint64_t> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  double maxSeconds = 3600;

  std::vector<BattleSetup> Battles() const;
};

// Seeded battle sweeps: each battle is a fresh launch of the game on a preset
// store, played by a bot until it ends, reported as one JSON line.
class Sweep {
 public:
  // One battle; its JSON line (kind "battle", or kind "error" when the data
  // or the setup could not be played).
  static std::string PlayOne(const BattleSetup& setup, double maxSeconds);

  // Win counts per cell from the battle lines, as a stable text table: one
  // line per cell, "world W difficulty D tower T levels L deck K policy P: wins N of M".
  static std::string WinTable(const std::vector<std::string>& lines);
  // A readable summary per cell: battles, wins, win rate, seconds (mean, max), unfinished.
  static std::string Summary(const std::vector<std::string>& lines);
  // Compares a win table with the one committed in file; false (diff in
  // report) when they differ.
  static bool Check(const std::string& table, const std::string& file, std::string& report);
};

}  // namespace lab

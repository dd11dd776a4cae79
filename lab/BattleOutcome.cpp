#include "lab/BattleOutcome.h"

#include <cmath>

namespace lab {

namespace {
// v to a whole number of 1/perUnit steps, printed without binary noise.
double Rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }
}  // namespace

nlohmann::ordered_json BattleOutcome::ToJson() const {
  nlohmann::ordered_json j;
  j["won"] = won;
  j["ended"] = ended;
  j["seconds"] = Rounded(seconds, 100);
  j["towerHealth"] = Rounded(towerHealth, 1000);
  j["bossHealth"] = Rounded(bossHealth, 1000);
  j["summons"] = summons;
  j["merges"] = merges;
  j["peakWarriors"] = peakWarriors;
  j["foodLeft"] = foodLeft;
  j["coins"] = coins;
  j["gems"] = gems;
  j["chest"] = chest ? nlohmann::ordered_json(*chest) : nlohmann::ordered_json(nullptr);
  return j;
}

}  // namespace lab

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/GameManager/DrawOdds.h"

namespace Utilities {

// The lines the odds popups show, written from the odds the game manager
// works out of the data and the draws' own rule: nothing here knows a number
// of its own.
class OddsTexts {
 public:
  // A warrior's shown name for its id.
  using NameOf = std::function<std::string(const std::string& warriorId)>;

  // "25%", "12.5%", "<0.1%" for a chance above 0 that rounds to nothing, "0%".
  static std::string Percent(double chance);
  // "12–40" for a range, "12" when both ends agree.
  static std::string Range(int from, int to);

  static std::string SummonTitle();
  static std::vector<std::string> SummonLines(const GameManager::SummonOdds& odds, const NameOf& nameOf);

  static std::string ChestTitle(const GameManager::ChestOdds& odds);
  // `running`: the chest's timer runs, so the gem price's rule is listed.
  static std::vector<std::string> ChestLines(const GameManager::ChestOdds& odds, bool running, const NameOf& nameOf);

  // Why the chest a battle won is of its type: the battle's length and the chances it gave.
  static std::string ChestAfterBattleLine(const GameManager::ChestTypeOdds& odds);
};

}  // namespace Utilities

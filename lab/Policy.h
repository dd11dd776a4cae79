#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lab/BattleView.h"
#include "lab/Finger.h"

namespace lab {

// A bot: what to tap when, in a battle. Act() is called after every logic
// step while the battle runs, with what the battle shows; it taps through
// the finger (at most one tap per call; the finger is busy while down).
// A bot keeps what it needs between calls; a new one is made per battle.
class Policy {
 public:
  virtual ~Policy() = default;
  virtual void Act(const BattleView& view, Finger& finger) = 0;

  // The summon button and a slot's merge, the taps every bot is made of.
  static bool TapSummon(Finger& finger);
  static bool TapMerge(const BattleView::Slot& slot, Finger& finger);
};

// The bots by name. Each bot's file registers itself with a static
// PolicyRegistry::Entry, so adding a bot is adding one file.
class PolicyRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Policy>(const std::string& argument)>;
  struct Entry {
    Entry(std::string name, std::string help, Factory make);
  };

  // A bot from "name" or "name:argument" ("every:4"); null with error set
  // when the name is unknown or the argument is wrong.
  static std::unique_ptr<Policy> Make(const std::string& given, std::string& error);
  // "name  help" lines for the usage text.
  static std::vector<std::string> Describe();
};

}  // namespace lab

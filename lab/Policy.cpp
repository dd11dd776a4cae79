/*
 * Keeps the bots' policies by name and builds one from text such as name:argument. Entry objects
 * fill the shared table, Make looks a name up and calls its factory, and Describe lists the table
 * in name order. The two tap helpers report whether the finger really pressed.
 */
#include "lab/Policy.h"

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace lab {

namespace {
struct Registered {
  std::string help;
  PolicyRegistry::Factory make;
};
std::map<std::string, Registered>& Table() {
  // Built on first use, so Entry objects made during static initialisation can register in
  // whatever order they come.
  static std::map<std::string, Registered> table;
  return table;
}
}  // namespace

bool Policy::TapSummon(Finger& finger) { return finger.Tap("SummonButton"); }

bool Policy::TapMerge(const BattleView::Slot& slot, Finger& finger) {
  return slot.canMerge && slot.mergeButton && finger.Tap(*slot.mergeButton);
}

PolicyRegistry::Entry::Entry(std::string name, std::string help, Factory make) {
  // A second entry under the same name replaces the first.
  Table()[std::move(name)] = Registered{std::move(help), std::move(make)};
}

std::unique_ptr<Policy> PolicyRegistry::Make(const std::string& given, std::string& error) {
  const auto colon = given.find(':');
  const std::string name = given.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : given.substr(colon + 1);
  const auto it = Table().find(name);
  if (it == Table().end()) {
    error = "unknown policy '" + name + "' (known: ";
    bool first = true;
    for (const auto& [known, entry] : Table()) {
      error += (first ? "" : ", ") + known;
      first = false;
    }
    error += ")";
    return nullptr;
  }
  // A factory refuses its argument by throwing invalid_argument; exceptions of other kinds pass on
  // to the caller.
  try {
    return it->second.make(argument);
  } catch (const std::invalid_argument& e) {
    error = "policy '" + given + "': " + e.what();
    return nullptr;
  }
}

std::vector<std::string> PolicyRegistry::Describe() {
  std::vector<std::string> lines;
  for (const auto& [name, entry] : Table()) lines.push_back(name + "  " + entry.help);
  return lines;
}

}  // namespace lab

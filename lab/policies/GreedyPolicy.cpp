// Summons whenever food allows and a slot has room, merges three equals at
// once, never sells. With "nomerge" the same without merging.
#include <memory>
#include <stdexcept>

#include "lab/Policy.h"

namespace lab {
namespace {

class GreedyPolicy : public Policy {
 public:
  explicit GreedyPolicy(bool merges) : merges_(merges) {}
  void Act(const BattleView& view, Finger& finger) override {
    if (merges_) {
      for (const BattleView::Slot& slot : view.slots) {
        if (TapMerge(slot, finger)) return;
      }
    }
    if (!view.summonRunning && view.CanAffordSummon() && view.SummonHasRoom()) TapSummon(finger);
  }

 private:
  bool merges_;
};

std::unique_ptr<Policy> NoArgument(const std::string& argument, bool merges) {
  if (!argument.empty()) throw std::invalid_argument("takes no argument");
  return std::make_unique<GreedyPolicy>(merges);
}

const PolicyRegistry::Entry greedy("greedy", "summon whenever food allows, merge three equals, never sell",
                                   [](const std::string& a) { return NoArgument(a, true); });
const PolicyRegistry::Entry nomerge("nomerge", "as greedy, but never merges",
                                    [](const std::string& a) { return NoArgument(a, false); });

}  // namespace
}  // namespace lab

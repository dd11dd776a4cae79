// Summons once every S seconds of battle (when food allows and a slot has
// room), merges three equals, never sells: a player who looks away.
#include <memory>
#include <stdexcept>
#include <string>

#include "lab/Policy.h"

namespace lab {
namespace {

// Act goes through the slots for a merge first and leaves the summon for a later call once
// TapMerge reports success. The interval therefore holds back summons but not merges.
class EveryPolicy : public Policy {
 public:
  explicit EveryPolicy(float seconds) : seconds_(seconds) {}
  void Act(const BattleView& view, Finger& finger) override {
    for (const BattleView::Slot& slot : view.slots) {
      if (TapMerge(slot, finger)) return;
    }
    if (view.seconds < next_) return;
    if (!view.summonRunning && view.CanAffordSummon() && view.SummonHasRoom() && TapSummon(finger)) {
      // Counted from the summon itself, not from a fixed beat: with every:4 a summon at 5.5 s
      // allows the next at 9.5 s. A refused tap leaves next_ alone, so the following call tries
      // again.
      next_ = view.seconds + seconds_;
    }
  }

 private:
  float seconds_;
  float next_ = 0;
};

const PolicyRegistry::Entry every("every", "every:S summons at most once every S seconds, merges, never sells",
                                  [](const std::string& argument) -> std::unique_ptr<Policy> {
                                    std::size_t used = 0;
                                    float s = 0;
                                    try {
                                      s = std::stof(argument, &used);
                                    } catch (const std::exception&) {
                                      used = 0;
                                    }
                                    // stof stops at the first character it cannot use, so "4x"
                                    // leaves used at 1 of 2 and is refused. Writing !(s > 0) also
                                    // refuses NaN.
                                    if (argument.empty() || used != argument.size() || !(s > 0)) {
                                      throw std::invalid_argument("needs a number of seconds above 0, as in every:4");
                                    }
                                    return std::make_unique<EveryPolicy>(s);
                                  });

}  // namespace
}  // namespace lab

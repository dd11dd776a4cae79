// Taps nothing: the battle as the tower and the enemies play it alone.
#include <memory>
#include <stdexcept>

#include "lab/Policy.h"

namespace lab {
namespace {

class IdlePolicy : public Policy {
 public:
  void Act(const BattleView&, Finger&) override {}
};

const PolicyRegistry::Entry idle("idle", "taps nothing", [](const std::string& argument) -> std::unique_ptr<Policy> {
  if (!argument.empty()) throw std::invalid_argument("takes no argument");
  return std::make_unique<IdlePolicy>();
});

}  // namespace
}  // namespace lab

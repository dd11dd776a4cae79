#pragma once

#include <optional>
#include <string>

#include "nlohmann/json.hpp"

namespace app {

// Where two states part: the first field, in the expected state's order,
// whose value differs, as the dotted path an expect would name
// ("battle.slots.2.count"), with both values ("(no such field)" where one
// side lacks it). A field only the actual state has counts as well, after
// every expected one: a replay must end in exactly the recorded state.
struct StateDifference {
  std::string path;
  std::string expected;
  std::string actual;

  static std::optional<StateDifference> First(const nlohmann::ordered_json& expected,
                                              const nlohmann::ordered_json& actual);
};

}  // namespace app

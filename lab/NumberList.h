#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lab {

// Whole numbers as the lab's options take them: "3", "1-3", "1,4,6-8".
// Nothing (and error set) for anything else or a number outside min..max.
std::optional<std::vector<int>> ParseNumberList(const std::string& text, int min, int max, std::string& error);

}  // namespace lab

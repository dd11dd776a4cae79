/*
 * Expands comma-separated numbers and ranges into a flat list, in the order given and with repeats
 * kept: 1,4,6-8 becomes 1, 4, 6, 7, 8.
 */
#include "lab/NumberList.h"

#include <cctype>

namespace lab {

namespace {
std::optional<int> Whole(const std::string& text) {
  // At most nine digits, so stoi cannot overflow a 32-bit int; the digit test refuses signs and
  // spaces.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::stoi(text);
}
}  // namespace

std::optional<std::vector<int>> ParseNumberList(const std::string& text, int min, int max, std::string& error) {
  std::vector<int> out;
  std::size_t start = 0;
  // Including the size itself lets a trailing comma or an empty text reach Whole as an empty part,
  // which is refused.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    const std::size_t dash = part.find('-');
    const auto from = Whole(dash == std::string::npos ? part : part.substr(0, dash));
    const auto to = dash == std::string::npos ? from : Whole(part.substr(dash + 1));
    if (!from || !to || *to < *from) {
      error = "'" + text + "' is not a list of whole numbers such as 1-3 or 1,4,6";
      return std::nullopt;
    }
    if (*from < min || *to > max) {
      error = "'" + text + "' goes outside " + std::to_string(min) + ".." + std::to_string(max);
      return std::nullopt;
    }
    for (int v = *from; v <= *to; ++v) out.push_back(v);
    start = end + 1;
  }
  return out;
}

}  // namespace lab

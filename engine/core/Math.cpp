/*
 * Turns "#" and six or eight hex digits into a colour, or white for null or malformed text.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return white();
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return white();
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return white();
    // For "#80FF00" the first pair gives 8 * 16 + 0 = 128, stored as about 0.502.
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine

/*
 * Converts numbers to and from text with the fmt and fast_float libraries, behind the result types
 * of std::to_chars and std::from_chars. The float and double overloads share the templates
 * Shortest and Read. Both report failure through the returned error code and throw nothing of
 * their own for it.
 */
#include "engine/platform/NumberText.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {
// The shortest digits of the value (Dragonbox) laid out as std::to_chars
// does: the plain form unless the exponent form is shorter.
template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const T magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += "inf";
  } else if (std::isnan(magnitude)) {
    // Assigned, not appended, because the sign is already in out.
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (magnitude == 0) {
    out += '0';
  } else {
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    const std::string digits = std::to_string(decimal.significand);
    const int n = static_cast<int>(digits.size());
    const int e = decimal.exponent;  // value = digits × 10^e
    const int sciExp = e + n - 1;
    const int absExp = sciExp < 0 ? -sciExp : sciExp;
    // Digits, a point if there are several, the e with its sign, and an exponent of at least two
    // digits. 100000 has digits 1 and e = 5, so 1e+05 (5 characters) beats the plain 6. 1500000
    // takes 7 either way, and a tie goes to the plain form.
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    // The three cases are trailing zeros, a point within the digits (125 with e = -1 is 12.5), and
    // leading zeros, where "0.", -(n + e) zeros and n digits add up to 2 - e.
    const int plainLength = e >= 0 ? n + e : (n + e > 0 ? n + 1 : 2 - e);
    if (plainLength <= sciLength) {
      if (e >= 0) {
        out += digits + std::string(static_cast<size_t>(e), '0');
      } else if (n + e > 0) {
        out += digits.substr(0, static_cast<size_t>(n + e)) + "." + digits.substr(static_cast<size_t>(n + e));
      } else {
        out += "0." + std::string(static_cast<size_t>(-(n + e)), '0') + digits;
      }
    } else {
      out += digits.substr(0, 1);
      if (n > 1) out += "." + digits.substr(1);
      out += sciExp < 0 ? "e-" : "e+";
      if (absExp < 10) out += '0';
      out += std::to_string(absExp);
    }
  }
  // Checked before copying, so a buffer that is too small is left untouched.
  if (static_cast<std::ptrdiff_t>(out.size()) > last - first) return {last, std::errc::value_too_large};
  for (char c : out) *first++ = c;
  return {first, std::errc()};
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  // Parsed into a local, so value keeps its old content on every error.
  T parsed = 0;
  const auto result = fast_float::from_chars(first, last, parsed);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // std::from_chars reports a number beyond the type, or one that rounds to
  // zero from non-zero digits, instead of giving infinity or zero.
  bool nonZeroDigit = false;
  bool infinityText = false;
  for (const char* p = first; p < result.ptr; ++p) {
    // Exponent digits do not count: 0e5 is a true zero, while 1e-400 has a non-zero digit before
    // the e and is out of range if it parses to zero.
    if (*p == 'e' || *p == 'E') break;
    if (*p >= '1' && *p <= '9') nonZeroDigit = true;
    if (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N') infinityText = true;
  }
  if ((std::isinf(parsed) && !infinityText) || (parsed == 0 && nonZeroDigit)) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = parsed;
  return {result.ptr, std::errc()};
}
}  // namespace

std::to_chars_result NumberText::ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::to_chars_result NumberText::ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}

std::to_chars_result NumberText::ToCharsScientific(char* first, char* last, double value, int precision) {
  const auto size = static_cast<size_t>(last - first);
  const auto result = fmt::format_to_n(first, size, "{:.{}e}", value, precision);
  // format_to_n reports the full length even when it cut the text, so a larger size means it did
  // not fit; the buffer may then hold a partial number.
  if (result.size > size) return {last, std::errc::value_too_large};
  return {result.out, std::errc()};
}

std::from_chars_result NumberText::FromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

std::from_chars_result NumberText::FromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

}  // namespace engine

#pragma once

#include <charconv>

namespace engine {

// Floating-point numbers to and from text, as std::to_chars and
// std::from_chars give them: the shortest text that reads back as the same
// number (the shorter of the plain and the exponent form), a given count of
// digits in the exponent form, and correctly rounded reading. The browser
// build's standard library has no floating-point charconv; there the same
// results come from fmt's Dragonbox and fast_float.
class NumberText {
 public:
  static std::to_chars_result ToChars(char* first, char* last, float value);
  static std::to_chars_result ToChars(char* first, char* last, double value);
  // std::chars_format::scientific with `precision` digits after the point.
  static std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);
  // A result that does not fit the type reports std::errc::result_out_of_range.
  static std::from_chars_result FromChars(const char* first, const char* last, float& value);
  static std::from_chars_result FromChars(const char* first, const char* last, double& value);
};

}  // namespace engine

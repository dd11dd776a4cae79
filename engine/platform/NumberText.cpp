/*
 * Forwards each conversion to the standard charconv functions and returns their end pointer and
 * error code unchanged.
 */
#include "engine/platform/NumberText.h"

namespace engine {

std::to_chars_result NumberText::ToChars(char* first, char* last, float value) {
  // Float has its own overload because the shortest text depends on the type: 0.1f gives 0.1 here,
  // but 0.10000000149011612 once widened to double.
  return std::to_chars(first, last, value);
}

std::to_chars_result NumberText::ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}

std::to_chars_result NumberText::ToCharsScientific(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

std::from_chars_result NumberText::FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result NumberText::FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

}  // namespace engine

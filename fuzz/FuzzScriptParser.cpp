// Any text as an automation script: the parser gives commands or one error
// line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::ScriptParser::Parse(text, "fuzz.txt");
  return 0;
}

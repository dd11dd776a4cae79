// What the browser build's page calls in the module.
#include <emscripten.h>

#include <string>

#include "app/StateDump.h"

// The JSON the script's `state` prints (window.mergekeepState). It only reads.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mk_state_json() {
  static std::string line;
  line = app::StateDump::Line();
  return line.c_str();
}

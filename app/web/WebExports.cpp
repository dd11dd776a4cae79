// What the browser build's page calls in the module (tests and tools only
// read through these: they never change the game).
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/StateDump.h"
#include "app/TapResolver.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

// The JSON the script's `state` prints (window.mergekeepState).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mk_state_json() {
  static std::string line;
  line = app::StateDump::Line();
  return line.c_str();
}

// Where a finger would tap the object named by path (a path of names as the
// script's click takes), in the canvas's logical pixels, and whether the tap
// would reach it: {"ok":true,"x":..,"y":..} or {"ok":false,"problem":".."}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mk_tap_point(const char* path) {
  static std::string line;
  nlohmann::ordered_json out;
  const engine::Scene* scene = engine::Scene::current();
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!scene || !events) {
    out = {{"ok", false}, {"problem", "the game has not started"}};
  } else {
    const app::TapResolution r = app::TapResolver::Resolve(*scene, *events, path);
    if (r.ok()) {
      out = {{"ok", true}, {"x", r.point.x}, {"y", r.point.y}};
    } else {
      out = {{"ok", false}, {"problem", r.Problem()}};
    }
  }
  line = out.dump();
  return line.c_str();
}

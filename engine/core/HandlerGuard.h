#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// Runs one lifecycle handler of a component. A handler that throws is logged
// as an error naming the component and its object, and the frame goes on, so
// one broken component (or bad stored data it reads) never stops the game.
template <typename F>
void RunHandler(const Component* c, const char* handler, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(handler) + " of " + c->typeName() + " on '" + c->gameObject().name() +
                    "' failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string(handler) + " of " + c->typeName() + " on '" + c->gameObject().name() + "' failed");
  }
}

}  // namespace engine

#pragma once

#include <optional>
#include <string>

#include "engine/core/Input.h"

namespace app {

// The keys a script can press, by the names scripts and recordings write.
struct ScriptKeys {
  struct Entry {
    const char* name;
    engine::Key key;
  };
  static constexpr Entry kKeys[] = {{"escape", engine::Key::Escape},
                                    {"space", engine::Key::Space},
                                    {"return", engine::Key::Return},
                                    {"backspace", engine::Key::Backspace}};

  static std::optional<engine::Key> Find(const std::string& name) {
    for (const Entry& e : kKeys) {
      if (name == e.name) return e.key;
    }
    return std::nullopt;
  }
  static const char* NameOf(engine::Key key) {
    for (const Entry& e : kKeys) {
      if (e.key == key) return e.name;
    }
    return nullptr;
  }
  // "escape, space, return, backspace", for messages.
  static std::string Names() {
    std::string all;
    for (const Entry& e : kKeys) all += std::string(all.empty() ? "" : ", ") + e.name;
    return all;
  }
};

}  // namespace app

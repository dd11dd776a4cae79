/*
 * Maps key names to engine keys and back through one table. The parser checks keydown and keyup
 * names with Find, and the recorder writes names from NameOf, so both sides of a recording agree
 * as long as they share this table.
 */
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
  // Each name and each key stands here once, so Find and NameOf undo each other; a second entry
  // for a key would never be written by a recording. Renaming an entry makes existing scripts that
  // use the old name fail to parse.
  static constexpr Entry kKeys[] = {{"escape", engine::Key::Escape},     {"space", engine::Key::Space},
                                    {"return", engine::Key::Return},     {"backspace", engine::Key::Backspace},
                                    {"tab", engine::Key::Tab},           {"up", engine::Key::Up},
                                    {"down", engine::Key::Down},         {"left", engine::Key::Left},
                                    {"right", engine::Key::Right},       {"shift", engine::Key::Shift},
                                    {"1", engine::Key::Digit1},          {"2", engine::Key::Digit2},
                                    {"3", engine::Key::Digit3},          {"4", engine::Key::Digit4},
                                    {"5", engine::Key::Digit5},          {"q", engine::Key::Q},
                                    {"w", engine::Key::W},               {"e", engine::Key::E},
                                    {"r", engine::Key::R},               {"t", engine::Key::T},
                                    {"p", engine::Key::P},               {"x", engine::Key::X},
                                    {"pad_a", engine::Key::PadA},        {"pad_b", engine::Key::PadB},
                                    {"pad_x", engine::Key::PadX},        {"pad_y", engine::Key::PadY},
                                    {"pad_start", engine::Key::PadStart}, {"pad_up", engine::Key::PadUp},
                                    {"pad_down", engine::Key::PadDown},  {"pad_left", engine::Key::PadLeft},
                                    {"pad_right", engine::Key::PadRight}};

  // The match is exact, case included: "escape" is found, "Escape" is not.
  static std::optional<engine::Key> Find(const std::string& name) {
    for (const Entry& e : kKeys) {
      if (name == e.name) return e.key;
    }
    return std::nullopt;
  }
  // Null for a key outside the table, so callers must test the result before building text from
  // it. The pointer is to a literal and stays valid.
  static const char* NameOf(engine::Key key) {
    for (const Entry& e : kKeys) {
      if (e.key == key) return e.name;
    }
    return nullptr;
  }
  // "escape, space, return, ...", for messages.
  static std::string Names() {
    std::string all;
    for (const Entry& e : kKeys) all += std::string(all.empty() ? "" : ", ") + e.name;
    return all;
  }
};

}  // namespace app

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "nlohmann/json.hpp"

namespace app {

// The game state the automation script prints (state) and tests (expect):
// one JSON object of named sections, each filled by the module that owns it
// when asked. "frame" and "time" come first and are always there; the
// sections follow in registration order. Keys are lower camel case and stay
// once published. Providers must give the same bytes for the same run, so
// floats go through Round.
class StateDump {
 public:
  using Provider = std::function<nlohmann::ordered_json()>;

  // Adds a section, or replaces the provider of one already there (keeping its place).
  static void Register(const std::string& name, Provider provider);
  // A section whose object's keys stand at the top level of the state (the
  // game's own fields: "coins", "chests", ...), in its place among the others.
  static void RegisterTopLevel(const std::string& name, Provider provider);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  // Forgets every section (a new run in the same process).
  static void Clear();

  static nlohmann::ordered_json Collect();
  // Collect() as one line.
  static std::string Line();

  // value rounded to a multiple of 10^-digits, so the printed form is short and stable.
  static double Round(double value, int digits = 3);

 private:
  struct Section {
    std::string name;
    Provider provider;
    bool topLevel = false;
  };
  static std::vector<Section>& Sections();
};

}  // namespace app

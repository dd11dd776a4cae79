/*
 * Builds one JSON object from the frame count, the time and whatever the registered providers
 * return. Providers are called anew on each Collect, in the order their names were first
 * registered.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace app {

// A local static is built on first use, so sections can be registered even during static
// initialisation.
std::vector<StateDump::Section>& StateDump::Sections() {
  static std::vector<Section> sections;
  return sections;
}

void StateDump::Register(const std::string& name, Provider provider) {
  for (Section& s : Sections()) {
    if (s.name == name) {
      // The section keeps its place and its topLevel flag; only the provider changes.
      s.provider = std::move(provider);
      return;
    }
  }
  Sections().push_back({name, std::move(provider)});
}

void StateDump::RegisterTopLevel(const std::string& name, Provider provider) {
  Register(name, std::move(provider));
  for (Section& s : Sections()) {
    if (s.name == name) s.topLevel = true;
  }
}

void StateDump::Unregister(const std::string& name) {
  std::erase_if(Sections(), [&](const Section& s) { return s.name == name; });
}

bool StateDump::Has(const std::string& name) {
  return std::any_of(Sections().begin(), Sections().end(), [&](const Section& s) { return s.name == name; });
}

void StateDump::Clear() { Sections().clear(); }

nlohmann::ordered_json StateDump::Collect() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["frame"] = engine::Time::frameCount();
  out["time"] = Round(engine::Time::time());
  // A provider may register or drop sections while it runs: walk a copy.
  const std::vector<Section> sections = Sections();
  for (const Section& s : sections) {
    // These two names are reserved for the values set above.
    if (s.name == "frame" || s.name == "time") continue;
    if (s.topLevel) {
      if (!s.provider) continue;
      nlohmann::ordered_json fields = s.provider();
      if (!fields.is_object()) continue;
      for (auto& [key, value] : fields.items()) {
        // A later section overwrites an earlier field of the same name.
        if (key != "frame" && key != "time") out[key] = value;
      }
      continue;
    }
    // A section without a provider appears as null.
    out[s.name] = s.provider ? s.provider() : nullptr;
  }
  return out;
}

std::string StateDump::Line() { return Collect().dump(); }

// With 3 digits 1.23456 becomes 1.235; infinities and NaN pass through unchanged.
double StateDump::Round(double value, int digits) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, digits);
  const double r = std::round(value * scale) / scale;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

}  // namespace app

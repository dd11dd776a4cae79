/*
 * Changes values in the game's JSON data from command-line style settings and writes the results
 * to a folder. Add checks the form of a setting and stores it; Write loads each data file, applies
 * the stored settings to it in the order they were added, and saves it. All the files are written,
 * changed or not. Whether a key exists shows only in Write, where the data is at hand.
 */
#include "lab/DataOverrides.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fnmatch.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace lab {

namespace {

using Json = nlohmann::ordered_json;

// Keeps empty parts, so "a..b" gives "a", "" and "b", which lets Add refuse such a path. The
// result has at least one part, even for an empty text.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

const char* KindOf(const Json& j) {
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_boolean()) return "true or false";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "null";
}

// Applies one override below node; counts the values it changed.
bool Apply(Json& node, const std::vector<std::string>& path, std::size_t at, bool factor, const Json& value,
           int& changed, std::string& error) {
  // The whole path is used up, so node is the value to change. Earlier levels return true when a
  // key is missing and leave changed as it was; that lets a pattern pass over members without the
  // key, and Write reports a total of 0.
  if (at == path.size()) {
    if (factor) {
      if (!node.is_number()) {
        error = "is " + std::string(KindOf(node)) + ", not a number to multiply";
        return false;
      }
      const double scaled = node.get<double>() * value.get<double>();
      if (node.is_number_integer()) {
        // Whole numbers stay whole, rounded to the nearest with halves away from zero: 7 times 1.5
        // is 10.5 and becomes 11.
        node = static_cast<long long>(std::llround(scaled));
      } else {
        node = scaled;
      }
    } else {
      // Whole and fractional numbers are the same kind here, so 2.5 may replace 2, but a text may
      // not.
      if (std::string(KindOf(node)) != KindOf(value)) {
        error = "is " + std::string(KindOf(node)) + "; " + value.dump() + " is " + KindOf(value);
        return false;
      }
      // A whole number stays whole where the file has one.
      node = (node.is_number_integer() && value.is_number_float() && std::floor(value.get<double>()) == value.get<double>())
                 ? Json(static_cast<long long>(value.get<double>()))
                 : value;
    }
    ++changed;
    return true;
  }
  const std::string& key = path[at];
  if (node.is_object()) {
    if (key.find_first_of("*?[") != std::string::npos) {
      for (auto& [name, member] : node.items()) {
        if (fnmatch(key.c_str(), name.c_str(), 0) != 0) continue;
        if (!Apply(member, path, at + 1, factor, value, changed, error)) return false;
      }
      return true;
    }
    // Tested first because node[key] would add a missing key to the object.
    if (!node.contains(key)) return true;
    return Apply(node[key], path, at + 1, factor, value, changed, error);
  }
  if (node.is_array()) {
    if (key == "*") {
      for (Json& element : node) {
        if (!Apply(element, path, at + 1, factor, value, changed, error)) return false;
      }
      return true;
    }
    // Only digits index a list, counted from 0; any other key matches nothing.
    if (key.empty() || !std::all_of(key.begin(), key.end(), ::isdigit)) return true;
    const std::size_t i = std::stoul(key);
    if (i >= node.size()) return true;
    return Apply(node[i], path, at + 1, factor, value, changed, error);
  }
  return true;
}

}  // namespace

const std::vector<std::string>& DataOverrides::Files() {
  static const std::vector<std::string> files = {"generalData", "enemySpawnData", "enemiesData", "warriorsData",
                                                 "ChestsData"};
  return files;
}

bool DataOverrides::Add(const std::string& given, std::string& error) {
  // The first "=" divides the setting, so the value may contain more of them.
  const std::size_t eq = given.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--set " + given + ": expected FILE.KEY.PATH=VALUE or FILE.KEY.PATH*=FACTOR";
    return false;
  }
  Override o;
  o.given = given;
  std::string target = given.substr(0, eq);
  o.value = given.substr(eq + 1);
  // A star right before "=" means a factor and is removed. To multiply all members, two are
  // needed: "enemiesData.**=2" leaves the path "*" with factor 2.
  if (!target.empty() && target.back() == '*') {
    o.factor = true;
    target.pop_back();
  }
  std::vector<std::string> parts = Split(target, '.');
  const auto& files = Files();
  if (std::find(files.begin(), files.end(), parts[0]) == files.end()) {
    error = "--set " + given + ": '" + parts[0] + "' is not a data file (one of generalData, enemySpawnData, "
            "enemiesData, warriorsData, ChestsData)";
    return false;
  }
  if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) {
    error = "--set " + given + ": the key path has an empty part";
    return false;
  }
  if (o.factor) {
    // Checked here because Apply reads the factor as a number without testing it.
    const Json factor = Json::parse(o.value, nullptr, false);
    if (factor.is_discarded() || !factor.is_number()) {
      error = "--set " + given + ": the factor '" + o.value + "' is not a number";
      return false;
    }
  }
  o.file = parts[0];
  o.path.assign(parts.begin() + 1, parts.end());
  overrides_.push_back(std::move(o));
  return true;
}

bool DataOverrides::Write(const std::filesystem::path& folder, std::string& error) const {
  std::error_code ec;
  // The error code is not looked at; if the folder cannot be made, opening the file below fails
  // and is reported there.
  std::filesystem::create_directories(folder, ec);
  for (const std::string& file : Files()) {
    const auto text = engine::Resources::LoadText("JSON/" + file);
    if (!text) {
      error = "cannot read the data file JSON/" + file;
      return false;
    }
    Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded()) {
      error = "JSON/" + file + " is not valid JSON";
      return false;
    }
    // Order matters: setting a value to 10 and then multiplying by 2 gives 20, while the reverse
    // order gives 10.
    for (const Override& o : overrides_) {
      if (o.file != file) continue;
      Json value = Json::parse(o.value, nullptr, false);
      // A bare word is a text.
      if (value.is_discarded()) value = o.value;
      int changed = 0;
      std::string problem;
      if (!Apply(data, o.path, 0, o.factor, value, changed, problem)) {
        error = "--set " + o.given + ": a value " + problem;
        return false;
      }
      if (changed == 0) {
        error = "--set " + o.given + ": no such key in " + file;
        return false;
      }
    }
    std::ofstream out(folder / (file + ".json"));
    out << data.dump(2) << '\n';
    // Files written before a failure stay in the folder, so after false its content may be
    // incomplete.
    if (!out) {
      error = "cannot write " + (folder / (file + ".json")).string();
      return false;
    }
  }
  return true;
}

}  // namespace lab

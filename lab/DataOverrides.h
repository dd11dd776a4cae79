#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lab {

// What-ifs on the data without editing its files: each override names a data
// file, a key path in it and a new value ("generalData.Gameplay.StartFood=200"),
// or a factor for a number ("enemiesData.*.Stats.Difficulty_3.maxHealth*=0.9";
// a key with * ? or [...] matches members by name, as a shell does, so
// "enemiesData.enemy_world_2_*.Stats.Difficulty_1.attackDamage*=1.2" scales
// every ordinary enemy of world 2). Write() copies the five data files in use
// (Resources/JSON or --data-dir) with the overrides applied into a folder of
// its own, which then replaces the game's data as --data-dir does, so the game
// checks the result as it checks any data file.
class DataOverrides {
 public:
  static const std::vector<std::string>& Files();

  // False (error says why) when the override is not FILE.KEY[.KEY...]=VALUE or *=FACTOR.
  bool Add(const std::string& given, std::string& error);
  bool empty() const { return overrides_.empty(); }
  // Applies every override to the files as the game would read them and
  // writes them into folder; false with error naming the override that
  // matches no key or changes a value's kind.
  bool Write(const std::filesystem::path& folder, std::string& error) const;

 private:
  struct Override {
    std::string given, file;
    std::vector<std::string> path;
    bool factor = false;
    std::string value;
  };
  std::vector<Override> overrides_;
};

}  // namespace lab

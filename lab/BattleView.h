#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace lab {

// What a bot sees of a running battle, read from the game each step; it
// changes nothing.
struct BattleView {
  struct Slot {
    std::string id;  // empty: no card
    int count = 0;
    int tier = 0;  // WarriorTier
    bool canMerge = false;
    const engine::GameObject* mergeButton = nullptr;
    const engine::GameObject* sellButton = nullptr;
  };

  float seconds = 0;  // game seconds since the battle started
  int food = 0;
  int summonPrice = 0;
  bool summonRunning = false;  // a summon is shuffling: the button takes no tap
  std::vector<Slot> slots;
  std::vector<std::string> commonDeck;  // the Common warriors a summon draws from

  // A summon will find a slot for whichever Common warrior it draws.
  bool SummonHasRoom() const;
  bool CanAffordSummon() const { return food >= summonPrice; }

  // Fills a view from the running game.
  static BattleView Read(float battleSeconds);
};

}  // namespace lab

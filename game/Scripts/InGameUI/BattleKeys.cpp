/*
 * Turns key and pad presses into taps on the HUD's own controls, so no game action is called from
 * here. Start looks the three fixed buttons up once; Update polls the keys and hands the matching
 * control to Tap, whose result decides whether a second control is tried.
 */
#include "Scripts/InGameUI/BattleKeys.h"

#include <array>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

namespace InGameUI {

namespace {
using engine::Input;
using engine::Key;

// Both tables are indexed by deck slot, so their order matters: Digit3 and E sit at index 2 and
// both act on slots[2].
constexpr std::array<Key, 5> kMergeKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
constexpr std::array<Key, 5> kSellKeys{Key::Q, Key::W, Key::E, Key::R, Key::T};

// False when there is no current event system or the tap did not go through; Update relies on that
// to fall back to the alternative button.
bool Tap(engine::GameObject* control) {
  engine::EventSystem* events = engine::EventSystem::current();
  return events && events->TapIfReachable(control);
}
}  // namespace

void BattleKeys::Start() {
  auto find = [this](const char* name) -> engine::GameObject* {
    engine::Transform* found = transform().FindDeep(name);
    return found ? &found->gameObject() : nullptr;
  };
  _pauseButton = find("PauseButton");
  _resumeButton = find("ResumeButton");
  _speedButton = find("SpeedButton");
}

void BattleKeys::Update() {
  if (!hud) return;
  if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::PadX)) {
    // The automatic button stands in the summon button's place while automatic summoning runs.
    if (!Tap(hud->SummonButton)) Tap(hud->AutoSummonButton);
  }
  if (Input::GetKeyDown(Key::P) || Input::GetKeyDown(Key::PadStart)) {
    if (!Tap(_pauseButton)) Tap(_resumeButton);
  }
  if (Input::GetKeyDown(Key::X) || Input::GetKeyDown(Key::PadY)) Tap(_speedButton);
  GameManager::GameManagerController* gm = GameManager::GameManagerController::instance;
  // Without a manager only the slot keys are dropped; summon, pause and speed were handled above.
  if (!gm) return;
  const auto& slots = gm->warriorDeckSlotControllersList;
  for (size_t i = 0; i < slots.size() && i < kMergeKeys.size(); ++i) {
    if (!slots[i]) continue;
    if (Input::GetKeyDown(kMergeKeys[i])) Tap(slots[i]->mergeActiveButton);
    if (Input::GetKeyDown(kSellKeys[i])) Tap(slots[i]->SellButtonObject);
  }
}

}  // namespace InGameUI

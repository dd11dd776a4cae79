#pragma once

#include <climits>
#include <limits>

#include "engine/core/Component.h"

namespace Quillmoor {

// Reports the player's progress to the publisher: a mission is one world
// played until it is first completed, a mini-level is one battle in the
// furthest unlocked world. The battle flow and the world unlocking call it
// through `instance`. A report of the same kind that comes within
// LAST_EVENT_SENT_TIMER seconds of game time of the previous one is dropped,
// so a double tap or a repeated call reports once.
class QuillmoorController : public engine::Component {
 public:
  static constexpr float LAST_EVENT_SENT_TIMER = 2.0f;
  static inline QuillmoorController* instance = nullptr;

  const char* typeName() const override { return "QuillmoorController"; }

  void Awake() override;
  void OnDestroy() override;

  // The number of the next mission reported, kept between runs (from 1).
  static int CurrentMissionID();
  static void SetCurrentMissionID(int value);

  // Once per mission number in a run.
  void SendStartMissionEvent();
  // Raises the mission number when the report goes out.
  void SendMissionCompletedEvent();
  // Never dropped: nothing in the game sends it twice.
  void SendMissionFailedEvent();
  // counter: the battle counter of the world being played.
  void SendMiniLevelStart(int counter);
  void SendMiniLevelFail();
  void SendMiniLevelComplete();

 private:
  // True (and the time recorded) when the previous report of this kind is old enough.
  static bool PassesRepeatGuard(float& lastSent);

  float _lastMissionCompletedEventSent = std::numeric_limits<float>::lowest();
  float _lastMiniLevelCompletedSent = std::numeric_limits<float>::lowest();
  float _lastMissionStartEvent = std::numeric_limits<float>::lowest();
  float _lastMiniLevelStartEventSent = std::numeric_limits<float>::lowest();
  float _lastMiniLevelFailedEventSent = std::numeric_limits<float>::lowest();
  int _lastMissionStartIdSend = INT_MIN;
  // A second copy: it reports nothing and goes away with its object.
  bool _isDuplicate = false;
};

}  // namespace Quillmoor

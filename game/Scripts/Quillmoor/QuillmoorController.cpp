#include "Scripts/Quillmoor/QuillmoorController.h"

#include <limits>
#include <string>

#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"

namespace Quillmoor {

namespace {

constexpr const char* kCurrentMissionIdKey = "CurrentMissionID";

nlohmann::ordered_json MissionParameters(int mission) {
  return {{"missionName", "World_" + std::to_string(mission)}};
}

}  // namespace

void QuillmoorController::Awake() {
  // The game has one scene, so the bridge lives as long as it; the sink needs
  // no set-up beyond the folder the app gives it.
  if (instance && instance != this) {
    _isDuplicate = true;
    // Destroying the object now would free it while the scene is still adding
    // this component; the smallest delay takes it at the end of the frame.
    scene().Destroy(&gameObject(), std::numeric_limits<float>::min());
    return;
  }
  instance = this;
}

void QuillmoorController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int QuillmoorController::CurrentMissionID() {
  return engine::StoredSettings::instance().GetInt(kCurrentMissionIdKey, 1);
}

void QuillmoorController::SetCurrentMissionID(int value) {
  engine::StoredSettings::instance().SetInt(kCurrentMissionIdKey, value);
}

bool QuillmoorController::PassesRepeatGuard(float& lastSent) {
  // In float, as the fields keep the times.
  const auto now = static_cast<float>(engine::Time::time());
  if (now - lastSent < LAST_EVENT_SENT_TIMER) return false;
  lastSent = now;
  return true;
}

void QuillmoorController::SendStartMissionEvent() {
  if (_isDuplicate || !PassesRepeatGuard(_lastMissionStartEvent)) return;
  const int mission = CurrentMissionID();
  if (_lastMissionStartIdSend == mission) return;
  _lastMissionStartIdSend = mission;
  AnalyticsSink::MissionStarted(mission, MissionParameters(mission));
}

void QuillmoorController::SendMissionCompletedEvent() {
  if (_isDuplicate || !PassesRepeatGuard(_lastMissionCompletedEventSent)) return;
  const int mission = CurrentMissionID();
  AnalyticsSink::MissionCompleted(MissionParameters(mission));
  // An edited save's count stops at the top of the range instead of wrapping.
  SetCurrentMissionID(mission == std::numeric_limits<int>::max() ? mission : mission + 1);
}

void QuillmoorController::SendMissionFailedEvent() {
  if (_isDuplicate) return;
  AnalyticsSink::MissionFailed(MissionParameters(CurrentMissionID()));
}

void QuillmoorController::SendMiniLevelStart(int counter) {
  if (_isDuplicate || !PassesRepeatGuard(_lastMiniLevelStartEventSent)) return;
  AnalyticsSink::MiniLevelStarted(counter, {{"miniMissionName", counter}});
}

void QuillmoorController::SendMiniLevelFail() {
  if (_isDuplicate || !PassesRepeatGuard(_lastMiniLevelFailedEventSent)) return;
  AnalyticsSink::MiniLevelFailed();
}

void QuillmoorController::SendMiniLevelComplete() {
  if (_isDuplicate || !PassesRepeatGuard(_lastMiniLevelCompletedSent)) return;
  AnalyticsSink::MiniLevelCompleted();
}

}  // namespace Quillmoor

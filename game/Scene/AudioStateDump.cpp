/*
 * Builds the audio and notification parts of a JSON state from the AudioManager and the
 * notification service. Without a manager or service the keys stay and hold null, 0 or an empty
 * array, so a reader finds the same keys each time. The ordered JSON type keeps them in the order
 * they are assigned.
 */
#include "Scene/AudioStateDump.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Notifications/NotificationsManager.h"

namespace Scene {

namespace {
using Json = nlohmann::ordered_json;

Json NameOrNull(const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); }
}  // namespace

Json AudioStateDump::Audio() {
  using Audio::AudioManager;
  const AudioManager* manager = AudioManager::instance();
  Json audio;
  audio["soundEffects"] = AudioManager::SoundEffects();
  audio["music"] = AudioManager::Music();
  audio["vibrations"] = AudioManager::Vibrations();
  audio["musicClip"] = manager ? NameOrNull(manager->musicClip()) : Json(nullptr);
  audio["queuedClips"] = manager ? manager->currentQueuedClips() : 0;
  audio["lastEffect"] = manager ? NameOrNull(manager->lastEffect()) : Json(nullptr);
  return audio;
}

Json AudioStateDump::Notifications() {
  using Notifications::NotificationsManager;
  const Notifications::INotifications* service = NotificationsManager::notifications();
  Json out;
  out["authorized"] = service ? Json(service->HasAuthorizedNotifications()) : Json(nullptr);
  out["backend"] = service ? Json(service->backendName()) : Json(nullptr);
  // Made an array explicitly: a default Json is null, so an empty schedule would otherwise come
  // out as null instead of [].
  Json scheduled = Json::array();
  if (service) {
    for (const auto& n : service->scheduled()) scheduled.push_back({{"title", n.title}, {"dueUnix", n.fireUnixTime}});
  }
  out["scheduled"] = std::move(scheduled);
  return out;
}

void AudioStateDump::AddTo(Json& state) {
  state["audio"] = Audio();
  state["notifications"] = Notifications();
}

}  // namespace Scene

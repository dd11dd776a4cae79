/*
 * Keeps silent voices as timing records only: pausing, position and completion are worked out from
 * the unscaled clock when asked, so nothing has to be advanced each frame.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId SilentAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
  if (!clip) return 0;
  VoiceTiming timing;
  timing.length = clip->length();
  timing.loop = loop;
  timing.startedAt = Time::unscaledTime();
  // Counting up before use makes the first id 1, which leaves 0 to mean that no voice was started.
  const VoiceId id = ++nextId_;
  voices_.emplace(id, timing);
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (paused) {
    it->second.Pause(Time::unscaledTime());
  } else {
    it->second.Resume(Time::unscaledTime());
  }
}

double SilentAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.Position(Time::unscaledTime());
}

// Reports an end once, since the voice is erased with it and a second poll returns false.
bool SilentAudioBackend::PollFinished(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.Done(Time::unscaledTime())) return false;
  voices_.erase(it);
  return true;
}

}  // namespace engine

#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTiming.h"

namespace engine {

// Plays nothing but keeps time: a voice lasts its clip's length on the
// unscaled clock and then reports itself finished; a loop never does.
class SilentAudioBackend : public AudioBackend {
 public:
  std::string name() const override { return "silent"; }
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override {}
  double Position(VoiceId voice) const override;
  bool PollFinished(VoiceId voice) override;
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

 private:
  std::unordered_map<VoiceId, VoiceTiming> voices_;
  VoiceId nextId_ = 0;
};

}  // namespace engine

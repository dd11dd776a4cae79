#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Names one playing sound inside a backend; 0 names none.
using VoiceId = std::uint64_t;

// What sounds the clips: the SDL_mixer device or the silent stand-in. Only the
// audio system and its sources talk to it, always on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;

  // Called once by AudioClip::Load for a clip found on disk. A backend that
  // plays samples decodes them here; false (and why in error) when it cannot.
  virtual bool Decode(AudioClip& clip, std::string& error) { return true; }

  // Starts the clip at gain (0..1, everything multiplied in); 0 when no voice is free.
  virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) = 0;
  // Ends a voice without it counting as finished.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Seconds into the clip.
  virtual double Position(VoiceId voice) const = 0;
  // True once, when a one-shot voice has played to its end; the voice is gone after.
  // Polled once a frame on the main thread.
  virtual bool PollFinished(VoiceId voice) = 0;
  virtual int voiceCount() const = 0;
  // Once a frame, after the frame's sources have started and stopped what they will.
  virtual void Update() {}
};

}  // namespace engine

#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTiming.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays clips on SDL_mixer channels, one channel per voice, and a streamed
// clip (music) as SDL_mixer's music, read from its file as it plays. SDL_mixer
// reports a channel's or the music's end from its audio thread; that callback
// only bumps a counter, which the main thread compares when it polls a voice,
// so no game code ever runs on the audio thread.
// A stopped piece of music goes on until the frame's Update, unless another
// starts first and takes its place at once: stopping one piece and starting
// the next in a frame leaves no silent gap between them.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 64;

  // Opens the sound card, or SDL's dummy driver when there is none; null
  // (and both failures in error) when neither opens. The line saying which
  // device opened goes to the log, or into notice when one is given (the
  // device may be opened beside the game, where nothing is logged).
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error, std::string* notice = nullptr);
  ~MixerAudioBackend() override;

  std::string name() const override;
  bool Decode(AudioClip& clip, std::string& error) override;
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  double Position(VoiceId voice) const override;
  bool PollFinished(VoiceId voice) override;
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  void Update() override;

  // A sound file decoded into the open device's format, in a buffer of just
  // the samples' size; null (and why in error) when it cannot be read.
  static Mix_Chunk* LoadSamples(const std::string& file, std::string& error);

 private:
  MixerAudioBackend();
  static void OnChannelDone(int channel);  // runs on the audio thread
  static void OnMusicDone();               // runs on the audio thread
  VoiceId StartStreamed(const std::shared_ptr<AudioClip>& clip, bool loop, float gain);
  // Frees the music that no longer plays (after another took its place, or halted).
  void FreeRetired();
  Mix_Chunk* ChunkFor(AudioClip& clip, std::string& error);
  int FreeChannel() const;

  // The channel of the streamed voice.
  static constexpr int kMusic = -1;
  struct Voice {
    int channel;  // kMusic for the streamed one
    std::uint32_t doneMark;  // the channel's end counter when the voice started
    VoiceTiming timing;
    std::shared_ptr<AudioClip> clip;  // keeps the samples alive while they play
  };
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;
  VoiceId musicVoice_ = 0;
  Mix_Music* music_ = nullptr;           // the streamed voice's
  std::vector<Mix_Music*> retired_;       // stopped, maybe still sounding until Update
  bool haltDue_ = false;
  VoiceId nextId_ = 0;
  std::uint32_t device_;  // which opening of the device this is
  std::string driver_;
  static std::array<std::atomic<std::uint32_t>, kChannels> channelEnds_;
  static std::atomic<std::uint32_t> musicEnds_;
};

}  // namespace engine

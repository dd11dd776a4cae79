#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class AudioClip;

// A component that plays clips on one channel. Play() sounds its own clip
// (restarting it); PlayOneShot() layers further clips over it. A source sounds
// only while it is active and enabled and its channel is on; disabling the
// component, its object or its channel stops it, and a looping clip starts
// again from the beginning once all three are back on.
// Music sources loop by default, and starting music on one stops the others.
class AudioSource : public Component {
 public:
  explicit AudioSource(AudioChannel channel = AudioChannel::Effects);
  ~AudioSource() override;
  const char* typeName() const override { return "AudioSource"; }

  AudioChannel channel() const { return channel_; }
  // Used by the next Play().
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays the clip whenever the source becomes enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // 0..1; applies at once to what is sounding.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Silences the source while its sounds go on playing.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts clip() from the beginning, ending the one Play() started before.
  // Starting a sound on a paused source resumes the paused ones too.
  void Play();
  // Plays clip once at volume × volumeScale over whatever sounds already.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Ends everything the source plays; raises no onFinished.
  void Stop();
  void Pause();
  void UnPause();

  // Something sounds (paused sounds do not count).
  bool isPlaying() const;
  bool isPaused() const { return paused_ && !voices_.empty(); }
  // Seconds into the clip Play() started (0 when none).
  double time() const;
  // Sounds under way, one-shots included.
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Raised on the main thread, in the frame after a non-looping clip has
  // played to its end (not when stopped); the clip is passed.
  Event<const AudioClip&> onFinished;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    VoiceId id;
    std::shared_ptr<AudioClip> clip;
    float scale;
    bool main;  // started by Play()
    bool loop;
  };
  bool CanSound() const;
  float GainOf(const Voice& voice) const;
  void ApplyGain();
  void StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float scale, bool main);
  // rememberLoop: a looping Play() restarts when the source can sound again.
  void StopVoices(bool rememberLoop);
  void ChannelSwitched(bool enabled);

  AudioChannel channel_;
  std::shared_ptr<AudioClip> clip_;
  bool loop_;
  bool playOnAwake_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool paused_ = false;
  bool resumeLoop_ = false;
  std::vector<Voice> voices_;
};

}  // namespace engine

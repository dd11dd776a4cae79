/*
 * Turns play, pause, stop and volume requests into voices on the current audio backend and keeps a
 * list of those voices. Play and PlayOneShot both start theirs through StartVoice, and Update
 * drops the voices the backend reports finished, then raises onFinished. When a channel or
 * component goes off, StopVoices empties the list but can leave resumeLoop_ set, which
 * ChannelSwitched and OnEnable read to start the loop again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSource::AudioSource(AudioChannel channel) : channel_(channel), loop_(channel == AudioChannel::Music) {
  AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
  StopVoices(false);
  AudioSystem::Unregister(this);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

bool AudioSource::CanSound() const { return isActiveAndEnabled() && AudioSystem::channelEnabled(channel_); }

// Factors multiply: volume 0.5, scale 0.8, master 1 and channel 0.5 give 0.2.
float AudioSource::GainOf(const Voice& voice) const {
  return mute_ ? 0.0f
               : volume_ * voice.scale * AudioSystem::masterVolume() * AudioSystem::channelVolume(channel_);
}

void AudioSource::ApplyGain() {
  for (const Voice& v : voices_) AudioSystem::backend().SetGain(v.id, GainOf(v));
}

void AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float scale, bool main) {
  if (channel_ == AudioChannel::Music) {
    // Passing false also clears the other source's resumeLoop_, so the replaced music does not
    // return when the channel is switched back on.
    for (AudioSource* other : AudioSystem::sources()) {
      if (other != this && other->channel_ == AudioChannel::Music) other->StopVoices(false);
    }
  }
  // paused_ covers the whole source, so it is lifted before a sounding voice joins the list.
  UnPause();
  Voice voice{0, std::move(clip), scale, main, loop};
  voice.id = AudioSystem::backend().Start(voice.clip, loop, GainOf(voice));
  // Id 0 means the backend started nothing, so no voice is kept.
  if (voice.id != 0) voices_.push_back(std::move(voice));
}

void AudioSource::Play() {
  if (!clip_) {
    Debug::LogWarning("AudioSource on " + gameObject().name() + " has no clip to play");
    return;
  }
  // Only the main voice is replaced; one-shots play on. There is at most one, hence the break.
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (it->main) {
      AudioSystem::backend().Stop(it->id);
      voices_.erase(it);
      break;
    }
  }
  if (!CanSound()) {
    // A loop asked for while silenced is remembered for later; a single play is dropped.
    resumeLoop_ = loop_;
    return;
  }
  resumeLoop_ = false;
  StartVoice(clip_, loop_, 1, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !CanSound()) return;
  StartVoice(std::move(clip), false, std::max(0.0f, volumeScale), false);
}

void AudioSource::Stop() {
  StopVoices(false);
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  for (const Voice& v : voices_) AudioSystem::backend().SetPaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  for (const Voice& v : voices_) AudioSystem::backend().SetPaused(v.id, false);
}

bool AudioSource::isPlaying() const { return !voices_.empty() && !paused_; }

double AudioSource::time() const {
  for (const Voice& v : voices_) {
    if (v.main) return AudioSystem::backend().Position(v.id);
  }
  return 0;
}

void AudioSource::StopVoices(bool rememberLoop) {
  bool loopStopped = false;
  for (const Voice& v : voices_) {
    if (v.main && v.loop) loopStopped = true;
    AudioSystem::backend().Stop(v.id);
  }
  voices_.clear();
  // Keeping an earlier resumeLoop_ matters when two stops follow each other: channel off sets it,
  // then OnDisable finds no voices, yet the loop must still be remembered.
  resumeLoop_ = rememberLoop && (loopStopped || resumeLoop_);
}

void AudioSource::ChannelSwitched(bool enabled) {
  if (!enabled) {
    StopVoices(true);
  } else if (resumeLoop_ && isActiveAndEnabled()) {
    Play();
  }
}

void AudioSource::OnEnable() {
  if (clip_ && (playOnAwake_ || resumeLoop_)) Play();
}

void AudioSource::OnDisable() { StopVoices(true); }

void AudioSource::OnDestroy() { StopVoices(false); }

void AudioSource::Update() {
  std::vector<std::shared_ptr<AudioClip>> finished;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (AudioSystem::backend().PollFinished(it->id)) {
      // Holding the clip here keeps it alive for its handler after the voice is erased.
      finished.push_back(std::move(it->clip));
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // Raised after the list is settled: a handler may play or stop this source.
  for (const auto& clip : finished) onFinished.Invoke(*clip);
}

}  // namespace engine

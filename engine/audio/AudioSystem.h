#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;

// The two channels a source plays on. Music is one looping piece at a time;
// effects overlap freely.
enum class AudioChannel { Effects, Music };

// The device and the switches every source obeys. Until Init the silent
// backend runs, so tests and the headless game need no set-up.
//
// Backends: SDL_mixer on the sound card; when there is none, SDL_mixer on
// SDL's dummy driver (clips advance in real time, nothing is heard); when even
// that fails, the silent backend, which keeps each clip's length so that
// completion and caps on overlapping sounds behave as with a device. Both run
// on the unscaled clock: a sound plays out while the game is paused or slowed.
class AudioSystem {
 public:
  // Opens the device (silent: the silent backend only). Stops whatever plays.
  // True when a mixer device is open.
  static bool Init(bool silent);
  // Takes a device opened elsewhere (AudioDeviceOpener) in the silent
  // backend's place: what loops there (the music) starts again on it from
  // the beginning; one-shots under way are dropped.
  static void Adopt(std::unique_ptr<AudioBackend> backend);
  // Stops every voice, closes the device and goes back to the silent backend.
  static void Shutdown();
  // "silent", or "sdl_mixer/<SDL audio driver>".
  static std::string backendName();
  static AudioBackend& backend();
  // Once a frame, after the scene's step: settles what the frame's sources
  // started and stopped (music stopped and not followed by other music
  // falls silent here, so a change of piece leaves no gap between them).
  static void Update();

  // A disabled channel is silent: its sources stop, one-shots are dropped, and
  // a looping source picks its clip up again from the start once re-enabled.
  static void SetMusicEnabled(bool enabled);
  static bool musicEnabled();
  static void SetEffectsEnabled(bool enabled);
  static bool effectsEnabled();
  static bool channelEnabled(AudioChannel channel);
  // 0..1, multiplies every source's volume.
  static void SetMasterVolume(float volume);
  static float masterVolume();
  // 0..1, multiplies the volume of every source on the channel (the player's
  // music and effects volumes; the channel switches stay the mutes).
  static void SetChannelVolume(AudioChannel channel, float volume);
  static float channelVolume(AudioChannel channel);

 private:
  friend class AudioSource;
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static const std::vector<AudioSource*>& sources();
  static void SwitchChannel(AudioChannel channel, bool enabled);
};

}  // namespace engine

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class MixerAudioBackend;

// Opens the sound device beside the game, so that the window's first frame
// does not wait for the sound library, its codecs and the sound server (tens
// of milliseconds on a desktop). The main thread polls it once a frame and
// hands the device to AudioSystem once it is open; until then the silent
// backend plays. Where the platform runs no threads beside the game's, Start
// opens the device there and then.
class AudioDeviceOpener {
 public:
  AudioDeviceOpener();
  // Waits for an opening under way; a device never handed over closes.
  ~AudioDeviceOpener();
  AudioDeviceOpener(const AudioDeviceOpener&) = delete;
  AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

  void Start();
  // On the main thread: once the opening has ended, gives the device to
  // AudioSystem (or warns that the game plays silently). True on the call
  // that did so, false before and after.
  bool Poll();
  bool handedOver() const { return handedOver_; }

 private:
  void Open();  // on the opening thread
  // The log line saying which device opened, or why none did.
  void Report() const;
  std::thread thread_;
  std::atomic<bool> ended_{false};
  std::unique_ptr<MixerAudioBackend> opened_;
  std::string error_;
  std::string notice_;
  bool started_ = false;
  bool handedOver_ = false;
};

}  // namespace engine

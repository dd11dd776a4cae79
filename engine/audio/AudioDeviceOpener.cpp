/*
 * Runs one opening of the mixer device, on its own thread or inside Start, and leaves the result
 * in members the main thread reads only once ended_ is set or the thread is joined.
 */
#include "engine/audio/AudioDeviceOpener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlatformThreads.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener() = default;

AudioDeviceOpener::~AudioDeviceOpener() {
  if (thread_.joinable()) thread_.join();
  // A run that ends before the device was handed over still says which device it had.
  if (started_ && !handedOver_) Report();
}

void AudioDeviceOpener::Report() const {
  if (opened_) {
    Debug::Log(notice_);
  } else {
    Debug::LogWarning("No audio device (" + error_ + "); sound stays silent");
  }
}

void AudioDeviceOpener::Open() {
  opened_ = MixerAudioBackend::Open(error_, &notice_);
  // Stored last: this release pairs with the acquire in Poll, so opened_, error_ and notice_ are
  // complete once Poll sees true.
  ended_.store(true, std::memory_order_release);
}

void AudioDeviceOpener::Start() {
  if (started_) return;
  started_ = true;
  if (!PlatformThreads::Available()) {
    Open();
    return;
  }
  thread_ = std::thread([this] { Open(); });
}

bool AudioDeviceOpener::Poll() {
  if (!started_ || handedOver_ || !ended_.load(std::memory_order_acquire)) return false;
  if (thread_.joinable()) thread_.join();
  handedOver_ = true;
  // Must precede the move, which empties opened_ and would make Report warn of a missing device.
  Report();
  if (opened_) AudioSystem::Adopt(std::move(opened_));
  return true;
}

}  // namespace engine

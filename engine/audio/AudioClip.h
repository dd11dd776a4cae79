#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound by resource path ("Audio/Sfx/button_click" → Resources/Audio/Sfx/
// button_click.wav, else .ogg, also searched in the generated folder). Loaded
// clips are cached by path, so every caller shares one copy; the length is
// known whichever backend runs.
class AudioClip {
 public:
  // The cached clip, or a fresh load; null when no file exists (the caller
  // reports that in its own words) or when the file is unreadable (a warning
  // names the file and the fault).
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // The same for a long piece (music): the mixer reads it from its file as
  // it plays instead of holding all its samples decoded. One streamed clip
  // sounds at a time; starting another takes its place. A clip already
  // loaded the other way is given as it is.
  static std::shared_ptr<AudioClip> LoadStreamed(std::string_view resourcePath);
  // Forgets the cached clips; clips still held elsewhere stay usable.
  static void ClearCache();
  static std::size_t cacheSize();

  AudioClip(std::string resourcePath, std::filesystem::path file);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The last part of the resource path ("button_click").
  const std::string& name() const { return name_; }
  const std::string& resourcePath() const { return resourcePath_; }
  const std::filesystem::path& file() const { return file_; }
  double length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  bool streamed() const { return streamed_; }
  // The bytes of decoded samples it holds (none when streamed or silent).
  std::size_t decodedBytes() const;

 private:
  friend class MixerAudioBackend;
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath, bool streamed);
  std::string resourcePath_;
  std::string name_;
  std::filesystem::path file_;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  bool streamed_ = false;
  // Samples decoded for the open mixer device, and which opening of the device they fit.
  Mix_Chunk* chunk_ = nullptr;
  std::uint32_t chunkDevice_ = 0;
};

}  // namespace engine

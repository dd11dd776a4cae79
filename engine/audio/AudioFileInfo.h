#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a sound file's headers say about it, read without decoding the
// samples: the silent backend needs the length of every clip, and loading a
// clip checks the file before the mixer decodes it.
struct AudioFileInfo {
  int sampleRate = 0;
  int channels = 0;
  double lengthSeconds = 0;

  // RIFF/WAVE (PCM, float or extensible) by its "fmt " and "data" chunks;
  // Ogg Vorbis or Opus by the identification header and the last page's
  // granule position. Nothing, and the reason in error, for anything else.
  static std::optional<AudioFileInfo> Read(const std::filesystem::path& file, std::string& error);
  // bytes: the file's first bytes, all of them unless fileSize (the whole
  // file's size) says there are more; the samples need not be among them.
  static std::optional<AudioFileInfo> ReadWav(const std::string& bytes, std::string& error,
                                              std::uint64_t fileSize = 0);
  static std::optional<AudioFileInfo> ReadOgg(const std::string& bytes, std::string& error);
};

}  // namespace engine

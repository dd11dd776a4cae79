#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Resources.h"

namespace audiotest {

inline void PutLe(std::string& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct WavLayout {
  int rate = 8000;
  int channels = 1;
  int bits = 8;
  std::uint32_t frames = 8000;
  int format = 1;  // 1 PCM, 3 float
  bool oddChunkFirst = false;  // an odd-sized chunk (padded) before "data"
  bool openEndedSize = false;  // data size left at 0xFFFFFFFF, as streaming writers do
  std::uint32_t junkBytes = 0;  // a "junk" chunk of this size before "data" (0: none)
  int constant = -1;  // 16-bit: every sample this value instead of the saw (-1: the saw)
};

// A WAV file's bytes: a quiet saw so the mixer has real samples to decode.
inline std::string MakeWav(const WavLayout& w) {
  const int blockAlign = w.channels * w.bits / 8;
  std::string data;
  for (std::uint32_t f = 0; f < w.frames; ++f) {
    for (int c = 0; c < w.channels; ++c) {
      const double v = ((f % 64) / 32.0 - 1.0) * 0.1;
      if (w.bits == 8) PutLe(data, static_cast<std::uint8_t>(128 + v * 127), 1);
      if (w.bits == 16) {
        const auto sample = static_cast<std::int16_t>(w.constant >= 0 ? w.constant : v * 32767);
        PutLe(data, static_cast<std::uint16_t>(sample), 2);
      }
      if (w.bits == 32) {
        float fv = static_cast<float>(v);
        std::uint32_t u;
        std::memcpy(&u, &fv, 4);
        PutLe(data, u, 4);
      }
    }
  }
  std::string b = "RIFF";
  PutLe(b, 0, 4);
  b += "WAVEfmt ";
  PutLe(b, 16, 4);
  PutLe(b, w.format, 2);
  PutLe(b, w.channels, 2);
  PutLe(b, w.rate, 4);
  PutLe(b, w.rate * blockAlign, 4);
  PutLe(b, blockAlign, 2);
  PutLe(b, w.bits, 2);
  if (w.oddChunkFirst) {
    b += "LIST";
    PutLe(b, 3, 4);
    b += "abc";
    b.push_back('\0');
  }
  if (w.junkBytes > 0) {
    b += "junk";
    PutLe(b, w.junkBytes, 4);
    b.append(w.junkBytes + (w.junkBytes & 1), '\0');
  }
  b += "data";
  PutLe(b, w.openEndedSize ? 0xFFFFFFFFu : data.size(), 4);
  b += data;
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
  return b;
}

// An Ogg page (the checksum is left at zero: only the headers are read).
inline std::string OggPage(std::uint32_t serial, std::uint64_t granule, const std::string& packet) {
  std::string b = "OggS";
  b.push_back('\0');
  b.push_back('\0');
  PutLe(b, granule, 8);
  PutLe(b, serial, 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  b.push_back(static_cast<char>(1));
  b.push_back(static_cast<char>(packet.size()));
  return b + packet;
}

// The headers of an Ogg Vorbis stream of a given sample count; no audio in it.
inline std::string MakeOggVorbis(int rate, int channels, std::uint64_t samples) {
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  PutLe(id, rate, 4);
  PutLe(id, 0, 12);
  return OggPage(7, 0, id) + OggPage(7, samples / 2, "half") + OggPage(7, samples, "end");
}

// A Resources root of its own for each test, removed afterwards.
class TempResources {
 public:
  TempResources() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("mergekeep_audio_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previous_ = engine::Resources::root();
    engine::Resources::SetRoot(dir_);
  }
  ~TempResources() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes bytes to root/relative, making the folders.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
    const auto file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace audiotest

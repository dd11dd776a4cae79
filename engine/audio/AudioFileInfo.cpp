/*
 * Works out the length, sample rate and channel count of a WAV or Ogg file from its headers,
 * without decoding samples. Read loads the first 64 KiB and, if a RIFF file is longer than that,
 * tries ReadWav on this head alone. A longer file that the head does not settle is loaded whole,
 * and its first four bytes then pick the parser. Failures return nullopt with the reason in error,
 * worded to follow the file's name.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Does no bounds check, so callers make sure the bytes exist. The casts stop a signed char from
// spreading its sign bit: bytes 0x44 0xAC give 0xAC44, or 44100.
std::uint32_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t Le32(const std::string& b, size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}
std::uint64_t Le64(const std::string& b, size_t at) {
  return static_cast<std::uint64_t>(Le32(b, at)) | (static_cast<std::uint64_t>(Le32(b, at + 4)) << 32);
}
// False when the tag would run past the end, so it can be asked at any offset.
bool Has(const std::string& b, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= b.size() && b.compare(at, n, tag) == 0;
}

constexpr std::uint32_t kWavePcm = 1;
constexpr std::uint32_t kWaveFloat = 3;
constexpr std::uint32_t kWaveExtensible = 0xFFFE;
constexpr size_t kOggPageHeader = 27;
constexpr size_t kWavHeadBytes = 64 * 1024;
}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  // A WAV file's chunk headers come first: its samples need not be read
  // (a music loop is megabytes), unless a long chunk keeps "data" further in.
  std::string bytes(kWavHeadBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::error_code sizeError;
  const std::uintmax_t fileSize = std::filesystem::file_size(file, sizeError);
  // A file shorter than the buffer ends the read early and sets the stream's fail state; one of
  // exactly 64 KiB does not, so the size comparison catches it.
  const bool whole = !in || sizeError || fileSize <= bytes.size();
  if (Has(bytes, 0, "RIFF") && !whole) {
    std::string headError;
    // A failure here is not final: headError is dropped and the whole file is parsed below.
    if (auto info = ReadWav(bytes, headError, fileSize)) return info;
  }
  if (!whole) {
    in.clear();
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
  }
  if (Has(bytes, 0, "RIFF")) return ReadWav(bytes, error);
  if (Has(bytes, 0, "OggS")) return ReadOgg(bytes, error);
  error = "is neither a RIFF/WAVE nor an Ogg file";
  return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadWav(const std::string& b, std::string& error,
                                                    std::uint64_t fileSize) {
  // b may be only the head of the file, so the data chunk is measured against the full size. With
  // 65536 bytes read of a 1000044-byte file and samples from offset 44, 1000000 bytes are
  // available.
  const std::uint64_t total = fileSize > b.size() ? fileSize : b.size();
  if (b.size() < 12 || !Has(b, 0, "RIFF") || !Has(b, 8, "WAVE")) {
    error = "has no RIFF/WAVE header";
    return std::nullopt;
  }
  bool haveFormat = false;
  std::uint32_t format = 0, channels = 0, rate = 0, blockAlign = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (Has(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) {
        error = "has a truncated \"fmt \" chunk";
        return std::nullopt;
      }
      format = Le16(b, body);
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      blockAlign = Le16(b, body + 12);
      haveFormat = true;
    } else if (Has(b, at, "data")) {
      if (!haveFormat) {
        error = "has its \"data\" chunk before the \"fmt \" chunk";
        return std::nullopt;
      }
      if (format != kWavePcm && format != kWaveFloat && format != kWaveExtensible) {
        error = "uses WAV encoding " + std::to_string(format) + " (only PCM and float are read)";
        return std::nullopt;
      }
      if (channels == 0 || rate == 0 || blockAlign == 0) {
        error = "has a \"fmt \" chunk with zero channels, sample rate or block size";
        return std::nullopt;
      }
      // Writers that stream leave the size open (0 or 0xFFFFFFFF): the data runs to the end.
      std::uint64_t bytes = size;
      const std::uint64_t available = total - body;
      if (bytes == 0 || bytes > available) bytes = available;
      AudioFileInfo info;
      info.sampleRate = static_cast<int>(rate);
      info.channels = static_cast<int>(channels);
      // The integer division drops an incomplete last frame: 176403 bytes in blocks of 4 make
      // 44100 frames, one second at 44100 Hz.
      info.lengthSeconds = static_cast<double>(bytes / blockAlign) / rate;
      return info;
    }
    // A chunk of size 5 takes 6 bytes after its 8-byte header; without the odd byte every later
    // tag would be missed.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (total > b.size()) {
    error = "has its \"data\" chunk beyond the bytes read";
    return std::nullopt;
  }
  error = haveFormat ? "has no \"data\" chunk" : "has no \"fmt \" chunk";
  return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadOgg(const std::string& b, std::string& error) {
  if (b.size() < kOggPageHeader || !Has(b, 0, "OggS")) {
    error = "has no Ogg page header";
    return std::nullopt;
  }
  const size_t segments = static_cast<std::uint8_t>(b[26]);
  // The segment table, one byte per segment, lies between the fixed page header and the first
  // packet.
  const size_t packet = kOggPageHeader + segments;
  const std::uint32_t serial = Le32(b, 14);
  AudioFileInfo info;
  int granuleRate = 0;
  std::uint64_t preSkip = 0;
  if (Has(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
    info.channels = static_cast<std::uint8_t>(b[packet + 11]);
    info.sampleRate = static_cast<int>(Le32(b, packet + 12));
    granuleRate = info.sampleRate;
  } else if (Has(b, packet, "OpusHead") && packet + 16 <= b.size()) {
    info.channels = static_cast<std::uint8_t>(b[packet + 9]);
    preSkip = Le16(b, packet + 10);
    info.sampleRate = static_cast<int>(Le32(b, packet + 12));
    granuleRate = 48000;  // Opus counts granules at 48 kHz whatever the input rate was
  } else {
    error = "is an Ogg file with neither a Vorbis nor an Opus stream";
    return std::nullopt;
  }
  if (info.channels == 0 || granuleRate == 0) {
    error = "has an Ogg stream header with zero channels or sample rate";
    return std::nullopt;
  }
  // The last page of the stream carries the total sample count.
  for (size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
    // The scan runs backwards from the last offset where a full page header fits, so the reads at
    // 6 and 14 stay in bounds. The serial check passes over pages of other streams in the same
    // file.
    if (!Has(b, at, "OggS") || Le32(b, at + 14) != serial) continue;
    const std::uint64_t granule = Le64(b, at + 6);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    // Opus counts its pre-skip samples in the position: 48312 with a pre-skip of 312 gives one
    // second. A position below the pre-skip gives 0 instead of wrapping around.
    info.lengthSeconds = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / granuleRate;
    return info;
  }
  error = "has no Ogg page with a sample position";
  return std::nullopt;
}

}  // namespace engine

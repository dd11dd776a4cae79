#include "Scripts/Utilities/StoredSettingsForms.h"

#include <exception>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

namespace Utilities {

namespace {

constexpr unsigned char kStringArrayTag = 3;
constexpr std::size_t kMaxElementUnits = 255;
// The shortest header that can stand before the separator: four Base64 characters.
constexpr std::size_t kMinHeaderLength = 4;
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }

std::string LowName(const std::string& name) { return name + "_lowBits"; }
std::string HighName(const std::string& name) { return name + "_highBits"; }

std::int32_t LowHalf(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
std::int32_t HighHalf(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
}

// One step through UTF-8 text: how many bytes the character at pos takes and
// how many UTF-16 code units it counts for. A byte that does not start a
// well-formed sequence counts as one character of one unit (as a replacement
// character would), so every text has a length and a cut never loses a byte.
struct Utf8Step {
  std::size_t bytes;
  std::size_t units;
};

Utf8Step StepAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t bytes = 1;
  if (lead >= 0xF0 && lead <= 0xF7) {
    bytes = 4;
  } else if (lead >= 0xE0) {
    bytes = lead <= 0xEF ? 3 : 1;
  } else if (lead >= 0xC0) {
    bytes = 2;
  }
  if (bytes > 1) {
    if (pos + bytes > text.size()) return {1, 1};
    for (std::size_t i = 1; i < bytes; ++i) {
      if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return {1, 1};
    }
  }
  // Characters above U+FFFF are a surrogate pair in UTF-16.
  return {bytes, bytes == 4 ? 2u : 1u};
}

// False for bytes that start no character: such an element could merge with
// the next one in the joined text and no longer read back as it was written.
bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Step step = StepAt(text, pos);
    if (step.bytes == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
    pos += step.bytes;
  }
  return true;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Step step = StepAt(text, pos);
    pos += step.bytes;
    units += step.units;
  }
  return units;
}

// The bytes of text from pos that make up `units` UTF-16 code units; false
// when the text ends first or the cut would split a character.
bool CutUtf16(std::string_view text, std::size_t& pos, std::size_t units, std::string& out) {
  const std::size_t begin = pos;
  std::size_t taken = 0;
  while (taken < units) {
    if (pos >= text.size()) return false;
    const Utf8Step step = StepAt(text, pos);
    taken += step.units;
    pos += step.bytes;
  }
  if (taken != units) return false;
  out.assign(text.substr(begin, pos - begin));
  return true;
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t chunk = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u) |
                                (left > 2 ? static_cast<std::uint32_t>(bytes[i + 2]) : 0u);
    out += kBase64Alphabet[(chunk >> 18) & 0x3F];
    out += kBase64Alphabet[(chunk >> 12) & 0x3F];
    out += left > 1 ? kBase64Alphabet[(chunk >> 6) & 0x3F] : '=';
    out += left > 2 ? kBase64Alphabet[chunk & 0x3F] : '=';
  }
  return out;
}

int Base64Value(char c) {
  const std::size_t at = kBase64Alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Strict standard Base64: groups of four, "=" only as the last one or two characters.
bool DecodeBase64(std::string_view text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    std::uint32_t chunk = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      int value = 0;
      if (c == '=') {
        if (!last || j < 2) return false;
        ++padding;
      } else {
        if (padding > 0) return false;  // data after padding
        value = Base64Value(c);
        if (value < 0) return false;
      }
      chunk = (chunk << 6) | static_cast<std::uint32_t>(value);
    }
    out.push_back(static_cast<unsigned char>(chunk >> 16));
    if (padding < 2) out.push_back(static_cast<unsigned char>(chunk >> 8));
    if (padding < 1) out.push_back(static_cast<unsigned char>(chunk));
  }
  return true;
}

std::vector<std::string> Corrupt(const std::string& name) {
  engine::Debug::LogError("Corrupt preference file for " + name);
  return {};
}

}  // namespace

bool StoredSettingsForms::SetBool(const std::string& name, bool value) {
  try {
    Store().SetInt(name, value ? 1 : 0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool StoredSettingsForms::GetBool(const std::string& name) { return GetBool(name, false); }

bool StoredSettingsForms::GetBool(const std::string& name, bool defaultValue) {
  return Store().GetInt(name, defaultValue ? 1 : 0) == 1;
}

void StoredSettingsForms::SetLong(const std::string& name, std::int64_t value) {
  // Both halves in one commit: a kill between them would leave half a number.
  engine::StoredSettings::Batch batch(Store());
  Store().SetInt(LowName(name), LowHalf(value));
  Store().SetInt(HighName(name), HighHalf(value));
}

std::int64_t StoredSettingsForms::GetLong(const std::string& name) { return GetLong(name, 0); }

std::int64_t StoredSettingsForms::GetLong(const std::string& name, std::int64_t defaultValue) {
  const auto low = static_cast<std::uint32_t>(Store().GetInt(LowName(name), LowHalf(defaultValue)));
  const auto high = static_cast<std::uint32_t>(Store().GetInt(HighName(name), HighHalf(defaultValue)));
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

void StoredSettingsForms::DeleteLong(const std::string& name) {
  engine::StoredSettings::Batch batch(Store());
  Store().DeleteKey(LowName(name));
  Store().DeleteKey(HighName(name));
}

bool StoredSettingsForms::HasLong(const std::string& name) {
  return Store().HasKey(LowName(name)) || Store().HasKey(HighName(name));
}

bool StoredSettingsForms::SetStringArray(const std::string& name, const std::vector<std::string>& list) {
  return SetStringArray(name, std::vector<std::optional<std::string>>(list.begin(), list.end()));
}

bool StoredSettingsForms::SetStringArray(const std::string& name,
                                         const std::vector<std::optional<std::string>>& list) {
  std::vector<unsigned char> header;
  header.reserve(list.size() + 1);
  header.push_back(kStringArrayTag);
  std::string joined;
  for (const auto& element : list) {
    if (!element) {
      engine::Debug::LogError("Can't save null entries in the string array when setting " + name);
      return false;
    }
    if (!IsUtf8(*element)) {
      engine::Debug::LogError("Strings must be valid UTF-8 text when setting " + name);
      return false;
    }
    const std::size_t units = Utf16Length(*element);
    if (units > kMaxElementUnits) {
      engine::Debug::LogError("Strings cannot be longer than 255 characters when setting " + name);
      return false;
    }
    header.push_back(static_cast<unsigned char>(units));
    joined += *element;
  }
  Store().SetString(name, EncodeBase64(header) + "|" + joined);
  return true;
}

std::vector<std::string> StoredSettingsForms::GetStringArray(const std::string& name) {
  if (!Store().HasKey(name)) return {};
  const std::string stored = Store().GetString(name);
  const std::size_t separator = stored.find('|');
  if (separator == std::string::npos || separator < kMinHeaderLength) return Corrupt(name);

  std::vector<unsigned char> header;
  if (!DecodeBase64(std::string_view(stored).substr(0, separator), header)) return Corrupt(name);
  if (header[0] != kStringArrayTag) {
    engine::Debug::LogError(name + " is not a string array");
    return {};
  }

  const std::string_view body = std::string_view(stored).substr(separator + 1);
  std::vector<std::string> list;
  list.reserve(header.size() - 1);
  std::size_t pos = 0;
  for (std::size_t i = 1; i < header.size(); ++i) {
    std::string element;
    if (!CutUtf16(body, pos, header[i], element)) return Corrupt(name);
    list.push_back(std::move(element));
  }
  return list;
}

}  // namespace Utilities

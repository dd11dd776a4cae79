#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Utilities {

// The higher forms the game keeps on top of the stored settings. Their bytes
// are part of the save format, so a save written by one build reads the same in
// the next:
//  - yes/no: the integer 1 or 0 under the name; any other stored number reads as no
//  - long: two integer entries name + "_lowBits" and name + "_highBits"
//  - text list: Base64 of a byte block (3, then one length byte per element,
//    lengths in UTF-16 code units), "|", then the elements joined
//  - point in time: a long of whole Unix seconds
class StoredSettingsForms {
 public:
  // Reports failure when the store refuses the write.
  static bool SetBool(const std::string& name, bool value);
  static bool GetBool(const std::string& name);
  static bool GetBool(const std::string& name, bool defaultValue);

  static void SetLong(const std::string& name, std::int64_t value);
  static std::int64_t GetLong(const std::string& name);
  static std::int64_t GetLong(const std::string& name, std::int64_t defaultValue);
  static void DeleteLong(const std::string& name);
  static bool HasLong(const std::string& name);

  // Writes nothing and logs the error when an element is missing or has 256
  // code units or more; the previous entry stays.
  static bool SetStringArray(const std::string& name, const std::vector<std::string>& list);
  static bool SetStringArray(const std::string& name, const std::vector<std::optional<std::string>>& list);
  // The empty list when absent or unreadable (a corrupt entry logs its error).
  static std::vector<std::string> GetStringArray(const std::string& name);

  // A moment as whole Unix seconds.
  static void SetUnixTime(const std::string& name, std::int64_t unixSeconds) { SetLong(name, unixSeconds); }
  static std::int64_t GetUnixTime(const std::string& name, std::int64_t defaultValue) {
    return GetLong(name, defaultValue);
  }
};

}  // namespace Utilities

#pragma once

#include <filesystem>

#include "engine/platform/StoredValue.h"

namespace engine {

// Reads what can still be read from a damaged store before the game starts a
// new one, so one bad page costs the entries on that page and not the rest.
class StoredSettingsSalvage {
 public:
  // The valid entries that could be read from file (opened read-only; the
  // file is not changed). Empty when nothing can be read.
  static StoredEntries Recover(const std::filesystem::path& file);
};

}  // namespace engine

// Any stored text read as a text list, and any pair of halves read as a long:
// an edited or damaged save must read as a value or as the empty list, never
// crash. A list that was written must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

using Utilities::StoredSettingsForms;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  engine::StoredSettings& store = engine::StoredSettings::instance();  // in memory: no file is opened
  const std::string text(reinterpret_cast<const char*>(data), size);

  store.SetString("PlayerDeck_Common", text);
  StoredSettingsForms::GetStringArray("PlayerDeck_Common");

  if (size >= 8) {
    std::int32_t low = 0, high = 0;
    std::memcpy(&low, data, 4);
    std::memcpy(&high, data + 4, 4);
    store.SetInt("Gems_lowBits", low);
    store.SetInt("Gems_highBits", high);
    const std::int64_t value = StoredSettingsForms::GetLong("Gems");
    StoredSettingsForms::SetLong("Gems", value);
    if (StoredSettingsForms::GetLong("Gems") != value) __builtin_trap();
    store.SetInt("IsTutorialDone", low);
    StoredSettingsForms::GetBool("IsTutorialDone", true);
  }

  // The text cut at its zero bytes, as a list: written and read back unchanged.
  std::vector<std::string> list;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    list.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (StoredSettingsForms::SetStringArray("PlayerDeck_Rare", list) &&
      StoredSettingsForms::GetStringArray("PlayerDeck_Rare") != list) {
    __builtin_trap();
  }
  store.DeleteAll();
  return 0;
}

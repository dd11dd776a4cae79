// Any bytes as prefs.sqlite3 in a save folder: whatever the file holds, the
// store that opens on it takes writes, and they are there when it opens again,
// healthy (a damaged file is moved aside and its readable entries copied into
// a new store). A file that opens but refuses writes, or a store that opens
// damaged the second time, is a fault. The one file left alone is another
// program's sound database: it must then stay exactly as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("mergekeep-fuzz-store-" + std::to_string(::getpid()));
  return folder;
}

// Names what broke, then stops the run as a finding.
[[noreturn]] void Fault(const char* what, const engine::StoredSettings& store) {
  std::fprintf(stderr, "store fault: %s (problem: \"%s\", notice: \"%s\")\n", what, store.problem().c_str(),
               store.notice().c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
  (void)quiet;
  const fs::path folder = Folder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "prefs.sqlite3", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
  {
    engine::StoredSettings store;
    if (!store.Open(folder)) {
      if (store.problem().find("is not a Mergekeep save") == std::string::npos) {
        Fault("the store did not open for writing", store);
      }
      store.SetInt("StartsCount", 1);
      store.Close();
      std::ifstream in(folder / "prefs.sqlite3", std::ios::binary);
      const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (now != std::string(reinterpret_cast<const char*>(data), size)) Fault("another program's file changed", store);
      fs::remove_all(folder);
      return 0;
    }
    store.SetInt("StartsCount", 12345);
    store.SetString("PlayerDeck_Common", "AxAQEA==|warrior_1_commonwarrior_2_commonwarrior_3_common");
    if (store.pendingWrites() != 0) Fault("a write did not reach the file", store);
    store.Close();
  }
  {
    engine::StoredSettings again;
    if (!again.Open(folder) || !again.notice().empty()) Fault("the store reopened unhealthy", again);
    if (again.GetInt("StartsCount") != 12345) Fault("the written entry is gone", again);
    again.SetInt("StartsCount", 12346);
    if (again.pendingWrites() != 0) Fault("a write after the reopen did not reach the file", again);
  }
  fs::remove_all(folder);
  return 0;
}

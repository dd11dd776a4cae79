// What a gem drop costs the frame it happens in: the new gem count written as
// a long (two entries in one commit) and the flush the game asks for after
// every gem change. The flush itself runs on the store's own thread; the
// frame pays only for the commit. Target: at most 0.7 ms (a full checkpoint
// on the game's thread cost about 1.6 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

// blocking: wait for the flush on the game's thread, as the game did before
// its flushes moved to a thread of their own (the figure to compare against).
void GemDrops(benchmark::State& state, bool blocking) {
  engine::Debug::SetStderrEnabled(false);
  const fs::path folder = fs::temp_directory_path() / ("mergekeep-bench-store-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  engine::StoredSettings store;
  store.Open(folder);
  // A store the size of a played save.
  for (int i = 0; i < 120; ++i) store.SetInt("entry_" + std::to_string(i), i);
  engine::StoredSettings::SetInstance(&store);
  std::int64_t gems = 0;
  for (auto _ : state) {
    Utilities::StoredSettingsForms::SetLong("Gems", ++gems);
    store.Save();
    if (blocking) store.WaitForFlush();
  }
  store.WaitForFlush();
  engine::StoredSettings::SetInstance(nullptr);
  store.Close();
  fs::remove_all(folder);
}
void BM_GemDropWriteAndFlush(benchmark::State& state) { GemDrops(state, false); }
void BM_GemDropWriteAndBlockingFlush(benchmark::State& state) { GemDrops(state, true); }
BENCHMARK(BM_GemDropWriteAndFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GemDropWriteAndBlockingFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

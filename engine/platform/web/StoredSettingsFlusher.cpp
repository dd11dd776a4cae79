#include "engine/platform/StoredSettingsFlusher.h"

#include "engine/platform/web/BrowserStorage.h"

namespace engine {

// In a browser the store runs without a write-ahead log, so every commit is
// already in the file; flushing it is copying the file into IndexedDB, which
// the browser does in the background. Nothing here waits: a page cannot.
StoredSettingsFlusher::StoredSettingsFlusher(const std::filesystem::path& file) : file_(file) {}

StoredSettingsFlusher::~StoredSettingsFlusher() = default;

void StoredSettingsFlusher::Request() { BrowserStorage::Sync(); }

void StoredSettingsFlusher::Wait() {}

std::string StoredSettingsFlusher::TakeError() { return {}; }

void StoredSettingsFlusher::Run() {}

}  // namespace engine

#include "engine/platform/StoredSettingsWriter.h"

#include <utility>

namespace engine {

// A page has no threads to spare and must never wait: in a browser each
// action's commit is written as it is handed over (there the file lives in
// memory, copied into IndexedDB on a flush, so a commit costs little), and its
// outcome is collected as on the desktop.

void StoredSettingsWriter::Hooks::Committed(const std::string&) {
  ++commits;
  lastThread = std::this_thread::get_id();
}

StoredSettingsWriter::StoredSettingsWriter(StoredSettingsFile& file, Hooks& hooks) : file_(file), hooks_(hooks) {}

StoredSettingsWriter::~StoredSettingsWriter() = default;

void StoredSettingsWriter::Submit(Commit commit) {
  Outcome outcome;
  outcome.flushAfter = commit.flushAfter;
  outcome.result = file_.Write(commit.writes, outcome.error, 0);
  if (outcome.result == StoredSettingsFile::WriteResult::Written) {
    hooks_.Committed(commit.trace);
  } else {
    outcome.unwritten = std::move(commit.writes);
  }
  inFlight_ = outcome.unwritten.size();
  outcome_ = std::move(outcome);
}

bool StoredSettingsWriter::busy() const { return outcome_.has_value(); }

std::size_t StoredSettingsWriter::inFlight() const { return inFlight_; }

void StoredSettingsWriter::Wait() {}

std::optional<StoredSettingsWriter::Outcome> StoredSettingsWriter::Take() {
  std::optional<Outcome> taken = std::move(outcome_);
  outcome_.reset();
  inFlight_ = 0;
  return taken;
}

void StoredSettingsWriter::Run() {}

}  // namespace engine

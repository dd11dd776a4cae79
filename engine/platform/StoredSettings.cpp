/*
 * Holds named values in memory and carries each change to the settings file through two queues.
 * Apply updates the map at once and puts the write in batch_ while a batch is open, otherwise in
 * pending_; the outermost EndBatch moves batch_ to the end of pending_. WritePending commits
 * pending_ on the calling thread or hands it to the writer thread, whose result Collect fetches
 * later. Both routes end in Handle, which sets the lock, problem and retry state that decides
 * whether new writes go out at once or wait for Pump.
 */
#include "engine/platform/StoredSettings.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/ActionScope.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettingsFile.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Frames between attempts after a write failed for another reason than a lock.
constexpr int kRetryFrames = 60;
// Attempts (one a frame) a lock may hold writes back before the player is told:
// the game's own flush holds it for a moment now and then.
constexpr int kBusyAttemptsBeforeNotice = 30;
// How long the last attempt at quit waits for a lock to go away.
constexpr int kQuitWaitMs = 2000;

// Not owned; null selects the built-in store in instance().
StoredSettings* g_instance = nullptr;
// The store whose batch the open action holds.
StoredSettings* g_inAction = nullptr;

}  // namespace

StoredSettings::StoredSettings() : file_(std::make_unique<StoredSettingsFile>()) {}

StoredSettings::~StoredSettings() {
  // A store may be destroyed while an action is open or while it is the instance; clearing both
  // pointers keeps ActionClosed and instance() from reaching it afterwards.
  if (g_inAction == this) g_inAction = nullptr;
  if (g_instance == this) g_instance = nullptr;
  Close();
}

// The store is remembered rather than looked up again at the end, so a SetInstance call during the
// action cannot close a batch on a store that never opened one.
void StoredSettings::ActionOpened() {
  g_inAction = &instance();
  g_inAction->BeginBatch();
}

void StoredSettings::ActionClosed() {
  StoredSettings* store = g_inAction;
  g_inAction = nullptr;
  if (store) store->EndBatch(true);
}

StoredSettings& StoredSettings::instance() {
  static StoredSettings builtIn;
  return g_instance ? *g_instance : builtIn;
}

void StoredSettings::SetInstance(StoredSettings* store) { g_instance = store; }

bool StoredSettings::isOpen() const { return writable_ && file_->isOpen(); }

bool StoredSettings::takesWrites() const { return writable_ || heldFromStart_; }

void StoredSettings::Restart() {
  // Close comes first because its last write attempt still needs the old path_, pending_ and
  // batch_. Whatever it could not write is dropped by the clears below.
  Close();
  entries_.clear();
  pending_.clear();
  batch_.clear();
  batchDepth_ = 0;
  problem_.clear();
  notice_.clear();
  lockedOut_ = false;
  busyAttempts_ = 0;
  retryCountdown_ = 0;
  flushWanted_ = false;
  hooks_ = {};
  const char* trace = std::getenv("MERGEKEEP_TEST_STORE_TRACE");
  hooks_.tracePath = trace ? trace : "";
  const char* kill = std::getenv("MERGEKEEP_TEST_KILL_AFTER_COMMIT");
  hooks_.killAfter = kill ? std::strtol(kill, nullptr, 10) : 0;
}

// After Restart neither writable_ nor heldFromStart_ is set, so Apply changes the map only and
// queues nothing.
void StoredSettings::OpenWithoutFile(const std::filesystem::path& folder, std::string why) {
  Restart();
  path_ = folder / kFileName;
  problem_ = std::move(why);
  Debug::LogError("Stored settings: progress cannot be saved: " + problem_);
}

bool StoredSettings::Open(const std::filesystem::path& folder) {
  Restart();
  // From the first store that reaches a file on, every action commits once.
  static const bool joined = [] {
    ActionScope::SetHooks(&StoredSettings::ActionOpened, &StoredSettings::ActionClosed);
    return true;
  }();
  (void)joined;

  path_ = folder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    problem_ = "the save folder " + folder.string() + " cannot be created (" + ec.message() + ")";
  } else {
    StoredSettingsFile::OpenResult opened = file_->Open(path_);
    entries_ = std::move(opened.entries);
    writable_ = opened.access == StoredSettingsFile::Access::Writable;
    // A lock held at the start: the session's writes wait for it, as later ones do.
    lockedOut_ = opened.access == StoredSettingsFile::Access::Locked;
    // lockedOut_ also comes and goes with later locks; heldFromStart_ means the file still has to
    // be reopened for writing before any commit.
    heldFromStart_ = lockedOut_;
    problem_ = std::move(opened.problem);
    notice_ = std::move(opened.notice);
  }
  if (heldFromStart_) {
    Debug::LogWarning("Stored settings: " + problem_ + "; changes are kept and written when it is free");
  } else if (!problem_.empty()) {
    Debug::LogError("Stored settings: progress cannot be saved: " + problem_);
  }
  // A lock at the start returns false too, although takesWrites() is true then.
  return writable_;
}

void StoredSettings::Close() {
  // Quitting waits for the action's commit under way; what it could not write is tried once more below.
  if (writer_) {
    writer_->Wait();
    Collect();
    // The writer was built on *file_, so it goes before the file is closed.
    writer_.reset();
  }
  if (isOpen() || heldFromStart_) {
    // WritePending does nothing inside a batch, so the depth is forced to 0 and an unfinished
    // batch is written as far as it got. Its later EndBatch sees 0 and returns.
    batchDepth_ = 0;
    pending_.insert(pending_.end(), batch_.begin(), batch_.end());
    batch_.clear();
    if (!pending_.empty()) WritePending(kQuitWaitMs);
    if (!pending_.empty()) {
      // A lock seen fewer than kBusyAttemptsBeforeNotice times has not set problem_ yet, and the
      // message below needs a reason.
      if (problem_.empty() && lockedOut_) problem_ = path_.string() + " is locked by another program";
      Debug::LogError("Stored settings: " + std::to_string(pending_.size()) + " changes could not be written to " +
                      path_.string() + ": " + problem_);
    }
  }
  file_->Close();
  writable_ = false;
  heldFromStart_ = false;
  lockedOut_ = false;
  busyAttempts_ = 0;
}

std::string StoredSettings::ProblemNotice() const {
  if (problem_.empty()) return {};
  // A lock goes by itself, and what it held back is written then.
  if (lockedOut_ || heldFromStart_) {
    return "Your progress can't be saved: " + problem_ + ". It is saved as soon as the lock goes.";
  }
  return "Your progress can't be saved: " + problem_ + ". Fix it and restart.";
}

// The map changes before the file is considered, so a read straight after sees the new value even
// when the commit is held back or fails.
void StoredSettings::Apply(StoredWrite write) {
  ++changeRequests_;
  switch (write.kind) {
    case StoredWrite::Kind::Set: {
      auto it = entries_.find(write.name);
      if (it != entries_.end()) {
        it->second = write.value;
      } else {
        entries_.emplace(write.name, write.value);
      }
      break;
    }
    case StoredWrite::Kind::Delete: {
      auto it = entries_.find(write.name);
      if (it != entries_.end()) entries_.erase(it);
      break;
    }
    case StoredWrite::Kind::DeleteAll:
      entries_.clear();
      break;
  }
  // Without a file to wait for, queued writes would only pile up.
  if (!takesWrites()) return;
  if (batchDepth_ > 0) {
    batch_.push_back(std::move(write));
    return;
  }
  pending_.push_back(std::move(write));
  // While a lock or a retry delay is in force the write just joins the queue and Pump tries later;
  // otherwise each call would wait on the same lock again.
  if (!lockedOut_ && retryCountdown_ == 0) WritePending(StoredSettingsFile::kMomentaryLockWaitMs);
}

// Commits everything in pending_ together. The direct route clears pending_ only once the file
// reports Written; the writer route empties it at submission, and Collect puts back what failed.
void StoredSettings::WritePending(int waitMs, bool onWriter) {
  // Committing inside a batch would split writes that must land together.
  if (pending_.empty() || batchDepth_ > 0) return;
  if (writerBusy()) {
    // The commit before lands first, so commits keep their order and at most
    // one action is ever under way.
    writer_->Wait();
    // After a failure the older writes are back at the front of pending_, and Pump retries them
    // along with the newer ones.
    if (!Collect()) return;
  }
  if (heldFromStart_) {
    // The file was locked when the game started: it is opened for writing once the lock is gone.
    if (!file_->Reopen(waitMs)) {
      // Unlike a lock met later, which is retried each frame, a lock from the start is probed
      // again only after this countdown.
      retryCountdown_ = kRetryFrames;
      return;
    }
    heldFromStart_ = false;
    writable_ = true;
  }
  if (!file_->isOpen()) return;
  if (onWriter && waitMs == 0) {
    if (!writer_) writer_ = std::make_unique<StoredSettingsWriter>(*file_, hooks_);
    StoredSettingsWriter::Commit commit;
    commit.writes = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    pending_.clear();
    // Described now, because entries_ may change on this thread before the commit is done.
    if (!hooks_.tracePath.empty()) commit.trace = Describe(entries_);
    // The flush request travels with the writes it must follow. Resetting the flag lets Collect
    // recognise a Save() made while this commit is under way.
    commit.flushAfter = flushWanted_;
    flushWanted_ = false;
    writer_->Submit(std::move(commit));
    return;
  }
  std::string error;
  const StoredSettingsFile::WriteResult result = file_->Write(pending_, error, waitMs);
  if (result == StoredSettingsFile::WriteResult::Written) {
    pending_.clear();
    hooks_.Committed(hooks_.tracePath.empty() ? std::string() : Describe(entries_));
  }
  // If the write did not succeed, flushWanted_ stays set and the flush follows a later commit.
  const bool flushAfter = result == StoredSettingsFile::WriteResult::Written && flushWanted_;
  if (flushAfter) flushWanted_ = false;
  Handle(result, error, flushAfter);
}

bool StoredSettings::Collect() {
  if (!writer_) return true;
  std::optional<StoredSettingsWriter::Outcome> outcome = writer_->Take();
  // Having no outcome also returns true, so a caller that did not Wait first has to check
  // writerBusy() again, as Pump does.
  if (!outcome) return true;
  const bool written = outcome->result == StoredSettingsFile::WriteResult::Written;
  if (!written) {
    // Before anything written since, which came later.
    pending_.insert(pending_.begin(), std::make_move_iterator(outcome->unwritten.begin()),
                    std::make_move_iterator(outcome->unwritten.end()));
    // Its flush is owed once these are in.
    if (outcome->flushAfter) flushWanted_ = true;
  }
  bool flushAfter = written && outcome->flushAfter;
  // A flush asked for while this commit was under way, with nothing written since.
  if (written && flushWanted_ && pending_.empty() && batchDepth_ == 0) {
    flushWanted_ = false;
    flushAfter = true;
  }
  Handle(outcome->result, outcome->error, flushAfter);
  return written;
}

void StoredSettings::Handle(StoredSettingsFile::WriteResult result, const std::string& error, bool flushAfter) {
  switch (result) {
    case StoredSettingsFile::WriteResult::Written:
      if (!problem_.empty()) Debug::Log("Stored settings: the held back changes reached " + path_.string());
      problem_.clear();
      lockedOut_ = false;
      busyAttempts_ = 0;
      retryCountdown_ = 0;
      if (flushAfter) file_->RequestFlush();
      return;
    case StoredSettingsFile::WriteResult::Busy:
      lockedOut_ = true;
      // Attempts 1 to 29 only set lockedOut_; the 30th logs the warning and sets problem_, and
      // later ones keep problem_ without logging again. No countdown is set, so Pump tries again
      // on the next frame.
      if (++busyAttempts_ < kBusyAttemptsBeforeNotice) return;
      if (busyAttempts_ == kBusyAttemptsBeforeNotice) {
        Debug::LogWarning("Stored settings: " + path_.string() +
                          " is locked by another program; changes are kept and written when it is free");
      }
      problem_ = path_.string() + " is locked by another program";
      return;
    case StoredSettingsFile::WriteResult::Failed:
      // Logged only when no problem is standing, so repeated retries do not repeat the message.
      if (problem_.empty()) Debug::LogError("Stored settings: cannot write to " + path_.string() + ": " + error);
      problem_ = "cannot write to " + path_.string() + " (" + error + ")";
      // A nonzero countdown also stops Apply and EndBatch from writing at once.
      retryCountdown_ = kRetryFrames;
      return;
  }
}

void StoredSettings::Pump() {
  if (writerBusy() && !Collect()) return;  // a lock or a failure: tried again from the next frame
  if (pending_.empty() || batchDepth_ > 0 || writerBusy()) return;
  // From 60, the first 59 calls return here and the 60th reaches 0 and writes. With the countdown
  // already at 0 the write goes ahead immediately.
  if (retryCountdown_ > 0 && --retryCountdown_ > 0) return;
  // Retries run on the calling thread, with no wait for a lock.
  WritePending(0);
}

std::size_t StoredSettings::pendingWrites() const {
  return pending_.size() + batch_.size() + (writer_ ? writer_->inFlight() : 0);
}

void StoredSettings::SetInt(std::string_view name, std::int32_t value) {
  Apply({StoredWrite::Kind::Set, std::string(name), value});
}

void StoredSettings::SetFloat(std::string_view name, float value) {
  if (std::isnan(value)) {
    Debug::LogError("Stored settings: refused to store NaN as \"" + std::string(name) + "\"");
    return;
  }
  Apply({StoredWrite::Kind::Set, std::string(name), value});
}

void StoredSettings::SetString(std::string_view name, std::string value) {
  Apply({StoredWrite::Kind::Set, std::string(name), std::move(value)});
}

std::int32_t StoredSettings::GetInt(std::string_view name, std::int32_t defaultValue) const {
  auto it = entries_.find(name);
  // A missing name and a value of another kind both leave v null, while a stored 0 is still
  // returned as a value.
  const auto* v = it == entries_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float StoredSettings::GetFloat(std::string_view name, float defaultValue) const {
  auto it = entries_.find(name);
  const auto* v = it == entries_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string StoredSettings::GetString(std::string_view name, std::string defaultValue) const {
  auto it = entries_.find(name);
  const auto* v = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool StoredSettings::HasKey(std::string_view name) const { return entries_.find(name) != entries_.end(); }

// The deletion is queued for the file even when memory holds no such name.
void StoredSettings::DeleteKey(std::string_view name) { Apply({StoredWrite::Kind::Delete, std::string(name), {}}); }

void StoredSettings::DeleteAll() { Apply({StoredWrite::Kind::DeleteAll, {}, {}}); }

void StoredSettings::Save() {
  if (!isOpen() && !heldFromStart_) return;
  // A flush now would miss writes that have not reached the file. The flag hands the request to
  // the commit that carries them, or to EndBatch if the batch turns out empty.
  if (batchDepth_ > 0 || !pending_.empty() || writerBusy()) {
    flushWanted_ = true;
    return;
  }
  file_->RequestFlush();
}

void StoredSettings::WaitForFlush() {
  if (writer_) {
    writer_->Wait();
    // Collecting may itself request the flush that came with the commit, so it has to happen
    // before waiting on the file. Writes still held in pending_ are not covered by this wait.
    Collect();
  }
  file_->WaitForFlush();
}

// Gives one JSON object in the order of the entries, such as {"a":["int",3],"b":["text","x"]}. The
// kind is written out so that equal-looking values of different kinds compare as different.
std::string StoredSettings::Describe(const StoredEntries& entries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out[name] = {"int", *i};
    } else if (const auto* f = std::get_if<float>(&value)) {
      out[name] = {"float", static_cast<double>(*f)};
    } else {
      out[name] = {"text", std::get<std::string>(value)};
    }
  }
  // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
  // instead.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void StoredSettings::BeginBatch() { ++batchDepth_; }

void StoredSettings::EndBatch(bool onWriter) {
  // Only the outermost end goes on: depth 2 drops to 1 and returns, then 1 drops to 0 and commits.
  // Depth is already 0 when Close or Restart ran inside the batch, and there is nothing left to
  // do.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (batch_.empty()) {
    // Save() inside a batch that wrote nothing has no commit to ride on, so its flush is requested
    // here. With older writes pending or under way, the flag stays for them.
    if (flushWanted_ && pending_.empty() && !writerBusy()) {
      flushWanted_ = false;
      file_->RequestFlush();
    }
    return;
  }
  pending_.insert(pending_.end(), std::make_move_iterator(batch_.begin()), std::make_move_iterator(batch_.end()));
  batch_.clear();
  // Under a lock or retry delay the batch stays in pending_, still in order, until Pump writes it.
  if (!lockedOut_ && retryCountdown_ == 0) {
    WritePending(onWriter ? 0 : StoredSettingsFile::kMomentaryLockWaitMs, onWriter);
  }
}

StoredSettings::Batch::Batch(StoredSettings& store) : store_(store) { store_.BeginBatch(); }

// There is no rollback: leaving the scope early, even through an exception, keeps the writes made
// so far and ends the batch normally.
StoredSettings::Batch::~Batch() { store_.EndBatch(); }

}  // namespace engine

/*
 * Turns a live session into a script that ScriptParser can read back. Open creates the file,
 * copies the store and writes the header as script comments; Begin adds the starting clock; the
 * input methods build one command each and hand it to Line. Logic steps are only counted as they
 * happen, and the count becomes a "frames" line when the next command or the end arrives. Each
 * line passes through Write, which flushes it and remembers the first failure, and Finish closes
 * the script with the state check.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "app/ScriptKeys.h"
#include "app/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/NumberText.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The shortest text that reads back as the same float, so a replayed point
// lands on exactly the recorded one.
std::string Number(float value) {
  char buffer[32];
  const auto [end, ec] = engine::NumberText::ToChars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Point(engine::Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// A consistent copy of the store (also of what its write-ahead log still
// holds), made through SQLite so the game's open connection is never disturbed.
bool CopyStore(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  // VACUUM INTO refuses a target that already holds data, so a copy left by an earlier recording
  // has to go first. If the removal fails, the copy below reports it.
  fs::remove(to, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(from.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when the open fails: the message is read from it and it
    // still needs closing. A null handle means there was no memory for one.
    error = "cannot read the store " + from.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* copy = nullptr;
  bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &copy, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(copy, 1, to.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(copy) == SQLITE_DONE;
  // The message belongs to the connection, so it is read before the close. The statement is
  // finalized first because sqlite3_close refuses a connection that still has one.
  if (!ok) error = "cannot copy the store to " + to.string() + ": " + sqlite3_errmsg(db);
  sqlite3_finalize(copy);
  sqlite3_close(db);
  return ok;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& file, const Session& session,
                                                   std::string& error) {
  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder());
  recorder->file_ = file;
  recorder->out_.open(file, std::ios::binary | std::ios::trunc);
  if (!recorder->out_) {
    error = "option --record: cannot write " + file;
    return nullptr;
  }
  // The first line goes out at once: a full device takes the open, not the writes.
  recorder->Write("# A recorded session of Mergekeep. Replay it headless from a copy of the store it started with:");
  if (!recorder->written()) {
    error = "option --record: cannot write " + file + ": " + std::strerror(errno ? errno : EIO);
    return nullptr;
  }
  const std::string storeCopy = StoreCopyFor(file);
  std::error_code ec;
  // An empty path or a missing file is no error here: the session then starts without a store and
  // the header says so.
  const bool haveStore = !session.store.empty() && fs::is_regular_file(session.store, ec);
  if (haveStore && !CopyStore(session.store, storeCopy, error)) {
    error = "option --record: " + error;
    return nullptr;
  }

  recorder->Write("#   mkdir replay && cp '" + storeCopy + "' replay/prefs.sqlite3");
  recorder->Write("#   mergekeep --headless --save-dir replay --seed " + std::to_string(session.seed) +
                  (session.dataDir.empty() ? "" : " --data-dir '" + session.dataDir + "'") + " --script '" + file +
                  "'");
  recorder->Write("# seed " + std::to_string(session.seed));
  recorder->Write("# data-dir " + (session.dataDir.empty() ? std::string("(the packaged data files)") : session.dataDir));
  if (!haveStore) recorder->Write("# the session started without a store");
  return recorder;
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Write(const std::string& line) {
  out_ << line << '\n' << std::flush;
  // Only the first failure is kept, as later ones tend to follow from it. Streams need not set
  // errno, so EIO stands in when it is zero.
  if (!out_ && writeError_.empty()) writeError_ = std::strerror(errno ? errno : EIO);
}

void InputRecorder::FlushSteps() {
  // With nothing counted no line is written, so two commands on the same step follow each other
  // directly.
  if (finished_ || pendingSteps_ <= 0) return;
  Write("frames " + std::to_string(pendingSteps_));
  pendingSteps_ = 0;
}

// HeadlessRunner takes its launch time from a script whose first command is clockat, so this line
// must come before any input command.
void InputRecorder::Begin() {
  // Whole seconds read back exactly; the fraction still goes along.
  char buffer[48];
  const auto [end, ec] = engine::NumberText::ToChars(buffer, buffer + sizeof buffer, engine::Time::UnixNowPrecise());
  Write("clockat " + (ec == std::errc() ? std::string(buffer, end) : std::string("0")));
}

void InputRecorder::Line(const std::string& command) {
  if (finished_) return;
  // The waits go out before the command, so the replay reaches the same step first: three steps
  // and then a press give "frames 3" and "press X Y".
  FlushSteps();
  Write(command);
}

void InputRecorder::Press(engine::Vector2 p) { Line("press " + Point(p)); }
void InputRecorder::Move(engine::Vector2 p) { Line("move " + Point(p)); }
void InputRecorder::Release(engine::Vector2 p) { Line("release " + Point(p)); }
void InputRecorder::Wheel(engine::Vector2 p, float steps) { Line("wheel " + Point(p) + " " + Number(steps)); }
void InputRecorder::Focus(bool paused) { Line(paused ? "pause" : "resume"); }

void InputRecorder::Key(engine::Key key, bool down) {
  // A key without a name in ScriptKeys is left out, since the parser would refuse the line. The
  // steps counted so far stay pending for the next command.
  if (const char* name = ScriptKeys::NameOf(key)) Line(std::string(down ? "keydown " : "keyup ") + name);
}

void InputRecorder::Clock(double seconds) {
  char buffer[48];
  const auto [end, ec] = engine::NumberText::ToChars(buffer, buffer + sizeof buffer, seconds);
  if (ec == std::errc()) Line("clock " + std::string(buffer, end));
}

void InputRecorder::Finish(bool quit) {
  if (finished_) return;
  FlushSteps();
  // The state is read after the last waits are written, so it belongs to the point a replay has
  // reached by then. "quit" has to follow it, because that command ends the script.
  Write("expectstate " + StateDump::Line());
  if (quit) Write("quit");
  finished_ = true;
  out_.close();
  // Closing can fail too, and this is the last chance for written() to report it.
  if (!out_ && writeError_.empty()) writeError_ = std::strerror(errno ? errno : EIO);
}

}  // namespace app

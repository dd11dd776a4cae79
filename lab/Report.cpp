/*
 * Writes the lines to events.jsonl in the report folder, then runs the Python script on it in a
 * child process and waits for it to end.
 */
#include "lab/Report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace lab {

std::string Report::Script() { return MERGEKEEP_LAB_REPORT_SCRIPT; }

bool Report::Write(const std::vector<std::string>& lines, const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the report folder " + folder + ": " + ec.message();
    return false;
  }
  const fs::path events = fs::path(folder) / "events.jsonl";
  {
    std::ofstream out(events);
    for (const std::string& l : lines) out << l << '\n';
    // The flush brings out a failed buffered write before the stream is tested; the end of the
    // block closes the file before the script reads it.
    out.flush();
    if (!out) {
      error = "cannot write " + events.string();
      return false;
    }
  }
  // The script is run directly, with its arguments as they are: no shell.
  const std::string script = Script();
  const pid_t pid = fork();
  if (pid < 0) {
    error = "cannot start the report script";
    return false;
  }
  if (pid == 0) {
    execlp("python3", "python3", script.c_str(), events.c_str(), folder.c_str(), static_cast<char*>(nullptr));
    // Reached when execlp fails. The parent reads 127 as a missing python3, and _exit leaves the
    // stdio buffers copied from the parent unwritten.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the report script " + script + " failed" +
            (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? " (is python3 installed?)" : "") +
            "; the events are in " + events.string();
    return false;
  }
  return true;
}

}  // namespace lab

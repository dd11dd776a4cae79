#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line:
//   mergekeep [--headless] [--save-dir DIR] [--data-dir DIR] [--seed N]
//             [--script FILE|-] [--screenshot FILE] [--record FILE] [--dev] [--help]
//   mergekeep --notify-at UNIX --title TEXT --body TEXT   (the chest notification helper)
// Options with a value take it as the next argument or after '=' (--seed=7).
struct AppOptions {
  bool headless = false;
  bool help = false;
  bool dev = false;         // shows the developer buttons
  bool verbose = false;     // the whole debug log on stderr, not only warnings and errors
  std::string saveDir;     // empty: the default save folder
  std::string dataDir;     // empty: the data files under Resources/
  std::optional<std::uint64_t> seed;
  std::string script;      // empty: none; "-": standard input
  std::string screenshot;  // empty: none
  std::string record;      // empty: none; else the file the session's input is written to
  // The notification helper the game leaves behind when it closes with a
  // chest running: waits until that Unix second, shows the notification, exits.
  // The texts come plain or hex-encoded (the service manager's form).
  std::optional<std::int64_t> notifyAt;
  std::string notifyTitle, notifyBody;
  std::string notifyTitleHex, notifyBodyHex;

  struct Result;
  // Reads argv[1..]; on a bad option the result carries a message naming it.
  static Result Parse(const std::vector<std::string>& args);
  static Result Parse(int argc, const char* const* argv);

  static const char* Usage();
};

struct AppOptions::Result {
  AppOptions options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

}  // namespace app

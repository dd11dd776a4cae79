/*
 * Turns the argument list into a filled option set or the text of the first mistake; it works on
 * strings alone and opens no file. One loop walks the arguments, splits the "--name=value" form,
 * and hands each known option to one of two local helpers, one for switches and one for options
 * with a value. The helpers share the loop's state: both read the inline value and set the error,
 * and the value helper also moves the loop index on. Rules that span several options are checked
 * after the loop, so the order on the command line does not matter to them.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdint>

namespace app {

namespace {

// Accepts only a text that is a decimal number from end to end: "7" passes, "7x" stops short of
// the end, and 18446744073709551616 is out of range. A refused text may still have written out
// ("7x" leaves 7 there), so callers use it only after true.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* AppOptions::Usage() {
  return "usage: mergekeep [--headless] [--save-dir DIR] [--data-dir DIR] [--seed N]\n"
         "                 [--script FILE|-] [--screenshot FILE] [--record FILE] [--dev] [--verbose] [--help]\n"
         "  --headless         no window and no sound; the game runs only while the script says so\n"
         "  --save-dir DIR     folder of prefs.sqlite3 and mergekeep.log\n"
         "                     (default $XDG_DATA_HOME/mergekeep, else ~/.local/share/mergekeep)\n"
         "  --data-dir DIR     read the JSON data files from DIR instead of Resources/JSON\n"
         "  --seed N           seed of the random numbers (default 1 headless, random in the window)\n"
         "  --script FILE|-    run an automation script (- reads standard input)\n"
         "  --screenshot FILE  save the screen as PNG after the script (or after a second) and exit\n"
         "  --record FILE      write this session's input to FILE as a script that replays it\n"
         "                     (and the store it started with to FILE.prefs.sqlite3)\n"
         "  --dev              show the developer buttons (add a chest, add coins)\n"
         "  --verbose          the whole debug log on stderr (by default: its warnings and errors,\n"
         "                     each repeated line once with a count; mergekeep.log has everything)\n"
         "  --notify-at UNIX --title TEXT --body TEXT\n"
         "                     wait until that Unix time, show a desktop notification and exit\n"
         "                     (the game starts this itself for a running chest)\n"
         "exit codes: 0 ok, 2 bad option or script error, 3 invalid data files, 4 an expect failed\n";
}

AppOptions::Result AppOptions::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

AppOptions::Result AppOptions::Parse(const std::vector<std::string>& args) {
  Result r;
  AppOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      // Cut at the first '=', so "--title=a=b" gives the name "--title" and the value "a=b". Error
      // messages then name the option without its value.
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    auto flag = [&](bool& target) {
      // An empty inline value still counts as one, so "--dev=" is refused while "--dev" is taken.
      if (inlineValue) {
        r.error = "option " + name + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    auto value = [&](std::string& target) {
      if (inlineValue) {
        target = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moving i on keeps the loop from reading the value as an option of its own. The argument
        // is taken whatever it starts with, which is how "--script -" works.
        target = args[++i];
      } else {
        r.error = "option " + name + " needs a value";
        return false;
      }
      // An empty field stands for an option that was not given, so "--save-dir=" would otherwise
      // quietly select the default.
      if (target.empty()) {
        r.error = "option " + name + " needs a non-empty value";
        return false;
      }
      return true;
    };

    bool good = true;
    if (name == "--headless") {
      good = flag(o.headless);
    } else if (name == "--dev") {
      good = flag(o.dev);
    } else if (name == "--verbose") {
      good = flag(o.verbose);
    } else if (name == "--help" || name == "-h") {
      good = flag(o.help);
    } else if (name == "--save-dir") {
      good = value(o.saveDir);
    } else if (name == "--data-dir") {
      good = value(o.dataDir);
    } else if (name == "--script") {
      good = value(o.script);
    } else if (name == "--screenshot") {
      good = value(o.screenshot);
    } else if (name == "--record") {
      good = value(o.record);
    } else if (name == "--seed") {
      std::string text;
      good = value(text);
      std::uint64_t seed = 0;
      if (good && !ParseSeed(text, seed)) {
        r.error = "option --seed needs a whole number from 0 to 18446744073709551615, got '" + text + "'";
        good = false;
      }
      if (good) o.seed = seed;
    } else if (name == "--notify-at") {
      std::string text;
      good = value(text);
      std::uint64_t at = 0;
      // The parser reaches 2^64-1 but the field is signed; without this limit the cast below could
      // turn a large time into a negative one.
      if (good && (!ParseSeed(text, at) || at > static_cast<std::uint64_t>(INT64_MAX))) {
        r.error = "option --notify-at needs a Unix time in whole seconds, got '" + text + "'";
        good = false;
      }
      if (good) o.notifyAt = static_cast<std::int64_t>(at);
    } else if (name == "--title") {
      good = value(o.notifyTitle);
    } else if (name == "--body") {
      good = value(o.notifyBody);
    } else if (name == "--title-hex") {
      good = value(o.notifyTitleHex);
    } else if (name == "--body-hex") {
      good = value(o.notifyBodyHex);
    } else if (name.rfind("-", 0) == 0 && name != "-") {
      r.error = "unknown option " + name;
      good = false;
    } else {
      // A lone "-" ends here too, since it has a meaning only as an option's value.
      r.error = "unexpected argument '" + name + "'";
      good = false;
    }
    if (!good) return r;
  }
  const bool texts = !o.notifyTitle.empty() || !o.notifyBody.empty() || !o.notifyTitleHex.empty() ||
                     !o.notifyBodyHex.empty();
  // A title is required in exactly one form: the two empty() results are equal when neither or
  // both were given. The body may be missing, but not given twice.
  if (texts && !o.notifyAt) {
    r.error = "options --title and --body go with --notify-at";
  } else if (o.notifyAt && (o.notifyTitle.empty() == o.notifyTitleHex.empty())) {
    r.error = "option --notify-at needs one --title (or --title-hex)";
  } else if (o.notifyAt && !o.notifyBody.empty() && !o.notifyBodyHex.empty()) {
    r.error = "option --notify-at takes --body or --body-hex, not both";
  }
  return r;
}

}  // namespace app

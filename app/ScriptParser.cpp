/*
 * Turns script text into a list of checked commands, or into one error message that names the
 * script and line. Load reads a file or standard input up to a size limit and passes the text to
 * Parse, which walks it line by line, skips blank and comment lines and checks the encoding.
 * ParseLine then splits the line into words, finds the command in a syntax table, checks the
 * argument count and reads the arguments. Helpers report a bad line by throwing LineError, which
 * Parse catches, so the first bad line ends the parse and no commands are returned.
 */
#include "app/ScriptParser.h"

#include "app/ScriptKeys.h"
#include "engine/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// begin and end index the raw line, so a value or a whole command can be cut out exactly as
// written even though text holds the decoded form.
struct Word {
  std::string text;  // quotes removed and escapes read
  size_t begin = 0;  // its place in the line, quotes included
  size_t end = 0;
};

// Argument counts leave out the command itself, so "tap X Y" has two.
struct Syntax {
  const char* name;
  Kind kind;
  int minArgs;
  int maxArgs;  // -1: the rest of the line is one more argument (expect's value)
  const char* usage;
};

// A new command needs a row here and a case in ParseLine's switch. One whose value runs to the end
// of the line must also be named where ParseLine and SourceOf test for expect and expectstate.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1, 1, "wait SECONDS"},
    {"frames", Kind::Frames, 1, 1, "frames N"},
    {"click", Kind::Click, 1, 1, "click NAME"},
    {"tryclick", Kind::TryClick, 1, 1, "tryclick NAME"},
    {"waitfor", Kind::WaitFor, 1, 2, "waitfor NAME [SECONDS]"},
    {"down", Kind::Down, 1, 1, "down NAME"},
    {"up", Kind::Up, 1, 1, "up NAME"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"scroll", Kind::Scroll, 2, 2, "scroll NAME DY"},
    {"clock", Kind::Clock, 1, 1, "clock SECONDS"},
    {"pause", Kind::Pause, 0, 0, "pause"},
    {"resume", Kind::Resume, 0, 0, "resume"},
    {"screenshot", Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"state", Kind::State, 0, 0, "state"},
    {"text", Kind::Text, 1, 1, "text NAME"},
    {"expect", Kind::Expect, 3, -1, "expect PATH OP VALUE"},
    {"quit", Kind::Quit, 0, 0, "quit"},
    {"press", Kind::Press, 2, 2, "press X Y"},
    {"move", Kind::Move, 2, 2, "move X Y"},
    {"release", Kind::Release, 2, 2, "release X Y"},
    {"wheel", Kind::Wheel, 3, 3, "wheel X Y STEPS"},
    {"keydown", Kind::KeyDown, 1, 1, "keydown KEY"},
    {"keyup", Kind::KeyUp, 1, 1, "keyup KEY"},
    {"clockat", Kind::ClockAt, 1, 1, "clockat UNIXSECONDS"},
    {"expectstate", Kind::ExpectState, 1, -1, "expectstate JSON"},
};

// Carries only the reason; Parse puts the script name and line number in front of it.
class LineError {
 public:
  explicit LineError(std::string what) : what_(std::move(what)) {}
  const std::string& what() const { return what_; }

 private:
  std::string what_;
};

// A JSON value of a script nested deeper than this is refused before it is
// parsed: nothing a script compares needs it, and the parser's depth is the
// stack's.
constexpr int kMaxValueNesting = 256;

// Counts open brackets outside strings without building anything: 256 levels pass, the 257th
// throws.
void CheckNesting(std::string_view value) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (inString) {
      if (c == '\\') {
        // The escaped character is skipped, so \" does not end the string and brackets after it
        // are still taken as text.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxValueNesting) {
        throw LineError("the value nests deeper than " + std::to_string(kMaxValueNesting) + " levels");
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

// Splits a line into words; stops at a '#' that begins a word. With
// maxWords, the rest of the line after that many words is one last word as
// written (expect's value: a JSON literal may hold quotes, commas and spaces).
std::vector<Word> Split(std::string_view line, size_t maxWords = SIZE_MAX) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    // With maxWords 3, "expect a.b == [1, 2]" gives expect, a.b, == and then "[1, 2]" as a fourth
    // word. A '#' in that rest is part of the value, not a comment.
    if (words.size() == maxWords) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      size_t end = line.size();
      while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
      if (end > i) words.push_back({std::string(line.substr(i, end - i)), i, end});
      break;
    }
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only where a word would start, so "a#b" is one word while "a #b" is a word and a
    // comment. A name that begins with '#' has to be quoted.
    if (c == '#') break;
    Word w;
    w.begin = i;
    if (c == '"') {
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      // A backslash moves j by two, so a line ending in one can carry j past the end; >= covers
      // that as well as a missing quote.
      if (j >= line.size()) throw LineError("unterminated quoted word");
      ++j;
      // JSON's string rules read the escapes. The false argument makes a bad literal come back as
      // discarded, not as an exception Parse does not catch.
      const auto decoded = nlohmann::json::parse(line.substr(i, j - i), nullptr, false);
      if (decoded.is_discarded() || !decoded.is_string()) {
        throw LineError("bad quoted word " + std::string(line.substr(i, j - i)));
      }
      w.text = decoded.get<std::string>();
      i = j;
      // Without this check "a"b would silently become two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        throw LineError("a quoted word must be followed by a space");
      }
    } else {
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      w.text = std::string(line.substr(i, j - i));
      i = j;
    }
    w.end = i;
    words.push_back(std::move(w));
  }
  return words;
}

// The whole word must be one finite number; what is the argument's name in the message.
double Number(const Word& w, const char* what) {
  double v = 0;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  if (!w.text.empty() && *first == '+') ++first;
  auto [ptr, ec] = engine::NumberText::FromChars(first, last, v);
  // In "12px" the reading stops at the p, so ptr is not last and the word is refused. An infinity
  // or NaN is refused as well.
  if (w.text.empty() || ec != std::errc() || ptr != last || !std::isfinite(v)) {
    throw LineError(std::string(what) + " must be a number, got '" + w.text + "'");
  }
  return v;
}

// The line must not be Blank, since the first word is used without a check; Parse skips such lines
// beforehand.
ScriptCommand ParseLine(std::string_view line, int lineNumber) {
  // A first split finds only the command, because that decides how the rest is to be split: the
  // quotes and commas of a JSON value must not be read as words.
  const std::vector<Word> head = Split(line, 1);
  const bool restIsValue = !head.empty() && (head.front().text == "expect" || head.front().text == "expectstate");
  const std::vector<Word> words =
      restIsValue ? Split(line, head.front().text == "expect" ? 3 : 1) : Split(line);
  ScriptCommand cmd;
  cmd.line = lineNumber;
  const std::string& name = words.front().text;
  const Syntax* syntax = nullptr;
  for (const Syntax& s : kSyntax) {
    if (name == s.name) syntax = &s;
  }
  if (!syntax) throw LineError("unknown command '" + name + "'");
  cmd.kind = syntax->kind;
  const int args = static_cast<int>(words.size()) - 1;
  // A maxArgs of -1 lifts only the upper bound. Past this check the switch may index words up to
  // minArgs; optional ones still need a size test.
  if (args < syntax->minArgs || (syntax->maxArgs >= 0 && args > syntax->maxArgs)) {
    throw LineError("'" + name + "' takes " + std::to_string(syntax->minArgs) +
                    (syntax->maxArgs < 0 ? " or more" : "") + " argument" + (syntax->minArgs == 1 ? "" : "s") +
                    " (" + syntax->usage + "), got " + std::to_string(args));
  }

  switch (cmd.kind) {
    case Kind::Wait:
      cmd.x = Number(words[1], "SECONDS");
      if (cmd.x < 0) throw LineError("SECONDS must not be negative, got '" + words[1].text + "'");
      break;
    case Kind::Frames: {
      const double n = Number(words[1], "N");
      // 2.5 differs from its floor and is refused. The upper limit also keeps the cast to a 64-bit
      // integer exact.
      if (n < 0 || n != std::floor(n) || n > 1e9) {
        throw LineError("N must be a whole number from 0 to 1000000000, got '" + words[1].text + "'");
      }
      cmd.count = static_cast<std::int64_t>(n);
      break;
    }
    case Kind::Tap:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
      cmd.x = Number(words[1], "X");
      cmd.y = Number(words[2], "Y");
      break;
    case Kind::Wheel:
      cmd.x = Number(words[1], "X");
      cmd.y = Number(words[2], "Y");
      cmd.amount = Number(words[3], "STEPS");
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      cmd.name = words[1].text;
      // Checking the name now reports a misspelt key with its line number before the script starts
      // to run.
      if (!ScriptKeys::Find(cmd.name)) throw LineError("unknown key '" + cmd.name + "' (" + ScriptKeys::Names() + ")");
      break;
    case Kind::ClockAt:
      cmd.x = Number(words[1], "UNIXSECONDS");
      break;
    case Kind::ExpectState: {
      cmd.expectedText = std::string(line.substr(words[1].begin, words.back().end - words[1].begin));
      // The nesting check has to run before the parse, whose recursion depth it limits.
      CheckNesting(cmd.expectedText);
      cmd.expected = nlohmann::ordered_json::parse(cmd.expectedText, nullptr, false);
      if (cmd.expected.is_discarded() || !cmd.expected.is_object()) {
        throw LineError("expectstate needs the state as one JSON object");
      }
      break;
    }
    case Kind::Scroll:
      cmd.name = words[1].text;
      cmd.x = Number(words[2], "DY");
      break;
    case Kind::Clock:
      cmd.x = Number(words[1], "SECONDS");
      break;
    case Kind::Expect: {
      cmd.name = words[1].text;
      const auto op = Expectation::ParseOp(words[2].text);
      if (!op) throw LineError("unknown comparison '" + words[2].text + "' (use == != < <= > >=)");
      cmd.op = *op;
      // The value is everything after the operator, so a JSON array or a
      // phrase needs no quoting.
      cmd.expectedText = std::string(line.substr(words[3].begin, words.back().end - words[3].begin));
      CheckNesting(cmd.expectedText);
      cmd.expected = Expectation::ParseValue(cmd.expectedText);
      break;
    }
    case Kind::WaitFor:
      cmd.name = words[1].text;
      if (cmd.name.empty()) throw LineError("'waitfor' needs a non-empty NAME");
      cmd.x = words.size() > 2 ? Number(words[2], "SECONDS") : ScriptCommand::kDefaultWaitForSeconds;
      // words[2] exists whenever this throws: the default of 30 seconds is not negative, so a
      // negative value was written in the script.
      if (cmd.x < 0) throw LineError("SECONDS must not be negative, got '" + words[2].text + "'");
      break;
    case Kind::Click:
    case Kind::TryClick:
    case Kind::Down:
    case Kind::Up:
    case Kind::Screenshot:
    case Kind::Text:
      cmd.name = words[1].text;
      if (cmd.name.empty()) throw LineError("'" + name + "' needs a non-empty " + (cmd.kind == Kind::Screenshot ? "FILE" : "NAME"));
      break;
    case Kind::Pause:
    case Kind::Resume:
    case Kind::State:
    case Kind::Quit:
      break;
  }
  return cmd;
}

// The line without its comment and the spaces around it, as a recording repeats it.
std::string SourceOf(std::string_view line) {
  const std::vector<Word> head = Split(line, 1);
  if (head.empty()) return {};
  // expect and expectstate keep everything after their command, '#' included.
  if (head.front().text == "expect" || head.front().text == "expectstate") {
    size_t end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
    return std::string(line.substr(head.front().begin, end - head.front().begin));
  }
  // The cut runs from the first word to the last and keeps the quotes: "  tap 3 4  # here" becomes
  // "tap 3 4".
  const std::vector<Word> words = Split(line);
  return std::string(line.substr(words.front().begin, words.back().end - words.front().begin));
}

// Where the line stops being UTF-8 text (a stray byte, a cut or overlong
// sequence, a surrogate), or npos: names and values travel on as text.
size_t FirstInvalidUtf8(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    const auto byte = static_cast<unsigned char>(line[i]);
    int more = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      // The lead byte gives the number of bytes to follow, the smallest code that needs this
      // length, and its own payload bits. For C3 A9 that is one more byte, a minimum of 0x80 and
      // the bits 3.
      more = 1, min = 0x80, code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      more = 2, min = 0x800, code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      more = 3, min = 0x10000, code = byte & 0x07;
    } else {
      // A continuation byte without a lead, or a byte from F8 up, cannot start a character.
      return i;
    }
    // The last byte of the sequence would lie past the end of the line, so it is cut short.
    if (i + static_cast<size_t>(more) >= line.size()) return i;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(line[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return i;
      // Each following byte adds six bits: 3 and then 0x29 give 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below its minimum of 0x80, so it is overlong; ED A0 80 gives 0xD800, a
    // surrogate.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += static_cast<size_t>(more) + 1;
  }
  return std::string_view::npos;
}

// Uses the same blanks as Split, carriage return included, so a line that is not blank either
// yields a word or throws there.
bool Blank(std::string_view line) {
  for (char c : line) {
    if (c == '#') return true;
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

}  // namespace

std::string ScriptParser::DisplayName(const std::string& path) { return path == "-" ? "stdin" : path; }

// On success error stays empty and commands are in script order; on failure commands is empty.
ScriptParser::Result ScriptParser::Parse(std::string_view text, const std::string& fileName) {
  Result r;
  // An editor's byte-order mark would read as part of the first command.
  if (text.starts_with("\xEF\xBB\xBF")) {
    r.error = "script " + fileName + ":1: starts with a UTF-8 byte-order mark; save the script as UTF-8 without it";
    return r;
  }
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    r.error = "script " + fileName + ":1: is UTF-16 text (it starts with a byte-order mark); save the script as UTF-8";
    return r;
  }
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline still counts. A carriage return before the newline stays in
    // the line and is treated as a blank.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    if (Blank(line)) continue;
    // Lines that hold only a comment have been skipped by now, so their bytes are not checked; a
    // comment after a command is.
    if (const size_t bad = FirstInvalidUtf8(line); bad != std::string_view::npos) {
      static const char* const kHex = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(line[bad]);
      r.commands.clear();
      // The high and low four bits each pick a digit: 0xE9 gives "E9".
      const std::string hex{kHex[byte >> 4], kHex[byte & 0xF]};
      r.error = "script " + fileName + ":" + std::to_string(lineNumber) + ": byte " + std::to_string(bad + 1) +
                " of the line (0x" + hex + ") is not UTF-8 text; save the script as UTF-8";
      return r;
    }
    try {
      r.commands.push_back(ParseLine(line, lineNumber));
      r.commands.back().source = SourceOf(line);
    } catch (const LineError& e) {
      r.commands.clear();
      r.error = "script " + fileName + ":" + std::to_string(lineNumber) + ": " + e.what();
      return r;
    }
  }
  return r;
}

ScriptParser::Result ScriptParser::Load(const std::string& path, std::istream& standardInput) {
  Result r;
  const std::string shown = DisplayName(path);
  std::ifstream file;
  std::istream* in = &standardInput;
  if (path != "-") {
    std::error_code ec;
    // A directory can open like a file on Linux and fail only when read, which would look like an
    // empty script. The ec form does not throw for a missing path; the open below reports that.
    if (std::filesystem::is_directory(path, ec)) {
      r.error = "script " + shown + ": is a directory, not a script file";
      return r;
    }
    file.open(path, std::ios::binary);
    if (!file) {
      r.error = "script " + shown + ": cannot be read";
      return r;
    }
    in = &file;
  }
  // Read in pieces, so an endless stream or device stops at the limit instead of filling memory.
  std::string text;
  char chunk[64 * 1024];
  // The last piece is usually short: read then fails but gcount is above zero, so it is still
  // added. The next read gets nothing and ends the loop.
  while (in->read(chunk, sizeof chunk) || in->gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in->gcount()));
    // Tested after each piece, so text passes the limit by at most 64 KB. A script of exactly the
    // limit is accepted.
    if (text.size() > kMaxScriptBytes) {
      r.error = "script " + shown + ": larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                " MB, more than a script may hold";
      return r;
    }
  }
  return Parse(text, shown);
}

}  // namespace app

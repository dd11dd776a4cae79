#pragma once

#include <cstdint>
#include <string>

#include "app/Expectation.h"
#include "nlohmann/json.hpp"

namespace app {

// One line of an automation script, checked and with its arguments read.
struct ScriptCommand {
  enum class Kind {
    Wait,        // seconds: advance game time
    Frames,      // count: advance whole frames
    Click,       // name: a tap on the centre of the object, through the event system
    TryClick,    // name: the same tap when the object would take it, else nothing
    WaitFor,     // name, seconds: wait until the object is shown and would take a tap
    Down,        // name: the finger goes down on the object's centre
    Up,          // name: and is lifted over the object's centre
    Tap,         // x, y: a touch at a logical point (down, one frame, up)
    Scroll,      // name, amount: drag its scroll view by a normalised amount (vertical: + is up)
    Clock,       // seconds: move the wall clock
    Pause,       // the application's pause notice
    Resume,      // and its end
    Screenshot,  // name (a file): the screen as PNG
    State,       // the state as one JSON line on stdout
    Text,        // name: the text the object shows, as one JSON string line
    Expect,      // path, op, expected: compare a state field
    Quit,        // the application's quit notice; ends the script
    // A finger as the window feeds it, at logical points: what a recording holds.
    Press,        // x, y: the finger goes down
    Move,         // x, y: the finger, down, moves there
    Release,      // x, y: the finger lifts there
    Wheel,        // x, y, amount: wheel steps over the point (+ is up)
    KeyDown,      // name: a key goes down ("escape", "space", "return", "backspace")
    KeyUp,        // name: and up
    ClockAt,      // seconds: the wall clock reads this Unix time from now on
    ExpectState,  // expected: the whole state must be this JSON
  };

  // How long waitfor waits when the script gives no time (game seconds).
  static constexpr double kDefaultWaitForSeconds = 30;

  Kind kind = Kind::Frames;
  int line = 0;           // 1-based line in the script
  std::string name;       // object name, file, or state path
  double x = 0, y = 0;    // seconds, amount, or a point
  double amount = 0;      // wheel steps
  std::int64_t count = 0;
  ExpectOp op = ExpectOp::Equal;
  nlohmann::ordered_json expected;
  std::string expectedText;  // VAL as written, for messages
  std::string source;        // the line as written, comment and spaces around it left out
};

}  // namespace app

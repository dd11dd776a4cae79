/*
 * Plays timed sequences of stick moves and clock looks against SdlKeyMap and compares its answers
 * step by step. A table holds the cases; helper functions build their steps, and one test runs
 * them, giving a move to StickMoved and a look to Repeats. Time is passed in as plain seconds, so
 * the repeat delays are tested without waiting. The steps of a case share one map, so their order
 * and rising times matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SdlKeyMap.h"

namespace {

using app::SdlKeyMap;
using engine::Key;

// One thing that happens to the pad's stick, and what the map must answer:
// a move of an axis (the keys pressed and let go), or a look at the clock
// (the directions pressed again).
struct StickStep {
  // Decides which fields count: a Move uses axis, value, pressed and released, a Look uses just
  // repeated.
  enum Kind { Move, Look } kind;
  double at;  // seconds
  Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX;
  Sint16 value = 0;
  // An empty optional is itself an expectation: the move must press, or let go of, nothing.
  std::optional<Key> pressed = std::nullopt, released = std::nullopt;
  std::vector<Key> repeated = {};
};

// Callers name the pressed key first and the released one second, so a plain release has to pass
// std::nullopt before its key.
StickStep MoveX(double at, Sint16 value, std::optional<Key> pressed = std::nullopt,
                std::optional<Key> released = std::nullopt) {
  return {StickStep::Move, at, SDL_CONTROLLER_AXIS_LEFTX, value, pressed, released};
}
StickStep MoveY(double at, Sint16 value, std::optional<Key> pressed = std::nullopt,
                std::optional<Key> released = std::nullopt) {
  return {StickStep::Move, at, SDL_CONTROLLER_AXIS_LEFTY, value, pressed, released};
}
// Takes no keys, so the step expects the move to change nothing.
StickStep MoveAxis(Uint8 axis, double at, Sint16 value) { return {StickStep::Move, at, axis, value}; }
StickStep Look(double at, std::vector<Key> repeated = {}) {
  return {StickStep::Look, at, SDL_CONTROLLER_AXIS_LEFTX, 0, std::nullopt, std::nullopt, std::move(repeated)};
}

// Turns a key into its number, or "none", so that a failed comparison prints something readable
// and two empty answers compare equal.
std::string Name(std::optional<Key> key) { return key ? std::to_string(static_cast<int>(*key)) : "none"; }

struct StickCase {
  const char* what;
  std::vector<StickStep> steps;
};

constexpr Sint16 kFull = 32767;
// The thresholds come from the map's own constants, so the cases follow when those are tuned. This
// value is just past the press point, and kUnderThird just inside the release point.
constexpr Sint16 kHalfPast = SdlKeyMap::kPress + 1;
// Midway between release and press, where the answer depends on what was held before.
constexpr Sint16 kBetween = (SdlKeyMap::kPress + SdlKeyMap::kRelease) / 2;
constexpr Sint16 kUnderThird = SdlKeyMap::kRelease - 1;
constexpr double kDelay = SdlKeyMap::kRepeatDelay;
constexpr double kEvery = SdlKeyMap::kRepeatInterval;

// Example of the restarted delay: right is pressed at 0 and repeats at kDelay, then left takes
// over at kDelay + 0.05. Left is due at 2 * kDelay + 0.05, so the look at 2 * kDelay finds
// nothing. After the late look at 3, the next repeat is still not due at 3 + kEvery - 0.01.
const StickCase kCases[] = {
    {"inside the dead zone nothing is pressed",
     {MoveX(0, 2000), MoveX(0.1, -kUnderThird), MoveY(0.2, kBetween), MoveY(0.3, -kBetween), Look(5)}},
    {"each way of each axis is its own direction",
     {MoveX(0, kHalfPast, Key::PadRight), MoveX(0.1, 0, std::nullopt, Key::PadRight),
      MoveX(0.2, -kHalfPast, Key::PadLeft), MoveX(0.3, 0, std::nullopt, Key::PadLeft),
      MoveY(0.4, kFull, Key::PadDown), MoveY(0.5, 0, std::nullopt, Key::PadDown),
      MoveY(0.6, -kFull, Key::PadUp), MoveY(0.7, 0, std::nullopt, Key::PadUp)}},
    {"between a third and half way the stick keeps what it held",
     {MoveX(0, kBetween), MoveX(0.1, kFull, Key::PadRight), MoveX(0.2, kBetween), MoveX(0.3, kHalfPast),
      MoveX(0.4, kUnderThird, std::nullopt, Key::PadRight), MoveX(0.5, kBetween)}},
    {"flicked across, the stick lets go of one way and presses the other",
     {MoveY(0, -kFull, Key::PadUp), MoveY(0.05, kFull, Key::PadDown, Key::PadUp)}},
    {"the other sticks and the triggers are not directions",
     {MoveAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0, kFull), MoveAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0, -kFull),
      MoveAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, kFull), Look(2)}},
    {"held, a direction repeats after the delay and then at each interval",
     {MoveX(1, kFull, Key::PadRight), Look(1 + kDelay - 0.01), Look(1 + kDelay, {Key::PadRight}),
      Look(1 + kDelay + kEvery - 0.01), Look(1 + kDelay + kEvery, {Key::PadRight}),
      Look(1 + kDelay + 2 * kEvery, {Key::PadRight})}},
    {"a late look presses once, not once per interval missed",
     {MoveY(0, kFull, Key::PadDown), Look(3, {Key::PadDown}), Look(3 + kEvery - 0.01)}},
    {"let go, the direction no longer repeats",
     {MoveX(0, -kFull, Key::PadLeft), MoveX(0.2, 0, std::nullopt, Key::PadLeft), Look(kDelay + 1)}},
    {"a new direction waits the whole delay again",
     {MoveX(0, kFull, Key::PadRight), Look(kDelay, {Key::PadRight}), MoveX(kDelay + 0.05, -kFull, Key::PadLeft, Key::PadRight),
      Look(2 * kDelay), Look(2 * kDelay + 0.05, {Key::PadLeft})}},
    {"a diagonal repeats both of its directions",
     {MoveX(0, kFull, Key::PadRight), MoveY(0, -kFull, Key::PadUp), Look(kDelay, {Key::PadRight, Key::PadUp})}},
};

TEST(SdlKeyMapStick, DeadZoneDirectionsAndRepeat) {
  for (const StickCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh map for each case, so no held direction or pending repeat carries over.
    SdlKeyMap map;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const StickStep& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (step.kind == StickStep::Move) {
        const SdlKeyMap::StickChange change = map.StickMoved(step.axis, step.value, step.at);
        EXPECT_EQ(Name(change.pressed), Name(step.pressed));
        EXPECT_EQ(Name(change.released), Name(step.released));
      } else {
        // Vectors compare in order, so the diagonal case also fixes that PadRight is reported
        // before PadUp. The call moves the next repeat on, so it must run once per look.
        EXPECT_EQ(map.Repeats(step.at), step.repeated);
      }
    }
  }
}

}  // namespace

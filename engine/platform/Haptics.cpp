/*
 * Turns a preset into timed rumble pulses. Play stamps each pulse with a due time and queues it,
 * and Update sends those that have come due to the pad. Everything shares one static State without
 * locking. Until Init succeeds, and again after Shutdown, no pad is opened and Play only updates
 * its counters. The pad is looked up on demand, so one plugged in later is found by the next call
 * that needs it.
 */
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Pending {
  HapticPulse pulse;
  double due;  // unscaled seconds
};

struct State {
  bool enabled = true;
  bool subsystem = false;
  SDL_GameController* pad = nullptr;
  std::deque<Pending> pending;
  std::uint64_t plays = 0;
  std::uint64_t rumbles = 0;
  std::optional<HapticPreset> last;
};
State& S() {
  static State state;
  return state;
}

// Maps 0..1 to SDL's 16-bit range, clamping first so the cast cannot wrap: 0.5 gives 32767.5,
// rounded to 32768.
Uint16 Strength(float v) { return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 0xFFFF)); }

// The open pad, or the first connected one that can rumble.
SDL_GameController* Pad() {
  State& s = S();
  if (!s.subsystem) return nullptr;
  // A pad that was unplugged is closed here, and the search below may find a replacement in the
  // same call.
  if (s.pad && !SDL_GameControllerGetAttached(s.pad)) {
    SDL_GameControllerClose(s.pad);
    s.pad = nullptr;
  }
  if (s.pad) return s.pad;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    if (SDL_GameControllerHasRumble(pad)) {
      s.pad = pad;
      Debug::Log(std::string("Haptics: rumble on ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "a pad"));
      return pad;
    }
    // A pad without rumble is closed again, so no handle is held for it.
    SDL_GameControllerClose(pad);
  }
  return nullptr;
}

void Send(const HapticPulse& pulse) {
  SDL_GameController* pad = Pad();
  if (!pad) return;
  // SDL returns 0 on success, so only accepted pulses are counted.
  if (SDL_GameControllerRumble(pad, Strength(pulse.low), Strength(pulse.high), static_cast<Uint32>(pulse.durationMs)) == 0) {
    ++S().rumbles;
  }
}
}  // namespace

bool Haptics::Init() {
  State& s = S();
  // SDL counts subsystem starts, so a repeated Init must not add one: Shutdown quits just once.
  if (s.subsystem) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Debug::Log(std::string("Haptics: no game-controller support (") + SDL_GetError() + ")");
    return false;
  }
  s.subsystem = true;
  return true;
}

void Haptics::Shutdown() {
  State& s = S();
  s.pending.clear();
  // The pad has to be closed while its subsystem is still running.
  if (s.pad) SDL_GameControllerClose(s.pad);
  s.pad = nullptr;
  if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.subsystem = false;
}

void Haptics::SetEnabled(bool enabled) {
  S().enabled = enabled;
  // Drops pulses still waiting; one already sent runs out its duration.
  if (!enabled) S().pending.clear();
}
bool Haptics::enabled() { return S().enabled; }

void Haptics::Play(HapticPreset preset, bool force) {
  State& s = S();
  if (preset == HapticPreset::Count || (!s.enabled && !force)) return;
  // Counted ahead of the pad check, so the counters advance without a device.
  ++s.plays;
  s.last = preset;
  if (!Pad()) return;
  // A new pattern replaces the rest of the one still running.
  s.pending.clear();
  double due = Time::unscaledTime();
  for (const HapticPulse& pulse : Pattern(preset)) {
    s.pending.push_back({pulse, due});
    // For Success, 40 ms of rumble and 70 ms of pause put the second pulse 0.11 s after the first.
    due += (pulse.durationMs + pulse.pauseAfterMs) / 1000.0;
  }
  // The first pulse is due now, so this sends it without waiting for the next frame.
  Update();
}

void Haptics::Update() {
  State& s = S();
  const double now = Time::unscaledTime();
  // The queue is in due order, so checking the front is enough. The small margin absorbs rounding
  // in the summed times. After a long frame several pulses may go out in one call, each replacing
  // the rumble before it.
  while (!s.pending.empty() && s.pending.front().due <= now + 1e-6) {
    Send(s.pending.front().pulse);
    s.pending.pop_front();
  }
}

const std::vector<HapticPulse>& Haptics::Pattern(HapticPreset preset) {
  static const std::vector<HapticPulse> patterns[] = {
      /* Tick    */ {{0.0f, 0.35f, 20, 0}},
      /* Tap     */ {{0.15f, 0.45f, 35, 0}},
      /* Bump    */ {{0.45f, 0.6f, 50, 0}},
      /* Thud    */ {{0.9f, 0.7f, 80, 0}},
      /* Snap    */ {{0.3f, 1.0f, 30, 0}},
      /* Cushion */ {{0.5f, 0.15f, 90, 0}},
      /* Success */ {{0.2f, 0.5f, 40, 70}, {0.4f, 0.9f, 60, 0}},
      /* Warning */ {{0.5f, 0.6f, 60, 90}, {0.5f, 0.6f, 60, 0}},
      /* Failure */ {{0.7f, 0.8f, 60, 60}, {0.55f, 0.6f, 60, 60}, {0.4f, 0.4f, 90, 0}},
  };
  // The table is indexed by the enum value, so its order must match; this catches only a differing
  // count.
  static_assert(std::size(patterns) == static_cast<size_t>(HapticPreset::Count));
  static const std::vector<HapticPulse> none;
  const auto index = static_cast<size_t>(preset);
  // Count and values beyond it yield the empty pattern.
  return index < std::size(patterns) ? patterns[index] : none;
}

const char* Haptics::PresetName(HapticPreset preset) {
  static const char* names[] = {"Tick", "Tap", "Bump", "Thud", "Snap", "Cushion", "Success", "Warning", "Failure"};
  static_assert(std::size(names) == static_cast<size_t>(HapticPreset::Count));
  const auto index = static_cast<size_t>(preset);
  return index < std::size(names) ? names[index] : "None";
}

bool Haptics::padConnected() { return Pad() != nullptr; }
std::uint64_t Haptics::playCount() { return S().plays; }
std::optional<HapticPreset> Haptics::lastPlayed() { return S().last; }
std::uint64_t Haptics::rumbleCount() { return S().rumbles; }

void Haptics::ResetCounters() {
  // Only the statistics are reset; the switch, the pad and queued pulses stay as they are.
  S().plays = 0;
  S().rumbles = 0;
  S().last.reset();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lab {

// One simulated player: how often they look in, whether they sleep, spend
// gems and rearrange their deck, and which bot plays their battles.
struct CampaignSetup {
  int index = 0;              // the campaign's number in the run
  std::uint64_t seed = 1;
  double checkInHours = 4;    // time between check-ins
  bool nightGap = false;      // no check-ins from 23:00 to 07:00
  bool spendGems = false;     // opens the running chest with gems when they suffice
  bool bestDeck = false;      // false: keeps the starting deck; true: best levels per tier
  // Battles played at each check-in; 0: by the time away (1 after an hour or
  // less, 2 up to four hours, 3 after longer), as players who look in more
  // often play shorter sessions.
  int battlesPerCheckIn = 0;
  int Battles() const;
  std::string policy = "greedy";
  double maxHours = 1500;     // gives up after this much simulated time

  // "4h", "1h+night+gems+best": the profile as the report groups it.
  std::string Profile() const;
};

// What a campaign run asks for: profiles × campaigns each.
struct CampaignPlan {
  std::vector<CampaignSetup> profiles{CampaignSetup{}};
  int campaigns = 8;
  std::uint64_t firstSeed = 1;

  std::vector<CampaignSetup> Campaigns() const;
  // Parses "4h", "1h+night", "8h+gems+best" (a comma-separated list).
  bool ParseProfiles(const std::string& text, std::string& error);
};

// A player's journey from an empty save: the tutorial, then check-ins on a
// simulated clock; at each one the game is launched, ready chests are opened,
// gems spent if the player does, warriors levelled up (cheapest first), the
// deck set, a few battles played at the world and difficulty the battle tab
// offers, a chest timer started, and the game closed until the next check-in.
// Everything is done through the game's own screens and operations.
class Campaign {
 public:
  // The whole campaign: its events as a JSON array on one line.
  static std::string Play(const CampaignSetup& setup);
  // The campaigns' events, one JSON line each.
  static std::vector<std::string> Lines(const std::vector<std::string>& results);
  // Per profile: hours and battles to win everything (median, range), first-try win rates.
  static std::string Summary(const std::vector<std::string>& lines);
};

}  // namespace lab

/*
 * Plays whole campaigns on a simulated clock and turns them into JSON events, then into a text
 * summary. Journey carries one player from the tutorial through repeated launches: a wall time
 * goes into a GameLaunch, the session moves it on, and NextCheckIn picks the time of the next
 * launch. Inside a session, wallets taken before and after an action feed the economy totals, and
 * the noted world and difficulty say which cell a battle result belongs to. The plan's parser
 * produces the setups, and Summary groups the finished events by the profile text that each event
 * carries.
 */
#include "lab/Campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/platform/StoredSettings.h"
#include "lab/BattleRunner.h"
#include "lab/GameLaunch.h"
#include "lab/MenuBot.h"
#include "lab/Policy.h"

namespace lab {

namespace {

using Json = nlohmann::ordered_json;
using GameManager::GameManagerController;
using GameManager::WarriorTier;

// The first start: a morning at 09:00 (UTC, the game's local time here).
constexpr double kDay = 86400;
// 1,800,000,000 falls 28,800 seconds (08:00) into its day, so this comes to 1,800,003,600, which
// is 09:00 that same day.
constexpr double kStart = 1'800'000'000 - std::fmod(1'800'000'000.0, kDay) + 9 * 3600;
constexpr double kNightStarts = 23, kNightEnds = 7;
// A chest this quick to open is started during a check-in: it opens while the player fights.
constexpr int kQuickChestMinutes = 10;

double Round1(double v) { return std::round(v * 10) / 10; }

struct Wallet {
  long long coins = 0, gems = 0, cards = 0;
  static Wallet Of(const GameManagerController& gm) {
    Wallet w{gm.CurrentCoins(), gm.Gems(), 0};
    for (const std::string& id : gm.WarriorIds()) w.cards += gm.GetWarriorCards(id);
    return w;
  }
};

struct Economy {
  long long coinsEarned = 0, coinsSpent = 0, gemsEarned = 0, gemsSpent = 0, cardsEarned = 0, cardsSpent = 0;
  int chestsWon = 0, chestsKept = 0, chestsDiscarded = 0, levelUps = 0;
  // What happened between two wallets, counted as earned or spent by sign.
  void Add(const Wallet& before, const Wallet& after) {
    // Books only the net change: coins going from 100 to 70 add 30 to spent, even if some were
    // earned in between. Gains and costs that should show separately need a wallet pair each.
    auto book = [](long long d, long long& earned, long long& spent) { (d >= 0 ? earned : spent) += std::llabs(d); };
    book(after.coins - before.coins, coinsEarned, coinsSpent);
    book(after.gems - before.gems, gemsEarned, gemsSpent);
    book(after.cards - before.cards, cardsEarned, cardsSpent);
  }
};

// Keeps what must outlast a single launch: the attempts and wins per cell, the economy totals and
// the events so far. Each launch gets only a seed and a wall time from here, so the game's own
// progress has to come from its stored settings.
class Journey {
 public:
  explicit Journey(const CampaignSetup& setup) : setup_(setup) {}

  Json Run() {
    // Done once, before the first launch; clearing again later would throw away the progress that
    // the check-ins build on.
    engine::StoredSettings::instance().DeleteAll();
    double wall = kStart;
    bool done = false;
    {
      // The first launch sits in its own block so that it is destroyed before the loop below
      // creates another.
      GameLaunch game(Seed(), wall);
      if (!game.ready()) return Fail("the game did not start: " + game.dataError());
      Bot();
      if (!MenuBot::PlayTutorial(game, *bot_, 3600)) return Fail("the tutorial got stuck");
      hour_ = (game.wallNow() - kStart) / 3600;
      Event({{"event", "tutorialDone"}, {"battles", battles_}});
      // The battle the tutorial's last step started is the player's first of their own.
      const Wallet before = Wallet::Of(game.gm());
      // Noted before the battle is played out, because Record books the result on the noted cell
      // and the game may offer another one afterwards.
      NoteCell(game.gm());
      Record(game, BattleRunner::Finish(game, *Bot(), BattleRunner::kDefaultMaxSeconds, true), 0, before);
      done = Session(game, false);
      wall = game.wallNow();
    }
    // The time limit is tested between check-ins only, so a campaign can end somewhat later than
    // maxHours.
    while (!done && (wall - kStart) / 3600 < setup_.maxHours) {
      wall = NextCheckIn(wall);
      GameLaunch game(Seed(), wall);
      done = Session(game, true);
      wall = game.wallNow();
    }
    hour_ = (wall - kStart) / 3600;
    // A finished campaign reports the hour of its deciding win, not the end of the session in
    // which it happened; an unfinished one reports when it stopped.
    Event({{"event", "end"}, {"finished", done}, {"hours", Round1(finishHour_ >= 0 ? finishHour_ : hour_)},
           {"battles", battles_}, {"checkIns", checkIns_}});
    return events_;
  }

 private:
  // Gives each launch its own seed while keeping the run repeatable: setup seed 3 yields 300000,
  // 300001 and so on. Ranges of neighbouring setup seeds stay apart up to 100,000 launches.
  std::uint64_t Seed() { return setup_.seed * 100000 + launches_++; }
  // Builds a new policy on each call, so a battle starts with a bot that remembers nothing of the
  // last one. bot_ owns it, and the returned pointer is valid until the next call.
  Policy* Bot() {
    std::string error;
    bot_ = PolicyRegistry::Make(setup_.policy, error);
    return bot_.get();
  }

  Json Fail(const std::string& why) {
    Event({{"event", "error"}, {"error", why}});
    return events_;
  }

  // Puts the common fields in front of the event's own. The hour comes from hour_, so callers
  // bring that up to date first.
  void Event(Json fields) {
    Json e;
    e["kind"] = "campaign";
    e["campaign"] = setup_.index;
    e["profile"] = setup_.Profile();
    e["hour"] = Round1(hour_);
    for (auto& [k, v] : fields.items()) e[k] = v;
    events_.push_back(std::move(e));
  }

  double NextCheckIn(double wall) const {
    const double interval = setup_.checkInHours * 3600;
    // Check-ins lie on a fixed grid counted from kStart, however long a session took. The small
    // addend moves a time that is exactly on the grid to the following point: with 4 hours, 13:00
    // gives 17:00, not 13:00 again.
    double next = kStart + std::ceil((wall - kStart) / interval + 1e-9) * interval;
    if (setup_.nightGap) {
      const double hourOfDay = std::fmod(next, kDay) / 3600;
      if (hourOfDay >= kNightStarts || hourOfDay < kNightEnds) {
        // A check-in due at 23:00 moves to 07:00 of the next day, one due at 01:00 to 07:00 of the
        // same day. The grid itself does not shift, so with 4-hour steps 07:00 is followed by
        // 09:00.
        const double morning = next - std::fmod(next, kDay) + kNightEnds * 3600;
        next = hourOfDay >= kNightStarts ? morning + kDay : morning;
      }
    }
    return next;
  }

  // One check-in; true once everything is won.
  bool Session(GameLaunch& game, bool fresh) {
    GameManagerController& gm = game.gm();
    // The session that continues the tutorial's launch is not fresh, so it does not count as a
    // check-in.
    if (fresh) ++checkIns_;
    hour_ = (game.wallNow() - kStart) / 3600;
    MenuBot::ClearPopups(game, 30);
    CollectReadyChests(game);
    if (setup_.spendGems) SpendGems(game);
    LevelUp(game);
    if (setup_.bestDeck) ChooseDeck(gm);
    for (int b = 0; b < setup_.Battles() && !Finished(); ++b) {
      // A chest that opens within a battle or two is started now; the long
      // one for the time away waits for the end of the check-in.
      StartChest(game, true, kQuickChestMinutes);
      GoToFrontier(game);
      const Wallet before = Wallet::Of(gm);
      int freeSlots = 0;
      // Counted before the battle, since a chest won in it would take up a slot; Record needs the
      // earlier number to tell a discarded chest from other wins without one.
      for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) freeSlots += gm.IsChestSlotFree(i) ? 1 : 0;
      const BattleOutcome outcome = BattleRunner::Play(game, *Bot(), BattleRunner::kDefaultMaxSeconds, true);
      if (!outcome.started) break;
      Record(game, outcome, freeSlots, before);
      CollectReadyChests(game);
      if (setup_.spendGems) SpendGems(game);
      LevelUp(game);
    }
    // Last, so that the choice is made with the real time left until the next check-in, after the
    // battles have used theirs.
    StartChest(game);
    hour_ = (game.wallNow() - kStart) / 3600;
    const Wallet w = Wallet::Of(gm);
    Event({{"event", "checkIn"}, {"coins", w.coins}, {"gems", w.gems}, {"cards", w.cards},
           {"coinsEarned", economy_.coinsEarned}, {"coinsSpent", economy_.coinsSpent},
           {"gemsEarned", economy_.gemsEarned}, {"gemsSpent", economy_.gemsSpent},
           {"cardsEarned", economy_.cardsEarned}, {"cardsSpent", economy_.cardsSpent},
           {"chestsWon", economy_.chestsWon}, {"chestsKept", economy_.chestsKept},
           {"chestsDiscarded", economy_.chestsDiscarded}, {"levelUps", economy_.levelUps},
           {"waitingForCoins", waitingForCoins_}});
    return Finished();
  }

  // finishHour_ stays at -1 until the deciding win, so zero or more means finished.
  bool Finished() const { return finishHour_ >= 0; }

  void Record(GameLaunch& game, const BattleOutcome& outcome, int freeSlots, const Wallet& before) {
    GameManagerController& gm = game.gm();
    MenuBot::ClearPopups(game, 30);  // a new world's reward plays after a first win
    // The popups are cleared first so that a reward they hand out is part of the second wallet.
    economy_.Add(before, Wallet::Of(gm));
    ++battles_;
    const auto cell = std::make_pair(cellWorld_, cellDifficulty_);
    const int attempt = ++attempts_[cell];
    // Must be worked out before the cell is added to won_ below, or no win would count as the
    // first.
    const bool firstWin = outcome.won && !won_.count(cell);
    if (outcome.won) {
      won_.insert(cell);
      ++economy_.chestsWon;
      if (outcome.chest) {
        ++economy_.chestsKept;
      } else if (freeSlots == 0) {
        // Only a win without a chest while no slot was free counts here. A win without a chest
        // despite a free slot raises chestsWon alone, so kept and discarded need not add up to
        // won.
        ++economy_.chestsDiscarded;
      }
    }
    hour_ = (game.wallNow() - kStart) / 3600;
    Json e = {{"event", "battle"},  {"world", cell.first},        {"difficulty", cell.second},
              {"won", outcome.won}, {"ended", outcome.ended},      {"seconds", Round1(outcome.seconds)},
              {"attempt", attempt}, {"firstWin", firstWin},        {"levels", arrivalLevels_},
              {"chest", outcome.chest ? Json(*outcome.chest) : Json(nullptr)},
              {"bossHealth", std::round(outcome.bossHealth * 1000) / 1000}};
    Event(std::move(e));
    // Worlds count from 0, so with 6 worlds the campaign is finished by the first win in world 5
    // at the highest difficulty. That one cell decides; the others are not checked.
    if (firstWin && cell.first == gm.TotalWorlds() - 1 &&
        cell.second == gm.generalData["Gameplay"]["MaxDifficultyLevel"].AsInt()) {
      finishHour_ = hour_;
    }
    // Runs after the event is built, because it replaces the cell and the levels that the event
    // reports.
    NoteCell(gm);
  }

  // Within a difficulty the player goes world by world: the first world not
  // yet won at this difficulty, chosen with the battle tab's arrows.
  void GoToFrontier(GameLaunch& game) {
    GameManagerController& gm = game.gm();
    const int d = gm.CurrentDifficultyLevel();
    // The search begins at world 1 for difficulty 1 and at world 0 for the others. At difficulty 2
    // with worlds 0 and 1 won, the target is 2; if all are won it stays at the last world.
    int target = d == 1 ? 1 : 0;
    while (target < gm.TotalWorlds() - 1 && won_.count({target, d})) ++target;
    // The number of taps is bounded, so an arrow that does not change the world cannot hold the
    // loop forever.
    for (int tries = 0; tries < 2 * gm.TotalWorlds() && gm.CurrentWorld() != target; ++tries) {
      const char* arrow = gm.CurrentWorld() < target ? "NextWorldButton" : "PreviousWorldButton";
      if (!game.TapWhenShown(arrow, 5)) break;
      // A condition that is never true makes StepUntil a plain wait, here for the tap to take
      // effect.
      game.StepUntil([] { return false; }, 0.2);
    }
    NoteCell(gm);
  }

  // The world and difficulty the battle tab offers now, and the deck's levels on arrival there.
  void NoteCell(GameManagerController& gm) {
    cellWorld_ = gm.CurrentWorld();
    cellDifficulty_ = gm.CurrentDifficultyLevel();
    std::ostringstream levels;
    const WarriorTier tiers[] = {WarriorTier::Common, WarriorTier::Rare, WarriorTier::Epic};
    for (WarriorTier t : tiers) {
      double sum = 0;
      int n = 0;
      const auto deck = gm.PlayerDeck.find(t);
      if (deck != gm.PlayerDeck.end()) {
        for (const std::string& id : deck->second) {
          sum += GameManagerController::GetWarriorLevel(id);
          ++n;
        }
      }
      // Gives the average level per tier, rounded to a tenth: levels 3, 4 and 4 become 3.7. A tier
      // with no warriors is written as 1, so the text has three parts in all cases.
      levels << (t == WarriorTier::Common ? "" : "/") << Round1(n ? sum / n : 1);
    }
    arrivalLevels_ = levels.str();
  }

  // Taps each unlocked chest and clears the popups that follow before taking the second wallet, so
  // what the chest gave is counted. A slot that cannot be tapped is passed over and the next one
  // tried.
  void CollectReadyChests(GameLaunch& game) {
    GameManagerController& gm = game.gm();
    for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) {
      if (gm.IsChestSlotFree(i) || !gm.PeekChestSlotStatus(i).isUnlocked) continue;
      const Wallet before = Wallet::Of(gm);
      if (game.TapWhenShown("ChestSlot_" + std::to_string(i), 5)) MenuBot::ClearPopups(game, 60);
      economy_.Add(before, Wallet::Of(gm));
    }
  }

  // A player who spends gems opens chests with them as long as they last,
  // the quickest (cheapest) first.
  void SpendGems(GameLaunch& game) {
    GameManagerController& gm = game.gm();
    // Each round collects what is ready, starts the shortest chest if none is running, and pays to
    // open the running one. The number of slots limits the rounds in one call.
    for (int opened = 0; opened < GameManagerController::CHESTS_COUNT; ++opened) {
      CollectReadyChests(game);
      if (gm.RunningChestSlot() < 0) StartChest(game, true);
      const int slot = gm.RunningChestSlot();
      if (slot < 0 || gm.IsChestSlotFree(slot) || gm.PeekChestSlotStatus(slot).isUnlocked) return;
      if (gm.Gems() < gm.GetChestGemOpenPrice(slot)) return;
      const Wallet before = Wallet::Of(gm);
      const bool tapped =
          game.TapWhenShown("ChestSlot_" + std::to_string(slot), 5) && game.TapWhenShown("OpenChestNowButton", 5);
      MenuBot::ClearPopups(game, 60);
      economy_.Add(before, Wallet::Of(gm));
      // Leaves only after the popups are cleared and the wallets booked, so a half-done tap does
      // not block the next step.
      if (!tapped) return;
    }
  }

  // The longest chest that opens before the next check-in, else the shortest;
  // with shortest, the shortest (not longer than maxMinutes).
  void StartChest(GameLaunch& game, bool shortest = false, int maxMinutes = 1 << 30) {
    GameManagerController& gm = game.gm();
    // One chest runs at a time, so a running one makes this call do nothing.
    if (gm.RunningChestSlot() >= 0) return;
    const double gapMinutes = (NextCheckIn(game.wallNow()) - game.wallNow()) / 60;
    int best = -1, bestMinutes = 0;
    bool bestFits = false;
    for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) {
      if (gm.IsChestSlotFree(i)) continue;
      const GameManager::ChestSlotStatus s = gm.PeekChestSlotStatus(i);
      if (s.isRunning || s.isUnlocked) continue;
      const int minutes = gm.GetChestWaitingTime(s.chestType);
      // With shortest set nothing counts as fitting, which leaves only the last test below to
      // choose, and that one prefers fewer minutes.
      const bool fits = !shortest && minutes <= gapMinutes;
      // With a gap of 240 minutes, chests of 180, 480 and 30 give 180: it fits, 480 does not, and
      // 30 is shorter. With only 480 and 720 nothing fits, so 480 wins. On a tie the lower slot
      // stays chosen.
      const bool better = best < 0 || (fits && !bestFits) || (fits && bestFits && minutes > bestMinutes) ||
                          (!fits && !bestFits && minutes < bestMinutes);
      if (better) {
        best = i;
        bestMinutes = minutes;
        bestFits = fits;
      }
    }
    if (best < 0 || (shortest && bestMinutes > maxMinutes)) return;
    if (game.TapWhenShown("ChestSlot_" + std::to_string(best), 5)) game.TapWhenShown("StartChestPopupButton", 5);
    MenuBot::ClearPopups(game, 5);
  }

  // Cheapest first, on the warriors tab, through the cards' own level-up.
  void LevelUp(GameLaunch& game) {
    GameManagerController& gm = game.gm();
    waitingForCoins_ = 0;
    if (!game.TapWhenShown("UpgradeSectionButton", 5)) return;
    auto* menu = game.scene().FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
    game.StepUntil([] { return false; }, 0.6);  // the tab's fade
    while (true) {
      // Rebuilt in each round, because a level-up changes cards, costs and coins. Keyed by warrior
      // id, since several cells can show the same warrior; the cheapest cell stands for it, and
      // the size counts warriors rather than cells.
      std::map<std::string, MainMenuUI::WarriorUpgradeCellController*> ready;
      for (auto* cell : game.scene().FindObjectsOfType<MainMenuUI::WarriorUpgradeCellController>(false)) {
        const auto& id = cell->WarriorId();
        if (!id || cell->cardStatus() == GameManager::WarriorCardStatus::Locked) continue;
        if (cell->warriorCards() < cell->warriorUpgradeCardsCost) continue;
        auto& slot = ready[*id];
        if (!slot || cell->warriorUpgradeCoinsCost < slot->warriorUpgradeCoinsCost) slot = cell;
      }
      MainMenuUI::WarriorUpgradeCellController* cheapest = nullptr;
      for (auto& [id, cell] : ready) {
        if (!cheapest || cell->warriorUpgradeCoinsCost < cheapest->warriorUpgradeCoinsCost) cheapest = cell;
      }
      if (!cheapest) break;
      // If the cheapest is out of reach, so are the rest. With 100 coins and costs of 120 and 200,
      // two warriors have cards enough and wait for coins.
      if (gm.CurrentCoins() < cheapest->warriorUpgradeCoinsCost) {
        waitingForCoins_ = static_cast<int>(ready.size());
        break;
      }
      const Wallet before = Wallet::Of(gm);
      const int level = GameManagerController::GetWarriorLevel(*cheapest->WarriorId());
      // The card's Upgrade opens its info popup; its level-up button is tapped
      // as a player would, then the upgrade popup is closed.
      cheapest->OnUpgradeClicked();
      game.StepUntil([] { return false; }, 0.3);
      if (!menu || !menu->UpgradeButton || !game.finger().Tap(menu->UpgradeButton->gameObject())) break;
      game.Step();
      game.StepUntil([&] { return GameManagerController::GetWarriorLevel(*cheapest->WarriorId()) > level; }, 10);
      MenuBot::ClearPopups(game, 30);
      // A level that did not rise ends the loop; otherwise the same card would be picked again
      // without end. Nothing is booked for such a try.
      if (GameManagerController::GetWarriorLevel(*cheapest->WarriorId()) <= level) break;
      economy_.Add(before, Wallet::Of(gm));
      ++economy_.levelUps;
    }
    game.TapWhenShown("MainMenuSwitchButton", 5);
    // Later steps tap things on the battle tab, so this waits until its button can be tapped. The
    // breaks above lead here too, which is why they do not return.
    game.StepUntil([&] { return game.finger().CanTap("BattleButton"); }, 5);
    NoteCell(gm);
  }

  // Per tier, the highest levels among the warriors the player has.
  void ChooseDeck(GameManagerController& gm) {
    for (auto& [tier, ids] : gm.PlayerDeck) {
      std::vector<std::string> have;
      for (const std::string& id : gm.WarriorIds()) {
        if (GameManagerController::GetWarriorTier(id) == tier &&
            gm.GetWarriorCardStatus(id) != GameManager::WarriorCardStatus::Locked) {
          have.push_back(id);
        }
      }
      // The stable sort keeps the order of WarriorIds among equal levels, so the same levels give
      // the same deck each time.
      std::stable_sort(have.begin(), have.end(), [](const std::string& a, const std::string& b) {
        return GameManagerController::GetWarriorLevel(a) > GameManagerController::GetWarriorLevel(b);
      });
      const auto limit = gm.PlayerDeckCardLimits.find(tier);
      const std::size_t n = limit == gm.PlayerDeckCardLimits.end() ? ids.size() : static_cast<std::size_t>(limit->second);
      // With a limit of 3 and levels 2, 5, 2 and 4, the deck becomes 5, 4 and the first 2. A tier
      // with too few unlocked warriors keeps its deck as it is.
      if (have.size() >= n) ids.assign(have.begin(), have.begin() + static_cast<long>(n));
    }
    gm.SavePlayerDeck();
    NoteCell(gm);
  }

  // Only a reference, so the setup must outlive the Journey.
  const CampaignSetup& setup_;
  std::unique_ptr<Policy> bot_;
  Json events_ = Json::array();
  double hour_ = 0, finishHour_ = -1;
  int battles_ = 0, checkIns_ = 0, launches_ = 0, waitingForCoins_ = 0;
  int cellWorld_ = 1, cellDifficulty_ = 1;
  std::string arrivalLevels_ = "1/1/1";
  std::map<std::pair<int, int>, int> attempts_;
  std::set<std::pair<int, int>> won_;
  Economy economy_;
};

// Takes a copy, so sorting leaves the caller's order alone. For 1, 2, 10 and 20 it gives 6, the
// mean of the middle two; an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int CampaignSetup::Battles() const {
  if (battlesPerCheckIn > 0) return battlesPerCheckIn;
  return checkInHours <= 1 ? 1 : checkInHours <= 4 ? 2 : 3;
}

// Only parts that differ from the defaults are added, and %g writes 4 as "4h" and 0.5 as "0.5h".
// Summary groups by this text, so setups that differ only in something left out here, such as
// maxHours, fall into one group.
std::string CampaignSetup::Profile() const {
  char hours[32];
  std::snprintf(hours, sizeof hours, "%gh", checkInHours);
  std::string p = hours;
  if (nightGap) p += "+night";
  if (spendGems) p += "+gems";
  if (bestDeck) p += "+best";
  if (battlesPerCheckIn > 0) p += "+" + std::to_string(battlesPerCheckIn) + "battles";
  if (policy != "greedy") p += "+" + policy;
  return p;
}

std::vector<CampaignSetup> CampaignPlan::Campaigns() const {
  std::vector<CampaignSetup> out;
  int index = 0;
  for (const CampaignSetup& profile : profiles) {
    for (int c = 0; c < campaigns; ++c) {
      CampaignSetup s = profile;
      s.index = index++;
      // Seeds start over for each profile, so profiles are compared on the same seeds, while the
      // index runs on. Two profiles with 8 campaigns have indexes 0 to 15 and seeds 1 to 8 twice.
      s.seed = firstSeed + static_cast<std::uint64_t>(c);
      out.push_back(s);
    }
  }
  return out;
}

bool CampaignPlan::ParseProfiles(const std::string& text, std::string& error) {
  // Taken before the list is cleared: settings already made on the first profile, such as the
  // policy, carry over to each parsed one. On an error the old list is gone already.
  const CampaignSetup defaults = profiles.empty() ? CampaignSetup{} : profiles.front();
  profiles.clear();
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    CampaignSetup s = defaults;
    std::stringstream parts(item);
    std::string part;
    bool first = true;
    while (std::getline(parts, part, '+')) {
      if (first) {
        char* end = nullptr;
        const double h = std::strtod(part.c_str(), &end);
        // The rest after the number must be exactly "h", so "4" and "4hr" are refused. A bare "h"
        // reads as 0 and fails the range test, written as !(h > 0) so that it catches NaN too. The
        // upper limit is 168 hours, a week.
        if (part.empty() || !end || std::string(end) != "h" || !(h > 0) || h > 24 * 7) {
          error = "profile '" + item + "': start with the hours between check-ins, as in 4h";
          return false;
        }
        s.checkInHours = h;
        first = false;
      } else if (part == "night") {
        s.nightGap = true;
      } else if (part == "gems") {
        s.spendGems = true;
      } else if (part == "best") {
        s.bestDeck = true;
      } else {
        error = "profile '" + item + "': unknown part '" + part + "' (night, gems or best)";
        return false;
      }
    }
    profiles.push_back(s);
  }
  if (profiles.empty()) {
    error = "no profile given";
    return false;
  }
  return true;
}

std::string Campaign::Play(const CampaignSetup& setup) { return Journey(setup).Run().dump(); }

std::vector<std::string> Campaign::Lines(const std::vector<std::string>& results) {
  std::vector<std::string> lines;
  for (const std::string& r : results) {
    const Json events = Json::parse(r, nullptr, false);
    // Parsing without exceptions gives a discarded value for broken text, so one unreadable result
    // is skipped and the others still count.
    if (events.is_discarded() || !events.is_array()) continue;
    for (const Json& e : events) lines.push_back(e.dump());
  }
  return lines;
}

std::string Campaign::Summary(const std::vector<std::string>& lines) {
  struct Profile {
    std::vector<double> hours, battles;
    int campaigns = 0, finished = 0;
    std::map<std::pair<int, int>, std::pair<int, int>> firstTry;  // cell: won at first try, tried
  };
  std::map<std::string, Profile> profiles;
  for (const std::string& line : lines) {
    const Json e = Json::parse(line, nullptr, false);
    if (e.is_discarded()) continue;
    Profile& p = profiles[e.value("profile", "")];
    const std::string event = e.value("event", "");
    if (event == "end") {
      ++p.campaigns;
      if (e.value("finished", false)) {
        ++p.finished;
        // Hours and battles are gathered from finished campaigns only; the rest show up just in
        // the "finished x of y" count.
        p.hours.push_back(e.value("hours", 0.0));
        p.battles.push_back(e.value("battles", 0));
      }
    } else if (event == "battle" && e.value("attempt", 0) == 1) {
      auto& c = p.firstTry[{e.value("world", 0), e.value("difficulty", 0)}];
      ++c.second;
      if (e.value("won", false)) ++c.first;
    } else if (event == "error") {
      // One error event replaces the whole report, so figures from an incomplete run are not
      // shown.
      return "campaign " + std::to_string(e.value("campaign", 0)) + ": " + e.value("error", "") + "\n";
    }
  }
  std::ostringstream out;
  char row[256];
  for (auto& [name, p] : profiles) {
    std::snprintf(row, sizeof row, "%-16s finished %d of %d; hours median %.1f (%.1f-%.1f); battles median %.0f\n",
                  name.c_str(), p.finished, p.campaigns, Median(p.hours),
                  p.hours.empty() ? 0.0 : *std::min_element(p.hours.begin(), p.hours.end()),
                  p.hours.empty() ? 0.0 : *std::max_element(p.hours.begin(), p.hours.end()), Median(p.battles));
    out << row;
    out << "  first-try wins:";
    for (const auto& [cell, c] : p.firstTry) {
      // "1/2 5/8" reads as world 1 at difficulty 2, won at the first try by 5 of the 8 campaigns
      // that fought there.
      out << "  " << cell.first << "/" << cell.second << " " << c.first << "/" << c.second;
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace lab

/*
 * Drives whole battles frame by frame against the real data and checks what the game manager, the
 * spawner, the tower, the stored settings and the analytics reports show at chosen moments. The
 * fixture builds a fresh scene around one game manager, waits for its data and counts three of its
 * events. Tests pick a world in the store, start a battle through the button or directly, then
 * step simulated time to just before or just after a deadline. The last test plays a scripted
 * battle twice with one seed and compares the state dumps. Settings, clock, random numbers and
 * reports are shared by the process, so a launch resets them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scene/BattleStateDump.h"
#include "Scene/BattlefieldBuilder.h"
#include "Scene/UnitTemplates.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace {

using GameManager::GameManagerController;
using Json = nlohmann::ordered_json;

// The simulation advances in fixed steps of a sixtieth of a second, so waiting never depends on
// the speed of the machine.
constexpr float kFrame = 1.0f / 60;

engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }

// Counts the reports of one kind in the sink's recent list. Launch clears that list, so the number
// covers the current launch and not earlier tests or table rows.
int Reports(const std::string& kind) {
  const auto& recent = Quillmoor::AnalyticsSink::recent();
  return static_cast<int>(std::count_if(recent.begin(), recent.end(), [&](const auto& r) { return r.report == kind; }));
}

// The game as it runs a battle: the game manager on the real data files
// after its start-up, the analytics bridge, the two screen holders, the unit
// templates and the battlefield. The tutorial counts as done.
class BattleFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override { Close(); }

  // Resets the process-wide state before the scene exists, so the manager starts from an empty
  // store, a known seed and a clock at its start. The seed defaults to a constant, which keeps
  // random draws the same from run to run.
  void Launch(std::uint64_t seed = 11) {
    engine::Time::Reset();
    engine::Random::Seed(seed);
    Store().DeleteAll();
    engine::Resources::SetDataDir({});
    Tutorial::TutorialController::SetIsTutorialDone(true);
    Quillmoor::AnalyticsSink::ClearRecent();
    Scene::RegisterUnitTemplates();

    scene_ = std::make_unique<engine::Scene>();
    scene_->BeginBuild();
    gm = scene_->CreateGameObject("GameManager")->AddComponent<GameManagerController>();
    scene_->CreateGameObject("QuillmoorController")->AddComponent<Quillmoor::QuillmoorController>();
    engine::GameObject& canvas = engine::UIFactory::CreateCanvas(*scene_, "Canvas")->gameObject();
    mainMenu = Holder(canvas, "MainMenuHolder");
    inGame = Holder(canvas, "InGameMenuHolder");
    // The HUD starts hidden behind the menu, the state from which the start button has to raise
    // it.
    inGame->gameObject().SetActive(false);
    gm->MainMenuHolder = &mainMenu->gameObject();
    gm->InGameMenuHolder = &inGame->gameObject();
    Scene::BuildBattlefield(*scene_, *gm);
    scene_->EndBuild();
    // Loading may take several frames, so up to ten are stepped. The ASSERT after the loop leaves
    // just this function: from SetUp that also skips the test body, but a Launch called inside a
    // test returns to it without the event counters attached.
    for (int i = 0; i < 10 && !gm->isDataLoaded; ++i) scene_->Step(kFrame);
    ASSERT_TRUE(gm->isDataLoaded) << gm->dataError();

    // The counters are attached after loading, so they start from zero with the first battle. The
    // handlers capture the fixture itself, which outlives the scene because Close destroys the
    // scene first.
    gm->OnBattleStarted.Subscribe([this] { ++started; });
    gm->OnBattleEnded.Subscribe([this] { ++ended; });
    gm->OnReturnToMainMenu.Subscribe([this] { ++returned; });
  }
  // Drops the scene before wiping the store, so nothing it writes while being destroyed is left
  // for the next launch. The raw pointers gm, mainMenu and inGame are not reset here and must not
  // be used until Launch assigns them again.
  void Close() {
    scene_.reset();
    Store().DeleteAll();
    started = ended = returned = 0;
  }

  // Creates a stretched panel with a CanvasGroup on it, whose alpha is what the fade tests read.
  static engine::CanvasGroup* Holder(engine::GameObject& canvas, const char* name) {
    return engine::UIFactory::CreateStretched(&canvas, name)->gameObject().AddComponent<engine::CanvasGroup>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_->Step(kFrame);
  }
  // Steps whole frames until at least s seconds of game time have passed. For example 0.25 s takes
  // 15 frames. The small tolerance keeps a rounding error in the summed time from costing one
  // frame too many.
  void Seconds(double s) {
    const double end = engine::Time::time() + s;
    while (engine::Time::time() < end - 1e-9) scene_->Step(kFrame);
  }
  // The world the next battle is in, reached as a player would have: every
  // world up to the furthest one unlocked.
  void PlayIn(int world, int furthestUnlocked) {
    // World 0 gets no entry because the loop begins at 1. A furthest world of 3 writes
    // WorldUnlocked_1, WorldUnlocked_2 and WorldUnlocked_3.
    for (int w = 1; w <= furthestUnlocked; ++w) Utilities::StoredSettingsForms::SetBool("WorldUnlocked_" + std::to_string(w), true);
    Store().SetInt("CurrentWorld", world);
  }
  int Count(const char* tag) const { return static_cast<int>(scene_->FindGameObjectsWithTag(tag).size()); }
  WarriorScripts::WarriorsTowerController& tower() { return *gm->warriorsTowerControllerInst; }
  EnemyScripts::EnemySpawnerController& spawner() { return *gm->enemySpawnerControllerInst; }

  // Owns the scene that the raw pointers below lead into.
  std::unique_ptr<engine::Scene> scene_;
  GameManagerController* gm = nullptr;
  engine::CanvasGroup* mainMenu = nullptr;
  engine::CanvasGroup* inGame = nullptr;
  int started = 0, ended = 0, returned = 0;
};

TEST_F(BattleFlowTest, TheStartButtonCrossFadesTheScreensAndThenStartsTheBattleOnce) {
  PlayIn(1, 1);
  engine::Debug::Capture log;
  gm->StartBattleClicked();
  gm->StartBattleClicked();  // a second tap during the fade
  EXPECT_TRUE(gm->isStartingBattle());
  EXPECT_TRUE(inGame->gameObject().activeSelf());
  // A quarter of a second lands inside the fade, so both alphas must be strictly between their end
  // values and the battle must not have begun yet.
  Seconds(0.25);
  EXPECT_FALSE(gm->hasBattleStarted);
  EXPECT_GT(inGame->alpha, 0.0f);
  EXPECT_LT(inGame->alpha, 1.0f);
  EXPECT_LT(mainMenu->alpha, 1.0f);

  // Brings the total to about 0.55 s, past the end of the fade, when the battle starts and the
  // menu is switched off.
  Seconds(0.3);
  EXPECT_TRUE(gm->hasBattleStarted);
  EXPECT_FALSE(gm->isStartingBattle());
  EXPECT_FALSE(mainMenu->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(inGame->alpha, 1.0f);
  // Both clicks together must give one start event, one battle and one step of the world's own
  // counter. A second fade running beside the first would show up here as a 2.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(gm->BattleCount(), 1);
  EXPECT_EQ(GameManagerController::GetWorldBattleCounter(1), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartGame"));

  // The battle is reset from the data and shows world 1's backdrop only.
  EXPECT_EQ(gm->CurrentFood(), gm->generalData["Gameplay"]["StartFood"].AsInt());
  EXPECT_EQ(gm->CurrentGameplayGems(), 0);
  EXPECT_FLOAT_EQ(tower().currentHealth, 2000);
  EXPECT_FALSE(tower().isDead);
  // The backdrops are looked up with inactive objects included, since three of the four are
  // expected to be switched off and a plain lookup could miss them.
  for (int w = 0; w < 4; ++w) {
    engine::GameObject* env = scene_->FindIncludingInactive("__World_" + std::to_string(w) + "_Environment");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->activeSelf(), w == 1) << w;
  }
  EXPECT_TRUE(spawner().isSpawning());
  ASSERT_NE(spawner().boss(), nullptr);
  EXPECT_EQ(spawner().boss()->warriorID, "boss_world_1_melee");
  // World 1 is the furthest unlocked: a mission start and a mini-level start with its counter.
  EXPECT_EQ(Reports("missionStarted"), 1);
  // This is an ASSERT because the next line reads the last report, which needs a list that is not
  // empty. It also relies on the mini-level report being sent last.
  ASSERT_EQ(Reports("miniLevelStarted"), 1);
  EXPECT_EQ(Quillmoor::AnalyticsSink::recent().back().counter, 1);
}

TEST_F(BattleFlowTest, AWinMovesTheWorldsDifficultyAndTowerLevelOn) {
  // The first four numbers are the state before the win, the next three the state expected after
  // it, and the flags say whether a world was newly unlocked and a mini-level report sent.
  struct Case {
    const char* name;
    int world, furthest, difficulty, towerLevel;
    int expectWorld, expectDifficulty, expectTower;
    bool expectNewWorld, expectMiniLevelComplete;
  };
  // Winning the furthest world, 1, moves on to world 2, while a replay stays where it is. Winning
  // world 3 goes back to world 0 and raises the tower level by one. Difficulty there rises from 1
  // to 2, but from the top value 3 it wraps to 1.
  const Case cases[] = {
      {"first win of world 1", 1, 1, 1, 1, 2, 1, 1, true, true},
      {"replay of world 1", 1, 2, 1, 1, 1, 1, 1, false, false},
      {"last world at the top difficulty", 3, 3, 3, 2, 0, 1, 3, false, false},
      {"last world below the top difficulty", 3, 3, 1, 1, 0, 2, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh launch per row zeroes the event counters and the reports. Without it the second row
    // would see two ended battles.
    Close();
    Launch();
    PlayIn(c.world, c.furthest);
    gm->SetCurrentDifficultyLevel(c.difficulty);
    gm->SetTowerLevel(c.towerLevel);
    gm->SetCurrentCoins(1234);
    // Starts the battle directly, without the button's fade, so the battle is running by the next
    // line.
    gm->StartGame();
    Seconds(0.5);
    gm->WinGame();
    gm->WinGame();  // the boss can only win once

    EXPECT_FALSE(gm->hasBattleStarted);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(gm->CurrentWorld(), c.expectWorld);
    EXPECT_EQ(gm->CurrentDifficultyLevel(), c.expectDifficulty);
    EXPECT_EQ(gm->TowerLevel(), c.expectTower);
    EXPECT_EQ(gm->NewWorldUnlocked(), c.expectNewWorld);
    // World 2 can be open for two reasons: this win unlocked it, or the row began with it
    // unlocked, as the rows with a furthest world of 2 or 3 do.
    EXPECT_EQ(gm->IsWorldUnlocked(2), c.expectNewWorld || c.furthest >= 2);
    EXPECT_EQ(Reports("miniLevelCompleted"), c.expectMiniLevelComplete ? 1 : 0);
    EXPECT_EQ(Reports("missionCompleted"), c.expectNewWorld ? 1 : 0);
    // The fallback of -1 tells a missing entry from a stored one. Difficulty and tower level reach
    // the store in the world 3 rows alone; in the world 1 rows neither the setters above nor the
    // win writes them.
    EXPECT_EQ(Store().GetInt("CurrentDifficultyLevel", -1), c.world == 3 ? c.expectDifficulty : -1);
    EXPECT_EQ(Store().GetInt("TowerLevel", -1), c.world == 3 ? c.expectTower : -1);
    EXPECT_EQ(Utilities::StoredSettingsForms::GetLong("CurrentCoins"), 1234);
    // The enemies go with the win; the spawner stops.
    Frames(1);
    // The boss carries a tag of its own, so both tags have to be counted to prove the field is
    // empty of enemies.
    EXPECT_EQ(Count("Enemy") + Count("Enemy_Boss"), 0);
    EXPECT_FALSE(spawner().isSpawning());
  }
}

TEST_F(BattleFlowTest, AWonBattleKeepsItsWarriorsUntilTheReturnToTheMenu) {
  PlayIn(1, 1);
  gm->StartGame();
  gm->SpawnWarrior("warrior_1_common", 2);
  Seconds(1);
  gm->WinGame();
  // Two more seconds go by to show that the warriors are not removed by something that merely runs
  // late after the win.
  Seconds(2);
  EXPECT_EQ(Count("Warrior"), 2) << "warriors stay until the return to the menu";

  // What the end popup's collect button does.
  gm->ReturnToMainMenu();
  Frames(1);
  EXPECT_TRUE(mainMenu->gameObject().activeSelf());
  EXPECT_EQ(Count("Warrior"), 0);
  EXPECT_EQ(returned, 0) << "the menu is raised once the HUD has faded out";
  // The extra 0.05 s is three frames of slack, so the check does not depend on the exact frame in
  // which the fade ends.
  Seconds(GameManagerController::kScreenFadeDuration + 0.05);
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(inGame->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(mainMenu->alpha, 1.0f);
  EXPECT_FALSE(spawner().waveTextShown());
}

TEST_F(BattleFlowTest, AFallenTowerEndsTheBattleAsLostTwoSecondsLater) {
  PlayIn(1, 1);
  gm->StartGame();
  gm->SpawnWarrior("warrior_2_common", 3);
  Seconds(1);
  ASSERT_EQ(Count("Warrior"), 3);
  const int difficulty = gm->CurrentDifficultyLevel(), towerLevel = gm->TowerLevel();

  // The tower starts with 2000 health in this world, so a million points of damage destroy it in
  // one hit.
  tower().Damage(1e6f);
  Frames(1);
  EXPECT_EQ(Count("Warrior"), 0) << "the warriors leave the field at once";
  EXPECT_FALSE(spawner().isSpawning());
  // Together with the single frame above, this wait ends about 0.08 s before the delayed end of
  // the battle. The 0.15 s wait further down then goes about 0.07 s past it, so the two groups of
  // checks enclose the deadline.
  Seconds(GameManagerController::kTowerDestroyedEndDelay - 0.1);
  EXPECT_TRUE(gm->hasBattleStarted);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Count("Enemy_Boss"), 1) << "enemies on the field stay";
  Seconds(0.15);
  EXPECT_FALSE(gm->hasBattleStarted);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Reports("miniLevelFailed"), 1);
  // One second was fought before the fall and about two more passed until the end, so the total
  // includes the delay after the tower fell.
  EXPECT_GT(gm->TotalBattleTime(), 2.9f);

  // A loss keeps the progress where it was, and without a summon offers no chest.
  EXPECT_EQ(gm->CurrentWorld(), 1);
  EXPECT_FALSE(gm->IsWorldUnlocked(2));
  EXPECT_EQ(gm->CurrentDifficultyLevel(), difficulty);
  EXPECT_EQ(gm->TowerLevel(), towerLevel);
  for (int slot = 0; slot < GameManagerController::CHESTS_COUNT; ++slot) EXPECT_TRUE(gm->IsChestSlotFree(slot));
}

TEST_F(BattleFlowTest, ABattleThatLastsTooLongEnragesTheEnemiesTwiceAsHardEachMinute) {
  PlayIn(1, 1);
  gm->StartBattleClicked();
  Seconds(0.6);
  ASSERT_TRUE(gm->hasBattleStarted);
  const float after = GameManagerController::kRageAfterSeconds, step = GameManagerController::kRageDoublingSeconds;
  const struct {
    float fought, factor;
  } cases[] = {{0, 1}, {after - 1, 1}, {after, 1}, {after + step, 2}, {after + 3 * step, 8}, {after + 1e6f, 1099511627776.0f}};
  // The factor is 1 up to and including the threshold and then doubles once per step, so three
  // steps give 2 * 2 * 2 = 8. The last row is 2 to the power of 40, the ceiling that keeps a very
  // long battle from growing the factor without end.
  for (const auto& c : cases) {
    gm->SetFoughtSeconds(c.fought);
    EXPECT_FLOAT_EQ(gm->EnemyRageFactor(), c.factor) << c.fought;
  }

  // The rage begins with a banner, a pause holds its clock, and enemies hit that much harder.
  gm->SetFoughtSeconds(after - 0.5f);
  // The clock stands half a second short of the threshold. If it ran during the two paused seconds
  // the rage would begin, and one second after resuming it must have begun.
  gm->PauseGame();
  Seconds(2);
  EXPECT_FALSE(gm->enemiesEnraged());
  gm->ResumeGame();
  Seconds(1);
  EXPECT_TRUE(gm->enemiesEnraged());
  EXPECT_EQ(spawner().waveText(), GameManagerController::kEnragedBanner);
  // Exactly one step past the threshold the factor is 2, which is where the doubled hit damage
  // below comes from.
  gm->SetFoughtSeconds(after + step);
  auto* enemy = scene_->FindObjectsOfType<EnemyScripts::EnemyController>(false).front();
  EXPECT_FLOAT_EQ(enemy->HitDamage(), 2 * enemy->attackDamage);

  // A new battle starts calm.
  gm->EndGame(false);
  gm->ReturnToMainMenu();
  Seconds(1);
  gm->StartBattleClicked();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(gm->EnemyRageFactor(), 1);
}

TEST_F(BattleFlowTest, TheBossDyingWithinTheTwoSecondsAfterTheFallWinsTheBattle) {
  PlayIn(1, 1);
  gm->StartGame();
  Seconds(1);
  tower().Damage(1e6f);
  // One second is half of the delay, so the battle still counts as running when the boss dies.
  Seconds(1);
  ASSERT_NE(spawner().boss(), nullptr);
  spawner().boss()->Damage(1e9f);
  EXPECT_FALSE(gm->hasBattleStarted);
  EXPECT_EQ(ended, 1);
  // This reaches 2.5 s after the fall, beyond the two-second deadline. The ended count must stay
  // at 1 and no failure may be reported.
  Seconds(1.5);  // the delayed end of the lost battle finds it over
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Reports("miniLevelFailed"), 0);
  EXPECT_EQ(Reports("miniLevelCompleted"), 1);
  EXPECT_TRUE(gm->IsWorldUnlocked(2));
}

TEST_F(BattleFlowTest, BattleTimeIsAddedToTheTotalOnceAndLogged) {
  PlayIn(1, 1);
  gm->StartGame();
  // Sets the timer instead of playing for 90 seconds. The log line splits that value into 1 minute
  // and 30 seconds.
  gm->SetBattleTimer(90);
  engine::Debug::Capture log;
  gm->UpdateTotalBattleTime();
  EXPECT_FLOAT_EQ(gm->TotalBattleTime(), 90);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Updated Total Battle Time : 1min 30sec"));
  // The surrender's return to the menu adds nothing more.
  gm->ReturnToMainMenu();
  EXPECT_FLOAT_EQ(gm->TotalBattleTime(), 90);
  EXPECT_FALSE(gm->hasBattleStarted);
}

TEST_F(BattleFlowTest, SpawnedWarriorsAppearAroundTheSpawnPointAndAreAnnouncedOnce) {
  PlayIn(1, 1);
  gm->StartGame();
  int hired = 0;
  gm->OnHireWarrior.Subscribe([&] { ++hired; });
  // Three warriors from one call raise the hire event once, since it announces the call and not
  // the single warrior.
  gm->SpawnWarrior("warrior_1_common", 3);
  EXPECT_EQ(hired, 1);
  const auto warriors = scene_->FindGameObjectsWithTag("Warrior");
  ASSERT_EQ(warriors.size(), 3u);
  const engine::Vector3 at = gm->spawnPointWarrior->position();
  std::vector<float> heights;
  for (engine::GameObject* w : warriors) {
    EXPECT_FLOAT_EQ(w->transform().position().x, at.x);
    // Warriors share the spawn point's x and are spread by at most 0.2 up or down. The tiny
    // addition allows for float rounding at the edge of that range.
    EXPECT_NEAR(w->transform().position().y, at.y, 0.2f + 1e-5f);
    heights.push_back(w->transform().position().y);
  }
  // std::unique finds only neighbouring duplicates, so the heights are sorted first. Getting end()
  // back means that no two were equal.
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(std::unique(heights.begin(), heights.end()), heights.end()) << "each warrior draws its own height";

  engine::Debug::Capture log;
  // An unknown warrior is logged as an error and raises no hire event, so the count stays at 1.
  gm->SpawnWarrior("warrior_9_common", 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Warrior prefab not found: Prefabs/Warriors/warrior_9_common"));
  EXPECT_EQ(hired, 1);
  gm->ClearAllWarriors();
  Frames(1);
  EXPECT_EQ(Count("Warrior"), 0);
}

TEST_F(BattleFlowTest, EnemyTypesComeFromTheEnemyData) {
  EXPECT_EQ(gm->GetEnemyType("enemy_world_1_range_common"), GameManager::WarriorType::Range);
  EXPECT_EQ(gm->GetEnemyType("enemy_world_3_areaDamage_epic"), GameManager::WarriorType::AreaDamage);
  EXPECT_EQ(gm->GetEnemyType("boss_world_2_melee"), GameManager::WarriorType::Boss);
  // An id missing from the data throws instead of falling back to some default type.
  EXPECT_THROW(gm->GetEnemyType("no_such_enemy"), engine::JsonError);
}

// A whole battle in world 1 with warriors joining on a timetable; the state
// every few seconds must come out the same, byte for byte, on a second run.
class HeadlessBattleTest : public BattleFlowTest {
 protected:
  // Plays one battle from a fresh launch and returns its state dumps. SetUp has already launched
  // with another seed, so that game is closed first and both runs begin from the same point.
  std::vector<std::string> RunBattle() {
    Close();
    Launch(2024);
    PlayIn(1, 1);
    gm->StartGame();
    // Maps a frame number to the warrior and the amount that join just before that frame is
    // stepped. At 60 frames a second, frame 240 is 4 s in and frame 3300 is 55 s in.
    const std::map<int, std::pair<const char*, int>> timetable{
        {60, {"warrior_1_common", 2}},   {240, {"warrior_2_common", 1}}, {480, {"warrior_3_common", 2}},
        {900, {"warrior_1_common", 3}},  {1500, {"warrior_2_common", 2}}, {2100, {"warrior_3_common", 3}},
        {2700, {"warrior_1_common", 3}}, {3300, {"warrior_2_common", 3}},
    };
    std::vector<std::string> dumps;
    // Runs 4200 frames, which is 70 s. A dump after each 300th frame gives 14 of them, one for
    // every 5 s.
    for (int frame = 1; frame <= 60 * 70; ++frame) {
      // Once the battle is over the remaining entries are skipped, but stepping and dumping go on,
      // so the number of dumps does not depend on how it went.
      if (auto it = timetable.find(frame); it != timetable.end() && gm->hasBattleStarted) {
        gm->SpawnWarrior(it->second.first, it->second.second);
      }
      scene_->Step(kFrame);
      if (frame % 300 == 0) dumps.push_back(Scene::BattleStateDump::Collect().dump());
    }
    return dumps;
  }
};

TEST_F(HeadlessBattleTest, TheSameSeedAndTimetableGiveTheSameStates) {
  const std::vector<std::string> first = RunBattle();
  const std::vector<std::string> second = RunBattle();
  // The loop below indexes both lists by the first one's size, so a difference in length has to
  // stop the test here.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "at " << (i + 1) * 5 << " s";

  // And a battle did take place: waves came, warriors fought, something was hit.
  int mostEnemies = 0, mostWarriors = 0, lastWave = 0;
  // Two empty or idle runs would also match each other, so the dumps are searched for signs of a
  // real fight. Maxima are taken over all of them because one dump shows a single moment.
  bool somethingHurt = false;
  for (const std::string& text : first) {
    const Json state = Json::parse(text);
    const Json& battle = state["battle"];
    mostEnemies = std::max(mostEnemies, battle["enemies"].get<int>());
    mostWarriors = std::max(mostWarriors, battle["warriorsOnField"].get<int>());
    lastWave = std::max(lastWave, battle["waveNumber"].get<int>());
    // Either sign is enough: a damaged tower, or a food amount other than 150.
    if (battle["tower"]["health"] < battle["tower"]["maxHealth"] || state["food"].get<int>() != 150) somethingHurt = true;
  }
  EXPECT_GT(mostEnemies, 0);
  EXPECT_GT(mostWarriors, 0);
  EXPECT_GE(lastWave, 2);
  EXPECT_TRUE(somethingHurt);
}

}  // namespace

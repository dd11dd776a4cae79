/*
 * Sets up the scene's audio objects and the catalogue that ties clip names to WAV paths.
 * BuildAudio creates the AudioManager with a music and an effects source as children, then adds
 * the battle cues and the settings loader. Last it installs the UIFactory hook that puts an
 * AudioButtonScript on each new button. ClickSound later changes the clip name on that same
 * component.
 */
#include "Scene/AudioBuilder.h"

#include "Scene/BattleSoundCues.h"
#include "Scripts/Audio/AudioButtonScript.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Utilities/LoadAndSaveGameData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using Audio::AudioItem;
using Audio::SoundType;

// Sfx("Merge", "merge") gives the name Merge and the path Audio/Sfx/merge.wav.
AudioItem Sfx(const char* name, const char* file) {
  return {name, SoundType::Sounds, std::string("Audio/Sfx/") + file + ".wav"};
}
AudioItem Music(const char* name, SoundType type, const char* file) {
  // Unlike Sfx it takes the type, since menu and battle music are told apart by it.
  return {name, type, std::string("Audio/Music/") + file + ".wav"};
}
}  // namespace

// The first string of an entry is the name code uses for the clip, as the button hook does with
// "ButtonClick", so renaming one means changing its uses too. The last is the file name without
// folder or extension. Each music type has two entries.
std::vector<AudioItem> AudioCatalogue() {
  return {
      // Controls
      Sfx("ButtonClick", "button_click"),
      Sfx("ToggleSwitch", "toggle_switch"),
      Sfx("PopupOpen", "popup_open"),
      Sfx("PopupClose", "popup_close"),
      Sfx("Denied", "denied"),
      // Summoning and the deck slots
      Sfx("SummonShuffle", "summon_shuffle"),
      Sfx("WarriorSummoned", "warrior_summoned"),
      Sfx("Merge", "merge"),
      Sfx("Sell", "sell"),
      // Units: one attack per kind, deaths, the tower
      Sfx("AttackMelee", "attack_melee"),
      Sfx("AttackRange", "attack_range"),
      Sfx("AttackTank", "attack_tank"),
      Sfx("AttackHeal", "attack_heal"),
      Sfx("AttackArea", "attack_area"),
      Sfx("AttackBoss", "attack_boss"),
      Sfx("DeathWarrior", "death_warrior"),
      Sfx("DeathEnemy", "death_enemy"),
      Sfx("DeathBoss", "death_boss"),
      Sfx("TowerHit", "tower_hit"),
      Sfx("TowerDestroyed", "tower_destroyed"),
      // Rewards and progress
      Sfx("FoodCollect", "food_collect"),
      Sfx("Coins", "coins"),
      Sfx("Gems", "gems"),
      Sfx("CardReveal", "card_reveal"),
      Sfx("ChestTimerStart", "chest_timer_start"),
      Sfx("ChestOpen", "chest_open"),
      Sfx("LevelUp", "level_up"),
      Sfx("WorldUnlock", "world_unlock"),
      // The battle's course
      Sfx("WaveStart", "wave_start"),
      Sfx("BattleWon", "battle_won"),
      Sfx("BattleLost", "battle_lost"),
      // Music
      Music("MenuTheme", SoundType::MusicMainMenu, "menu_theme"),
      Music("MenuThemeCalm", SoundType::MusicMainMenu, "menu_theme_2"),
      Music("BattleTheme", SoundType::MusicGamePlay, "battle_theme_1"),
      Music("BattleThemeDrive", SoundType::MusicGamePlay, "battle_theme_2"),
  };
}

// Does nothing on a button without an AudioButtonScript, such as one made before BuildAudio set
// the hook.
void ClickSound(engine::Button& button, const char* clipName) {
  if (auto* sound = button.gameObject().GetComponent<Audio::AudioButtonScript>()) sound->SelectedAudioClip = clipName;
}

// Has to run before the screens are built, because the hook acts only on buttons created after it
// is set.
void BuildAudio(engine::Scene& scene) {
  engine::GameObject* holder = scene.CreateGameObject("AudioManager");
  auto* manager = holder->AddComponent<Audio::AudioManager>();
  // The catalogue and channels are filled in after AddComponent returns, so the manager's
  // constructor can't rely on them.
  manager->AudioClips = AudioCatalogue();
  manager->MusicChannel =
      scene.CreateGameObject("MusicChannel", &holder->transform())->AddComponent<engine::AudioSource>(engine::AudioChannel::Music);
  // Music sits under the effects.
  manager->MusicChannel->SetVolume(0.6f);
  // No volume is set here, so the effects keep the source's default while the music is set to 0.6.
  manager->SoundsChannel = scene.CreateGameObject("SoundsChannel", &holder->transform())
                               ->AddComponent<engine::AudioSource>(engine::AudioChannel::Effects);

  holder->AddComponent<BattleSoundCues>();
  // The device settings (language and its font, quality, game speed) load on the first frame.
  scene.CreateGameObject("LoadAndSaveGameData")->AddComponent<Utilities::LoadAndSaveGameData>();

  // Every button gets the tap sound; a screen may name another clip on it.
  engine::UIFactory::onButtonCreated = [](engine::Button& button) {
    // The hook is static and captures nothing, so it does not depend on this scene staying alive.
    // It runs inside CreateButton, which lets a screen call ClickSound on the returned button and
    // replace the name set here.
    auto* sound = button.gameObject().AddComponent<Audio::AudioButtonScript>();
    sound->SelectedAudioClip = "ButtonClick";
    sound->PreloadClip = true;
  };
}

}  // namespace Scene

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Audio/AudioItem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace Audio {

// Plays the game's music and sound effects by name from its catalogue, and
// owns the player's three switches: sound effects, music and vibrations.
// One per game; a second copy removes itself. Music follows the game
// manager: menu music from the start and on every return to the menu, battle
// music at every battle start, each a clip drawn from the clips of its kind.
class AudioManager : public engine::Component {
 public:
  static constexpr const char* SOUND_EFFECTS_KEY = "SoundEffects";
  static constexpr const char* MUSIC_KEY = "Music";
  static constexpr const char* VIBRATIONS_KEY = "Vibrations";

  AudioManager();
  ~AudioManager() override;
  const char* typeName() const override { return "AudioManager"; }

  // --- Set by the scene ---------------------------------------------------------
  // How many queued effects (unit attacks and deaths) may sound at once.
  int MaxQueuedClips = 5;
  engine::AudioSource* MusicChannel = nullptr;
  engine::AudioSource* SoundsChannel = nullptr;
  // The catalogue; a name that occurs twice resolves to its first entry.
  std::vector<AudioItem> AudioClips;

  // --- Playing, through the one instance --------------------------------------------
  // An effect over whatever sounds, or music in place of the current music.
  static void PlayAudioClip(const std::string& uniqueName);
  // An effect under the cap on queued effects; dropped (with a warning) when full.
  static void PlayQueuedAudioClip(const std::string& selectedAudioClip);
  // Silences every effect now sounding.
  static void StopCurrentSound();
  static void PreloadAudioClip(const std::string& selectedAudioClip);

  // --- The player's switches: stored (on when never set); a change applies at
  // once while the manager exists, otherwise when it starts ------------------------------
  static bool SoundEffects();
  static void SetSoundEffects(bool value);
  static bool Music();
  static void SetMusic(bool value);
  static bool Vibrations();
  static void SetVibrations(bool value);

  // --- Instance operations ---------------------------------------------------------------
  void OnBattleStarted();
  void OnReturnToMainMenu();
  // Applies the three switches to the two channels and to haptics.
  void RefreshState();
  // Appends a catalogue entry for a clip file dropped on the manager while authoring.
  void OnAudioClipDropped(const std::string& path);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static AudioManager* instance() { return _instance; }
  // --- What the state dump shows -----------------------------------------------------------
  int currentQueuedClips() const { return _currentQueuedClips; }
  // The unique name of the music last started, and of the last effect played.
  const std::string& musicClip() const { return _musicClip; }
  const std::string& lastEffect() const { return _lastEffect; }
  bool started() const { return _started; }
  std::size_t preloadedCount() const { return _preloadedClips.size(); }

 private:
  engine::Routine StartupRoutine();
  void Unsubscribe();
  const AudioItem* GetAudioItem(const std::string& name) const;
  std::shared_ptr<engine::AudioClip> LoadClip(const AudioItem& item) const;
  // False when nothing was played (unknown name, missing file).
  bool Play(const std::string& name, std::function<void()> onComplete);
  void PlayRandomMusic(SoundType type, const char* noneWarning);
  void PreloadAll();

  std::map<std::string, std::shared_ptr<engine::AudioClip>> _preloadedClips;
  int _currentQueuedClips = 0;
  std::string _musicClip;
  std::string _lastEffect;
  bool _started = false;
  // The draw among music clips has its own generator, so music never shifts
  // the game's random numbers (summons, chests) for a given seed.
  std::uint64_t _musicRandom = 0;
  engine::Handle<GameManager::GameManagerController> _gameManager;
  std::uint64_t _returnToken = 0;
  std::uint64_t _battleToken = 0;
  std::uint64_t _initializedToken = 0;
  static inline AudioManager* _instance = nullptr;
};

}  // namespace Audio

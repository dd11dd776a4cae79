#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer functions the game plays sound with. On the desktop the
// library is loaded when the sound device is first opened, so a run without
// sound (headless, tests, tools) never loads it, nor the codec libraries
// behind it (MIDI, tracker, FLAC, MP3, Opus, Vorbis); where it is linked in
// (MERGEKEEP_LINKED_MIXER) the functions are its own.
struct MixerLibrary {
  // Loads it on first use; null (and why in error) when it cannot be loaded.
  static const MixerLibrary* Load(std::string& error);
  // Null until Load succeeded.
  static const MixerLibrary* loaded();

  int (*Init)(int flags) = nullptr;
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  int (*AllocateChannels)(int channels) = nullptr;
  void (*ChannelFinished)(void (*done)(int channel)) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*Playing)(int channel) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  // Music: one piece at a time, read from its file as it plays.
  Mix_Music* (*LoadMUS_RW)(SDL_RWops* source, int freeSource) = nullptr;
  void (*FreeMusic)(Mix_Music* music) = nullptr;
  int (*PlayMusic)(Mix_Music* music, int loops) = nullptr;
  int (*HaltMusic)() = nullptr;
  int (*VolumeMusic)(int volume) = nullptr;
  void (*PauseMusic)() = nullptr;
  void (*ResumeMusic)() = nullptr;
  void (*HookMusicFinished)(void (*done)()) = nullptr;
  void (*CloseAudio)() = nullptr;
  void (*Quit)() = nullptr;
};

}  // namespace engine

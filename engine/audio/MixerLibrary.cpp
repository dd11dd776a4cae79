/*
 * Provides one table of SDL_mixer functions, filled either from the linked library or by looking
 * each name up at run time. Load must succeed before loaded() gives anything but null; later calls
 * return the same table.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

MixerLibrary* gLoaded = nullptr;

#ifndef MERGEKEEP_LINKED_MIXER
// F is deduced from the table field, so each address is cast to that field's own function type.
template <typename F>
bool Find(void* handle, F& function, const char* name) {
  function = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
  return function != nullptr;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::loaded() { return gLoaded; }

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (gLoaded) return gLoaded;
  static MixerLibrary library;
#ifdef MERGEKEEP_LINKED_MIXER
  // Filled by position, so this order must match the order of the struct's fields. Swapping two
  // functions of the same signature, such as Mix_Pause and Mix_Resume, would still compile.
  library = {&Mix_Init, &Mix_OpenAudio, &Mix_QuerySpec, &Mix_AllocateChannels, &Mix_ChannelFinished,
             &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_Volume, &Mix_HaltChannel,
             &Mix_Playing, &Mix_Pause, &Mix_Resume, &Mix_LoadMUS_RW, &Mix_FreeMusic, &Mix_PlayMusic,
             &Mix_HaltMusic, &Mix_VolumeMusic, &Mix_PauseMusic, &Mix_ResumeMusic, &Mix_HookMusicFinished,
             &Mix_CloseAudio, &Mix_Quit};
#else
  // Kept loaded once loaded: clips hold its chunks until the process ends.
  static void* handle = nullptr;
  // The handle outlives a failed call, so a retry after a missing function reuses the opened
  // library, while a failed open is tried again.
  if (!handle) handle = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!handle) {
    error = std::string("the sound library could not be loaded: ") + SDL_GetError();
    return nullptr;
  }
  MixerLibrary& l = library;
  // The chain stops at the first name not found, so SDL_GetError below describes that one.
  if (!(Find(handle, l.Init, "Mix_Init") && Find(handle, l.OpenAudio, "Mix_OpenAudio") &&
        Find(handle, l.QuerySpec, "Mix_QuerySpec") && Find(handle, l.AllocateChannels, "Mix_AllocateChannels") &&
        Find(handle, l.ChannelFinished, "Mix_ChannelFinished") && Find(handle, l.LoadWAV_RW, "Mix_LoadWAV_RW") &&
        Find(handle, l.FreeChunk, "Mix_FreeChunk") && Find(handle, l.PlayChannelTimed, "Mix_PlayChannelTimed") &&
        Find(handle, l.Volume, "Mix_Volume") && Find(handle, l.HaltChannel, "Mix_HaltChannel") &&
        Find(handle, l.Playing, "Mix_Playing") && Find(handle, l.Pause, "Mix_Pause") &&
        Find(handle, l.Resume, "Mix_Resume") && Find(handle, l.LoadMUS_RW, "Mix_LoadMUS_RW") &&
        Find(handle, l.FreeMusic, "Mix_FreeMusic") && Find(handle, l.PlayMusic, "Mix_PlayMusic") &&
        Find(handle, l.HaltMusic, "Mix_HaltMusic") && Find(handle, l.VolumeMusic, "Mix_VolumeMusic") &&
        Find(handle, l.PauseMusic, "Mix_PauseMusic") && Find(handle, l.ResumeMusic, "Mix_ResumeMusic") &&
        Find(handle, l.HookMusicFinished, "Mix_HookMusicFinished") && Find(handle, l.CloseAudio, "Mix_CloseAudio") &&
        Find(handle, l.Quit, "Mix_Quit"))) {
    error = std::string("the sound library lacks a function: ") + SDL_GetError();
    return nullptr;
  }
#endif
  // Set only once every function is in place, so loaded() never hands out a partly filled table.
  gLoaded = &library;
  return gLoaded;
}

}  // namespace engine

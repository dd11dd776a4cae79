#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AlsaErrorSilencer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

std::array<std::atomic<std::uint32_t>, MixerAudioBackend::kChannels> MixerAudioBackend::channelEnds_{};
std::atomic<std::uint32_t> MixerAudioBackend::musicEnds_{0};

namespace {
std::uint32_t g_lastDevice = 0;

// SDL_mixer, loaded before any of its functions is called.
const MixerLibrary& Mix() { return *MixerLibrary::loaded(); }

bool OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int MixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error, std::string* notice) {
  std::string line;
  if (!MixerLibrary::Load(error)) return nullptr;
  AlsaErrorSilencer::Install();
  std::string cardError;
  if (!OpenDevice(cardError)) {
    // No sound card (a server, a container): SDL's dummy driver still runs the
    // mixer in real time, so channel ends arrive as they would on a device.
    // Override: an SDL_AUDIODRIVER naming the missing card would win over a plain hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    const bool opened = OpenDevice(dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      error = "sound card: " + cardError + "; dummy driver: " + dummyError;
      return nullptr;
    }
    line = "Audio: no sound card (" + cardError + "): the game plays silently on SDL's dummy driver";
  } else {
    const char* driver = SDL_GetCurrentAudioDriver();
    line = std::string("Audio: sdl_mixer/") + (driver ? driver : "unknown");
  }
  if (notice) {
    *notice = line;
  } else {
    Debug::Log(line);
  }
  Mix().Init(MIX_INIT_OGG);  // .ogg clips decode only when the codec is present
  Mix().AllocateChannels(kChannels);
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  Mix().ChannelFinished(&MixerAudioBackend::OnChannelDone);
  Mix().HookMusicFinished(&MixerAudioBackend::OnMusicDone);
  return backend;
}

MixerAudioBackend::MixerAudioBackend() : channelVoice_(kChannels, 0), device_(++g_lastDevice) {
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "unknown";
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix().ChannelFinished(nullptr);
  Mix().HookMusicFinished(nullptr);
  Mix().HaltChannel(-1);
  Mix().HaltMusic();
  if (music_) retired_.push_back(music_);
  music_ = nullptr;
  FreeRetired();
  voices_.clear();
  Mix().CloseAudio();
  Mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::name() const { return "sdl_mixer/" + driver_; }

void MixerAudioBackend::OnChannelDone(int channel) {
  if (channel >= 0 && channel < kChannels) channelEnds_[channel].fetch_add(1, std::memory_order_release);
}

void MixerAudioBackend::OnMusicDone() { musicEnds_.fetch_add(1, std::memory_order_release); }

void MixerAudioBackend::FreeRetired() {
  for (Mix_Music* music : retired_) Mix().FreeMusic(music);
  retired_.clear();
}

void MixerAudioBackend::Update() {
  if (!haltDue_) return;
  haltDue_ = false;
  // No other piece took the stopped one's place this frame: it ends now.
  if (!music_) Mix().HaltMusic();
  FreeRetired();
}

Mix_Chunk* MixerAudioBackend::ChunkFor(AudioClip& clip, std::string& error) {
  if (clip.chunk_ && clip.chunkDevice_ == device_) return clip.chunk_;
  if (clip.chunk_) {
    Mix().FreeChunk(clip.chunk_);
    clip.chunk_ = nullptr;
  }
  Mix_Chunk* chunk = LoadSamples(clip.file().string(), error);
  if (!chunk) return nullptr;
  clip.chunk_ = chunk;
  clip.chunkDevice_ = device_;
  return chunk;
}

Mix_Chunk* MixerAudioBackend::LoadSamples(const std::string& file, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    error = SDL_GetError();
    return nullptr;
  }
  // The mixer converts into a buffer sized for the widest step of its
  // conversion (float samples on the way), about twice what the converted
  // samples need: a mono music loop would hold four times its file's size.
  // Every clip is kept for the whole run, so the slack goes back at once.
  if (chunk->allocated && chunk->abuf && chunk->alen > 0) {
    if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
  }
  return chunk;
}

bool MixerAudioBackend::Decode(AudioClip& clip, std::string& error) {
  if (clip.streamed()) {
    // Opened once to see that the mixer reads it; it is read again from the file each time it plays.
    SDL_RWops* rw = SDL_RWFromFile(clip.file().string().c_str(), "rb");
    Mix_Music* music = rw ? Mix().LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
      error = SDL_GetError();
      return false;
    }
    Mix().FreeMusic(music);
    return true;
  }
  Mix_Chunk* chunk = ChunkFor(clip, error);
  if (!chunk) return false;
  if (clip.length_ <= 0) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix().QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
      const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
      clip.length_ = static_cast<double>(chunk->alen / frameBytes) / frequency;
    }
  }
  return true;
}

int MixerAudioBackend::FreeChannel() const {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channelVoice_[ch] == 0 && !Mix().Playing(ch)) return ch;
  }
  return -1;
}

VoiceId MixerAudioBackend::StartStreamed(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
  SDL_RWops* rw = SDL_RWFromFile(clip->file().string().c_str(), "rb");
  Mix_Music* music = rw ? Mix().LoadMUS_RW(rw, 1) : nullptr;
  if (!music) {
    Debug::LogWarning("Audio clip " + clip->resourcePath() + " could not be opened: " + SDL_GetError());
    return 0;
  }
  // Read the end counter before the music starts: its end can only come after.
  const std::uint32_t mark = musicEnds_.load(std::memory_order_acquire);
  Mix().VolumeMusic(MixerVolume(gain));
  // The new piece takes the place of whatever music sounds, in one step of the mixer.
  if (Mix().PlayMusic(music, loop ? -1 : 1) < 0) {
    Debug::LogWarning("Audio clip " + clip->resourcePath() + " could not be played: " + SDL_GetError());
    Mix().FreeMusic(music);
    return 0;
  }
  if (musicVoice_ != 0) voices_.erase(musicVoice_);  // ended without finishing
  if (music_) retired_.push_back(music_);
  FreeRetired();
  haltDue_ = false;
  music_ = music;
  Voice voice{kMusic, mark, {}, clip};
  voice.timing.length = clip->length();
  voice.timing.loop = loop;
  voice.timing.startedAt = Time::unscaledTime();
  const VoiceId id = ++nextId_;
  voices_.emplace(id, std::move(voice));
  musicVoice_ = id;
  return id;
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
  if (!clip) return 0;
  if (clip->streamed()) return StartStreamed(clip, loop, gain);
  std::string error;
  Mix_Chunk* chunk = ChunkFor(*clip, error);
  if (!chunk) {
    Debug::LogWarning("Audio clip " + clip->resourcePath() + " could not be decoded: " + error);
    return 0;
  }
  const int ch = FreeChannel();
  if (ch < 0) {
    Debug::LogWarning("Audio: all " + std::to_string(kChannels) + " channels busy, " + clip->name() + " is dropped");
    return 0;
  }
  // Read the end counter before the channel starts: the end can only come after.
  const std::uint32_t mark = channelEnds_[ch].load(std::memory_order_acquire);
  Mix().Volume(ch, MixerVolume(gain));
  if (Mix().PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
    Debug::LogWarning("Audio clip " + clip->resourcePath() + " could not be played: " + SDL_GetError());
    return 0;
  }
  Voice voice{ch, mark, {}, clip};
  voice.timing.length = clip->length();
  voice.timing.loop = loop;
  voice.timing.startedAt = Time::unscaledTime();
  const VoiceId id = ++nextId_;
  voices_.emplace(id, std::move(voice));
  channelVoice_[ch] = id;
  return id;
}

void MixerAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const int ch = it->second.channel;
  voices_.erase(it);
  if (ch == kMusic) {
    // Silent by the frame's end, unless other music takes its place first.
    musicVoice_ = 0;
    retired_.push_back(music_);
    music_ = nullptr;
    haltDue_ = true;
    return;
  }
  channelVoice_[ch] = 0;
  Mix().HaltChannel(ch);  // its end callback runs here, on this thread, and matches no voice
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const int ch = it->second.channel;
  if (paused) {
    if (ch == kMusic) {
      Mix().PauseMusic();
    } else {
      Mix().Pause(ch);
    }
    it->second.timing.Pause(Time::unscaledTime());
  } else {
    if (ch == kMusic) {
      Mix().ResumeMusic();
    } else {
      Mix().Resume(ch);
    }
    it->second.timing.Resume(Time::unscaledTime());
  }
}

void MixerAudioBackend::SetGain(VoiceId id, float gain) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (it->second.channel == kMusic) {
    Mix().VolumeMusic(MixerVolume(gain));
  } else {
    Mix().Volume(it->second.channel, MixerVolume(gain));
  }
}

double MixerAudioBackend::Position(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0 : it->second.timing.Position(Time::unscaledTime());
}

bool MixerAudioBackend::PollFinished(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  const Voice& voice = it->second;
  if (voice.channel == kMusic) {
    if (musicEnds_.load(std::memory_order_acquire) == voice.doneMark) return false;
    musicVoice_ = 0;
    retired_.push_back(music_);
    music_ = nullptr;
    FreeRetired();
    voices_.erase(it);
    return true;
  }
  if (channelEnds_[voice.channel].load(std::memory_order_acquire) == voice.doneMark) return false;
  channelVoice_[voice.channel] = 0;
  voices_.erase(it);
  return true;
}

}  // namespace engine

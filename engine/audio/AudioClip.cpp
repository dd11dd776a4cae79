#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
// Allocated once and never freed, so no clip is destroyed from this map during static destruction
// at exit.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>;
  return *cache;
}
}  // namespace

AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)) {
  const size_t slash = resourcePath_.rfind('/');
  name_ = slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
}

AudioClip::~AudioClip() {
  // Safe after the device has closed too: SDL_mixer then only frees the memory.
  // A clip holds a chunk only once the mixer was loaded to make it.
  if (chunk_) MixerLibrary::loaded()->FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) { return Load(resourcePath, false); }

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(std::string_view resourcePath) { return Load(resourcePath, true); }

std::size_t AudioClip::decodedBytes() const { return chunk_ ? chunk_->alen : 0; }

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath, bool streamed) {
  auto& cache = Cache();
  const std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto file = Resources::Find(resourcePath, {".wav", ".ogg"});
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>(key, *file);

  std::string headerError;
  auto info = AudioFileInfo::Read(*file, headerError);
  if (info) {
    clip->length_ = info->lengthSeconds;
    clip->frequency_ = info->sampleRate;
    clip->channels_ = info->channels;
  }
  // Streaming needs the length from the headers: the samples are never all decoded.
  clip->streamed_ = streamed && info && clip->length_ > 0;
  std::string decodeError;
  if (!AudioSystem::backend().Decode(*clip, decodeError)) {
    Debug::LogWarning("Audio clip " + file->string() + " could not be decoded: " + decodeError);
    return nullptr;
  }
  // The mixer fills the length in from the decoded samples when the headers did not give it.
  if (!info && clip->length_ <= 0) {
    Debug::LogWarning("Audio clip " + file->string() + " " + headerError);
    return nullptr;
  }
  if (clip->length_ <= 0) {
    Debug::LogWarning("Audio clip " + file->string() + " holds no samples");
    return nullptr;
  }
  cache.emplace(key, clip);
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }
std::size_t AudioClip::cacheSize() { return Cache().size(); }

}  // namespace engine

// mergekeep_sfx: writes every sound the game plays as 16-bit mono 44.1 kHz
// WAV files below the folder it is given (the build passes the generated
// resources' Audio/ folder). --list prints the clip paths instead.
#include <cstdio>
#include <cstring>

#include "Recipes.h"

int main(int argc, char** argv) {
  std::vector<sfx::Recipe> recipes = sfx::SoundEffects();
  for (auto& r : sfx::MusicLoops()) recipes.push_back(std::move(r));

  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto& r : recipes) std::printf("Audio/%s\n", r.path.c_str());
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: mergekeep_sfx OUTPUT_AUDIO_DIR | --list\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  int failures = 0;
  for (const auto& r : recipes) {
    std::vector<std::int16_t> samples;
    std::string error;
    const std::filesystem::path file = out / (r.path + ".wav");
    if (!sfx::Finish(r.make(), r.peak, samples, error) || !sfx::WriteWav(file, samples, error)) {
      std::fprintf(stderr, "mergekeep_sfx: %s: %s\n", r.path.c_str(), error.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

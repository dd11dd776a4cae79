#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Scene/AudioBuilder.h"
#include "engine/platform/Resources.h"

namespace {

using Audio::AudioItem;
using Audio::SoundType;

// The samples of one of our 16-bit mono WAV files, as -1..1.
std::optional<std::vector<float>> ReadSamples(const std::string& resource) {
  const std::size_t dot = resource.rfind('.');
  const auto file = engine::Resources::Find(resource.substr(0, dot), {".wav"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t data = bytes.find("data");
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos) return std::nullopt;
  std::vector<float> samples;
  for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
    const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    samples.push_back(v / 32768.0f);
  }
  return samples;
}

struct Level {
  double seconds = 0;
  float peak = 0;
  double rms = 0;        // over the whole clip
  double mean = 0;       // the offset from silence
  double crossings = 0;  // zero crossings per second: how bright it is
  double centre = 0;     // where in the clip its energy sits, 0..1
  double rise = 0;       // how much brighter its second half is than its first (-1..1)
};

Level Measure(const std::vector<float>& s) {
  Level l;
  l.seconds = s.size() / 44100.0;
  double sum = 0, squares = 0;
  int crossings = 0;
  int halves[2] = {0, 0};
  double weighted = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    l.peak = std::max(l.peak, std::fabs(s[i]));
    sum += s[i];
    squares += double(s[i]) * s[i];
    weighted += double(s[i]) * s[i] * i;
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) {
      ++crossings;
      ++halves[i * 2 < s.size() ? 0 : 1];
    }
  }
  l.centre = squares > 0 ? weighted / squares / s.size() : 0;
  l.rise = crossings > 0 ? double(halves[1] - halves[0]) / crossings : 0;
  l.rms = std::sqrt(squares / s.size());
  l.mean = sum / s.size();
  l.crossings = crossings / l.seconds;
  return l;
}

// Every clip of the catalogue exists, is loud enough to hear at normal volume,
// never clips, sits centred on silence and has the length of its kind; music
// stays under the effects.
TEST(CatalogueClips, EveryClipIsThereAudibleUnclippedAndOfItsKindsLength) {
  for (const AudioItem& item : Scene::AudioCatalogue()) {
    SCOPED_TRACE(item.UniqueName);
    const auto samples = ReadSamples(item.ResourcesPath);
    ASSERT_TRUE(samples.has_value()) << item.ResourcesPath;
    ASSERT_FALSE(samples->empty());
    const Level l = Measure(*samples);
    EXPECT_LT(l.peak, 0.9f) << "too close to clipping";
    EXPECT_LT(std::fabs(l.mean), 0.01) << "off-centre";
    if (item.Type == SoundType::Sounds) {
      EXPECT_GE(l.peak, 0.3f) << "too quiet beside the other effects";
      EXPECT_GE(l.rms, 0.02);
      EXPECT_GE(l.seconds, 0.05);
      EXPECT_LE(l.seconds, 3.0);
    } else {
      EXPECT_LE(l.peak, 0.6f) << "music must sit under the effects";
      EXPECT_GE(l.rms, 0.05) << "a loop that is mostly silence";
      EXPECT_GE(l.seconds, 8.0) << "a loop that repeats too soon";
    }
  }
}

// No two names share a sound: each differs from every other clip by a clear
// margin in length, loudness, brightness, where its weight sits or which way
// its pitch moves.
TEST(CatalogueClips, EveryNameSoundsDistinct) {
  std::map<std::string, Level> levels;
  for (const AudioItem& item : Scene::AudioCatalogue()) {
    if (const auto samples = ReadSamples(item.ResourcesPath)) levels[item.UniqueName] = Measure(*samples);
  }
  auto apart = [](double a, double b) { return std::fabs(a - b) > 0.08 * std::max(a, b); };
  for (auto a = levels.begin(); a != levels.end(); ++a) {
    for (auto b = std::next(a); b != levels.end(); ++b) {
      const Level& x = a->second;
      const Level& y = b->second;
      EXPECT_TRUE(apart(x.seconds, y.seconds) || apart(x.rms, y.rms) || apart(x.crossings, y.crossings) ||
                  std::fabs(x.centre - y.centre) > 0.08 || std::fabs(x.rise - y.rise) > 0.15)
          << a->first << " and " << b->first << " sound alike";
    }
  }
}

// At least two loops of each kind of music, so a menu or battle is not always the same.
TEST(CatalogueClips, EachMusicKindHasTwoLoopsAndNamesAreUnique) {
  std::map<SoundType, int> loops;
  std::map<std::string, int> names;
  for (const AudioItem& item : Scene::AudioCatalogue()) {
    ++loops[item.Type];
    EXPECT_EQ(++names[item.UniqueName], 1) << item.UniqueName << " is listed twice";
    EXPECT_NE(item.ResourcesPath.rfind('.'), std::string::npos) << item.ResourcesPath << " has no extension";
  }
  EXPECT_GE(loops[SoundType::MusicMainMenu], 2);
  EXPECT_GE(loops[SoundType::MusicGamePlay], 2);
}

}  // namespace

#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Building blocks of the sound generator: oscillators, envelopes, noise,
// filters and a sample track that notes are mixed into. Everything is
// deterministic, so a build always writes the same files.
namespace sfx {

constexpr int kRate = 44100;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);

class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float White();  // -1..1

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A running oscillator; saw and square have their edges smoothed (PolyBLEP)
// so high notes do not fold back into harsh overtones.
class Oscillator {
 public:
  // A triangle starts at the level its phase implies, so it carries no offset.
  explicit Oscillator(Wave wave, double phase = 0)
      : wave_(wave), phase_(phase), triangle_(static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase)) {}
  float Next(double freq);

 private:
  Wave wave_;
  double phase_;
  float triangle_;
};

// A state-variable filter (trapezoidal form: stable at any cutoff).
class Filter {
 public:
  enum class Mode { Low, Band, High };
  explicit Filter(Mode mode, float q = 0.707f) : mode_(mode), k_(1.0f / q) {}
  void SetCutoff(double cutoff);
  float Process(float x);

 private:
  Mode mode_;
  float k_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// A value that glides exponentially from one level to another over a number
// of samples, one multiplication a step.
class Glide {
 public:
  Glide(double from, double to, double samples)
      : value_(from), step_(samples > 0 && from > 0 && to > 0 ? std::pow(to / from, 1.0 / samples) : 1.0), left_(samples) {}
  double Next() {
    const double v = value_;
    if (left_-- > 0) value_ *= step_;
    return v;
  }

 private:
  double value_;
  double step_;
  double left_;
};

// Attack, exponential decay to the sustain level, linear release after the
// note is let go ("held" seconds after it starts).
struct Envelope {
  double attack = 0.002;
  double decay = 0.2;  // seconds to fall 99% of the way to the sustain level
  double sustain = 0;
  double release = 0.05;
};

// Walks an envelope one sample at a time (one multiplication a step).
class EnvelopeRunner {
 public:
  EnvelopeRunner(const Envelope& env, double held);
  float Next();

 private:
  Envelope env_;
  long long attackSamples_, heldSamples_, releaseSamples_;
  long long i_ = 0;
  double fall_ = 1;  // share of the way from 1 down to sustain still to go
  double fallStep_;
  double releaseFrom_ = 0;
};

struct Note {
  Wave wave = Wave::Sine;
  double freq = 440;
  double freqEnd = 0;  // glides there (exponentially) over the held time; 0: no glide
  double held = 0.2;
  Envelope env;
  float amp = 0.3f;
  double vibrato = 0;  // semitones
  double vibratoRate = 5;
  double cutoff = 0;  // low-pass cutoff in Hz, 0: none
  double cutoffEnd = 0;  // the cutoff glides there over the whole note
  float resonance = 0.707f;
  int unison = 1;  // detuned copies, spread over detuneCents
  double detuneCents = 0;
};

// Mono samples at kRate. A looping track wraps whatever runs past its end
// round to the start, so the loop joins without a seam.
class Track {
 public:
  Track(double seconds, bool loop);
  explicit Track(std::size_t samples, bool loop);
  std::size_t size() const { return s_.size(); }
  bool loop() const { return loop_; }
  std::vector<float>& samples() { return s_; }
  const std::vector<float>& samples() const { return s_; }
  void Add(long long index, float value);

  void AddNote(double start, const Note& note);
  // A struck metal tone: frequency modulation with a fading index.
  void AddBell(double start, double freq, double length, float amp, double ratio = 3.5, double brightness = 4);
  // Filtered noise; the cutoff glides from cutoff to cutoffEnd.
  void AddNoise(double start, double length, const Envelope& env, float amp, Filter::Mode mode, double cutoff,
                double cutoffEnd, float q = 0.9f, std::uint32_t seed = 1);
  void AddKick(double start, float amp);
  void AddSnare(double start, float amp);
  void AddHat(double start, float amp, bool open = false);
  // Repeats of the whole track, each delay later and feedback quieter.
  void Echo(double delay, float feedback, int repeats);

 private:
  std::vector<float> s_;
  bool loop_;
};

// Scales the track to the peak, fades the edges of a one-shot and turns it
// into 16-bit samples. Fails (and says why) on silence, a non-finite sample
// or a loop whose end does not run smoothly into its start.
bool Finish(const Track& track, float peak, std::vector<std::int16_t>& out, std::string& error);
// 16-bit mono PCM at kRate.
bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, std::string& error);

}  // namespace sfx

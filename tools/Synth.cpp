/*
 * Synthesizes short sounds in memory and saves them as WAV files. Notes, bells and noise bursts
 * are computed sample by sample and summed into a Track through Add, which alone decides what
 * happens past the track's ends; the drum sounds are just presets over AddNote and AddNoise.
 * Oscillators, filters, glides and envelopes carry state from sample to sample, so each sound
 * builds its own and steps them in order. Echo repeats only what is already mixed, so its place
 * among the calls matters. Finish then turns the float mix into 16-bit samples for WriteWav.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {

namespace {
constexpr double kTau = 6.283185307179586;

// Smooths the jump of a saw or square at phase 0 (dt: phase step per sample).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Rounds to the nearest sample rather than truncating, so 0.002 s (88.2 samples) gives 88, and a
// product that lands a hair below a whole number is not one sample short.
long long ToIndex(double seconds) { return static_cast<long long>(std::llround(seconds * kRate)); }

// Filter sweeps move their cutoff this often; finer steps are inaudible.
constexpr long long kCutoffStep = 32;
}  // namespace

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The three xor-shifts never turn a nonzero state into zero, but zero would stay zero for good,
// which is why the constructor replaces a zero seed.
float Noise::White() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float Oscillator::Next(double freq) {
  // Capping the step at half a cycle keeps the phase advance below 1, so the single subtraction at
  // the end is enough to wrap it.
  const double dt = std::clamp(freq / kRate, 0.0, 0.5);
  double v = 0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(kTau * phase_);
      break;
    case Wave::Saw:
      v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::Square:
    case Wave::Triangle: {
      double sq = phase_ < 0.5 ? 1.0 : -1.0;
      sq += PolyBlep(phase_, dt);
      // The falling edge sits at phase 0.5, so the same correction is applied half a cycle away
      // with the opposite sign.
      sq -= PolyBlep(phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5, dt);
      if (wave_ == Wave::Square) {
        v = sq;
      } else {
        // A leaky integral of the square is a band-limited triangle.
        triangle_ = static_cast<float>(dt * 4.0 * sq + (1.0 - dt * 0.05) * triangle_);
        v = triangle_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

void Filter::SetCutoff(double cutoff) {
  // The tangent below runs off to infinity at half the sample rate, so the cutoff stops at 19845
  // Hz. Only coefficients change here, not the filter's memory, so a sweep can call this while
  // sound is running.
  const double fc = std::clamp(cutoff, 10.0, kRate * 0.45);
  const float g = static_cast<float>(std::tan(3.141592653589793 * fc / kRate));
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case Mode::Low: return v2;
    case Mode::Band: return v1;
    // The three outputs are tied together: low + k_ * band + high equals the input, so the
    // high-pass is what remains after the other two.
    case Mode::High: return x - k_ * v1 - v2;
  }
  return v2;
}

EnvelopeRunner::EnvelopeRunner(const Envelope& env, double held)
    : env_(env),
      attackSamples_(ToIndex(env.attack)),
      heldSamples_(ToIndex(held)),
      releaseSamples_(std::max<long long>(1, ToIndex(env.release))),
      fallStep_(std::exp(-4.6 / (std::max(env.decay, 1e-4) * kRate))) {}

float EnvelopeRunner::Next() {
  const long long i = i_++;
  double level;
  if (i < attackSamples_) {
    level = static_cast<double>(i) / attackSamples_;
  } else {
    level = env_.sustain + (1.0 - env_.sustain) * fall_;
    fall_ *= fallStep_;
  }
  if (i < heldSamples_) {
    // Remembers the last held level, so a note let go during its attack or decay fades from where
    // it was instead of jumping. With no held samples it stays 0 and the release is silent.
    releaseFrom_ = level;
    return static_cast<float>(level);
  }
  const long long r = i - heldSamples_;
  return r >= releaseSamples_ ? 0.0f : static_cast<float>(releaseFrom_ * (1.0 - static_cast<double>(r) / releaseSamples_));
}

Track::Track(double seconds, bool loop) : Track(static_cast<std::size_t>(std::llround(seconds * kRate)), loop) {}
Track::Track(std::size_t samples, bool loop) : s_(samples, 0.0f), loop_(loop) {}

void Track::Add(long long index, float value) {
  const auto n = static_cast<long long>(s_.size());
  if (n == 0) return;
  if (loop_) {
    // The remainder keeps the sign of the index: on a loop of 100 samples, -1 stays -1 and needs
    // the addition to become 99.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  s_[static_cast<std::size_t>(index)] += value;
}

void Track::AddNote(double start, const Note& note) {
  const double total = note.held + note.env.release;
  // A note that decays to nothing stops once it is below hearing (-100 dB).
  const double audible = note.env.sustain > 0 ? total : std::min(total, note.env.attack + note.env.decay * 2.5);
  const long long count = ToIndex(audible);
  const long long first = ToIndex(start);
  const int copies = std::max(1, note.unison);
  std::vector<Oscillator> oscs;
  std::vector<double> detune;
  for (int c = 0; c < copies; ++c) {
    oscs.emplace_back(note.wave, c * 0.37);
    // Spreads the copies evenly around the note: three copies over 20 cents sit at -10, 0 and +10.
    // A single copy is handled apart because copies - 1 would be zero.
    const double spread = copies == 1 ? 0.0 : (c / double(copies - 1) - 0.5) * note.detuneCents;
    detune.push_back(std::pow(2.0, spread / 1200.0));
  }
  Filter filter(Filter::Mode::Low, note.resonance);
  // Detuned copies add up in power rather than in amplitude, so dividing by the square root keeps
  // loudness roughly even.
  const float gain = note.amp / std::sqrt(static_cast<float>(copies));
  Glide pitch(note.freq, note.freqEnd > 0 ? note.freqEnd : note.freq, note.held * kRate);
  Glide cutoff(note.cutoff, note.cutoffEnd > 0 ? note.cutoffEnd : note.cutoff, static_cast<double>(count));
  EnvelopeRunner env(note.env, note.held);
  for (long long i = 0; i < count; ++i) {
    double f = pitch.Next();
    if (note.vibrato > 0) {
      const double t = static_cast<double>(i) / kRate;
      f *= std::exp2(note.vibrato / 12.0 * std::sin(kTau * note.vibratoRate * t));
    }
    float v = 0;
    for (int c = 0; c < copies; ++c) v += oscs[c].Next(f * detune[c]);
    // Stepped on every sample though the filter reads it only at intervals; moved inside the test
    // below, the sweep would run far too slowly.
    const double fc = cutoff.Next();
    if (note.cutoff > 0) {
      // Index 0 passes this test, so the coefficients are set before the first Process; until then
      // they are zero and a low-pass would give only silence.
      if (i % kCutoffStep == 0) filter.SetCutoff(fc);
      v = filter.Process(v);
    }
    Add(first + i, v * gain * env.Next());
  }
}

void Track::AddBell(double start, double freq, double length, float amp, double ratio, double brightness) {
  const long long count = ToIndex(length);
  const long long first = ToIndex(start);
  for (long long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double index = brightness * std::exp(-t * 6.0 / length);
    // A 2 ms rise avoids a click at the start, and the linear factor brings the exponential tail,
    // still near 0.7% at the end, down to zero.
    const double level = std::min(1.0, t / 0.002) * std::exp(-t * 5.0 / length) * (1.0 - t / length);
    const double v = std::sin(kTau * freq * t + index * std::sin(kTau * freq * ratio * t));
    Add(first + i, static_cast<float>(v * level * amp));
  }
}

void Track::AddNoise(double start, double length, const Envelope& env, float amp, Filter::Mode mode, double cutoff,
                     double cutoffEnd, float q, std::uint32_t seed) {
  // Mixing in the start position gives hits at different times different noise, while the same
  // call repeats exactly.
  Noise noise(seed * 2654435761u + static_cast<std::uint32_t>(ToIndex(start)));
  Filter filter(mode, q);
  const long long count = ToIndex(length);
  const long long first = ToIndex(start);
  // The release lies inside length here, whereas AddNote adds it after the held time. It must be
  // shorter than length, or no held part is left to fade from.
  EnvelopeRunner level(env, std::max(0.0, length - env.release));
  Glide fc(cutoff, cutoffEnd, static_cast<double>(count));
  for (long long i = 0; i < count; ++i) {
    const double c = fc.Next();
    if (i % kCutoffStep == 0) filter.SetCutoff(c);
    Add(first + i, filter.Process(noise.White()) * amp * level.Next());
  }
}

void Track::AddKick(double start, float amp) {
  AddNote(start, Note{.wave = Wave::Sine, .freq = 150, .freqEnd = 45, .held = 0.12,
                      .env = {.attack = 0.001, .decay = 0.28, .sustain = 0, .release = 0.1}, .amp = amp});
  AddNoise(start, 0.012, {.attack = 0.0005, .decay = 0.01, .release = 0.002}, amp * 0.5f, Filter::Mode::Low, 3000, 1500);
}

void Track::AddSnare(double start, float amp) {
  AddNote(start, Note{.wave = Wave::Triangle, .freq = 230, .freqEnd = 180, .held = 0.05,
                      .env = {.attack = 0.001, .decay = 0.08, .release = 0.04}, .amp = amp * 0.6f});
  // The seed differs from those of the kick and hat, so drums struck on the same sample do not
  // share one noise sequence.
  AddNoise(start, 0.2, {.attack = 0.001, .decay = 0.16, .release = 0.03}, amp, Filter::Mode::Band, 4200, 2500, 0.8f, 7);
}

void Track::AddHat(double start, float amp, bool open) {
  const double len = open ? 0.22 : 0.05;
  AddNoise(start, len, {.attack = 0.0005, .decay = len * 0.8, .release = 0.01}, amp, Filter::Mode::High, 8000, 9000,
           0.7f, 11);
}

void Track::Echo(double delay, float feedback, int repeats) {
  // Add writes into s_ while the loops run, so repeats are taken from a copy; otherwise they would
  // pick up earlier repeats. With feedback 0.5 the gains are 0.5, 0.25, 0.125.
  const std::vector<float> dry = s_;
  const long long step = ToIndex(delay);
  float gain = 1;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    for (std::size_t i = 0; i < dry.size(); ++i) Add(static_cast<long long>(i) + step * r, dry[i] * gain);
  }
}

bool Finish(const Track& track, float peak, std::vector<std::int16_t>& out, std::string& error) {
  const auto& s = track.samples();
  float max = 0;
  for (float v : s) {
    // Must be tested before the maximum is taken, since std::max would pass over a NaN here.
    if (!std::isfinite(v)) {
      error = "a sample is not a finite number";
      return false;
    }
    max = std::max(max, std::fabs(v));
  }
  if (max < 1e-6f || s.size() < 2) {
    error = "the sound is silent";
    return false;
  }
  const float scale = peak / max;
  const std::size_t n = s.size();
  if (track.loop()) {
    // The step from the last sample back to the first must be no larger than
    // the steps inside the loop, or the join clicks.
    float largest = 0;
    for (std::size_t i = 1; i < n; ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    if (std::fabs(s[0] - s[n - 1]) > largest) {
      error = "the loop's end does not join its start";
      return false;
    }
  }
  // Resized only after all checks, so a failure leaves the caller's buffer as it was.
  out.resize(n);
  // At most 44 samples in and 220 out, or a quarter of a short sound. Below four samples both are
  // 0 and the divisions in the loop are never reached.
  const std::size_t fadeIn = track.loop() ? 0 : std::min<std::size_t>(n / 4, kRate / 1000);
  const std::size_t fadeOut = track.loop() ? 0 : std::min<std::size_t>(n / 4, kRate / 200);
  for (std::size_t i = 0; i < n; ++i) {
    float v = s[i] * scale;
    if (i < fadeIn) v *= static_cast<float>(i) / fadeIn;
    if (n - i <= fadeOut) v *= static_cast<float>(n - 1 - i) / fadeOut;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return true;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, std::string& error) {
  std::error_code ec;
  // An error here is ignored on purpose of the flow: if the folder is really unusable, opening the
  // file fails next and is reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  // Writes the low byte first by shifting, as WAV requires, whatever the byte order of the
  // machine.
  auto u32 = [&out](std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
  };
  auto u16 = [&out](std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
  if (!out) {
    error = "failed writing " + file.string();
    return false;
  }
  return true;
}

}  // namespace sfx

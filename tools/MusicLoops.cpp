// The music: one calm loop for the menus and two driving ones for battles.
// Each is a whole number of bars on a sample-exact beat grid, and notes that
// ring past the end wrap round to the start, so the loops repeat seamlessly.
#include <cmath>

#include "Recipes.h"

namespace sfx {

namespace {
using M = Filter::Mode;

// Beats in whole samples, so every bar lands on the same sample each time round.
struct Grid {
  // Rounding happens once, here. At 44.1 kHz, 128 bpm gives 20671.875 samples a beat, which
  // becomes 20672; the later positions and the loop length derive from that number, so they cannot
  // drift apart.
  explicit Grid(double bpm) : beatSamples(static_cast<std::size_t>(std::llround(60.0 / bpm * kRate))) {}
  std::size_t beatSamples;
  // Seconds per beat, taken from the rounded count rather than from 60 / bpm, so that note times
  // agree with the loop length.
  double beat() const { return static_cast<double>(beatSamples) / kRate; }
  // Bars and beats count from zero, four beats to the bar: At(2, 1.5) is 9.5 beats after the
  // start.
  double At(int bar, double beatInBar) const { return (bar * 4 + beatInBar) * beat(); }
  Track Loop(int bars) const { return Track(beatSamples * 4 * bars, true); }
};

struct Chord {
  // The bass plays this note; the tones below are MIDI notes in their own right, not steps above
  // the root.
  int root;  // MIDI note of the bass
  int tones[3];
};

// Holds the chord for 3.8 of the bar's 4 beats. The 0.9 s release outlasts the gap, so each chord
// fades under the next, and the last bar's fades under the first. The amp applies per tone, so
// three tones add up to more than it.
void Pad(Track& t, const Grid& g, int bar, const Chord& c, float amp, double cutoff) {
  for (int tone : c.tones) {
    t.AddNote(g.At(bar, 0), Note{.wave = Wave::Saw, .freq = Midi(tone), .held = g.beat() * 3.8,
                                 .env = {.attack = 0.5, .decay = 1.0, .sustain = 0.75, .release = 0.9},
                                 .amp = amp, .cutoff = cutoff, .cutoffEnd = cutoff * 0.8, .unison = 3,
                                 .detuneCents = 14});
  }
}

// With no sustain the note dies away by itself; decay also scales the hold and the release, so one
// number sets the length. The filter closes to 35 %, for example from 3000 to 1050, which dulls
// the tail.
Note Pluck(double freq, double decay, float amp, double cutoff, Wave wave = Wave::Triangle) {
  return Note{.wave = wave, .freq = freq, .held = decay * 0.5,
              .env = {.attack = 0.003, .decay = decay, .sustain = 0, .release = decay * 0.5}, .amp = amp,
              .cutoff = cutoff, .cutoffEnd = cutoff * 0.35};
}

// Expects a hold a little shorter than the written note: the battle themes pass 0.9 of it, so that
// repeated pitches are struck anew.
Note Lead(double freq, double held, float amp) {
  return Note{.wave = Wave::Square, .freq = freq, .held = held,
              .env = {.attack = 0.01, .decay = 0.3, .sustain = 0.55, .release = 0.08}, .amp = amp,
              .vibrato = 0.1, .vibratoRate = 5.5, .cutoff = 2600, .cutoffEnd = 1800, .unison = 2, .detuneCents = 8};
}

// Start and length are both in beats: {3, 1.5, 76, 0.5} starts halfway through the second beat of
// bar 3 and ends where the note at beat 2 begins.
struct MelodyNote {
  int bar;
  double beat;
  int note;
  double beats;
};

Track MenuTheme() {
  const Grid g(92);
  Track t = g.Loop(8);
  // F – Dm – Bb – C, twice.
  const Chord chords[] = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {64, 67, 72}}};
  // The arpeggio gets its own track so that the echo does not smear the pads and bass. It must be
  // as long as t, because the two are added sample by sample below.
  Track arp = g.Loop(8);
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar % 4];
    Pad(t, g, bar, c, 0.06f, 1100);
    t.AddNote(g.At(bar, 0), Note{.wave = Wave::Sine, .freq = Midi(c.root), .held = g.beat() * 1.6,
                                 .env = {.attack = 0.02, .decay = 0.8, .sustain = 0.5, .release = 0.3}, .amp = 0.3f});
    // Seven semitones above the root is the fifth: under F, 41 is answered by 48, a little
    // quieter.
    t.AddNote(g.At(bar, 2), Note{.wave = Wave::Sine, .freq = Midi(c.root + 7), .held = g.beat() * 1.6,
                                 .env = {.attack = 0.02, .decay = 0.8, .sustain = 0.5, .release = 0.3}, .amp = 0.22f});
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int step = 0; step < 8; ++step) {
      // The second half of the bar repeats the figure an octave higher. Over F, the steps play 77,
      // 81, 84, 81 and then 89, 93, 96, 93.
      const int octave = step >= 4 ? 12 : 0;
      arp.AddNote(g.At(bar, step * 0.5), Pluck(Midi(c.tones[pattern[step]] + 12 + octave), 0.45, 0.12f, 3000));
    }
    t.AddNoise(g.At(bar, 1.5), 0.06, {.attack = 0.005, .decay = 0.05, .release = 0.01}, 0.03f, M::High, 7000, 7000);
    t.AddNoise(g.At(bar, 3.5), 0.06, {.attack = 0.005, .decay = 0.05, .release = 0.01}, 0.03f, M::High, 7000, 7000);
  }
  // Three quarters of a beat is one and a half arpeggio steps, so the first repeat falls between
  // two plucks. The echo has to be added before the mix.
  arp.Echo(g.beat() * 0.75, 0.35f, 3);
  for (std::size_t i = 0; i < t.size(); ++i) t.samples()[i] += arp.samples()[i];

  const MelodyNote melody[] = {
      {0, 0, 77, 1}, {0, 1, 81, 1}, {0, 2, 79, 2}, {1, 0, 77, 1}, {1, 1, 74, 1}, {1, 2, 76, 2},
      {2, 0, 74, 1}, {2, 1, 77, 1}, {2, 2, 82, 2}, {3, 0, 79, 1.5}, {3, 1.5, 76, 0.5}, {3, 2, 72, 2},
      {4, 0, 81, 1.5}, {4, 1.5, 79, 0.5}, {4, 2, 77, 2}, {5, 0, 74, 1}, {5, 1, 77, 1}, {5, 2, 81, 2},
      {6, 0, 82, 1}, {6, 1, 81, 1}, {6, 2, 79, 1}, {6, 3, 77, 1}, {7, 0, 76, 2}, {7, 2, 72, 2},
  };
  // The extra 0.6 s lets each bell ring into the next. The last one ends its written length
  // exactly at the loop's end, so its tail wraps to the start.
  for (const MelodyNote& m : melody) t.AddBell(g.At(m.bar, m.beat), Midi(m.note), g.beat() * m.beats + 0.6, 0.09f, 2.0, 1.1);
  return t;
}

// The second menu loop: slower, in G, a soft flute over a plucked bass and
// a music-box counter line, so the menu does not always sound the same.
Track MenuThemeCalm() {
  const Grid g(80);
  Track t = g.Loop(8);
  // G – Em – C – D, then G – Em – Am – D.
  const Chord chords[] = {{43, {67, 71, 74}}, {40, {64, 67, 71}}, {36, {64, 67, 72}}, {38, {66, 69, 74}},
                          {43, {67, 71, 74}}, {40, {64, 67, 71}}, {45, {64, 69, 72}}, {38, {66, 69, 74}}};
  for (int bar = 0; bar < 8; ++bar) {
    // Eight chords for eight bars, so there is no modulo here; the bar count and the table have to
    // change together.
    const Chord& c = chords[bar];
    Pad(t, g, bar, c, 0.045f, 900);
    for (double beat : {0.0, 1.5, 3.0}) {
      t.AddNote(g.At(bar, beat), Pluck(Midi(c.root), 0.7, 0.26f, 900, Wave::Triangle));
    }
    for (int step = 0; step < 4; ++step) {
      // Adding the bar number shifts the starting tone: bar 0 plays tones 0, 1, 2, 0 and bar 1
      // plays 1, 2, 0, 1.
      t.AddBell(g.At(bar, step + 0.5), Midi(c.tones[(step + bar) % 3] + 12), 0.5, 0.045f, 3.0, 0.8);
    }
    t.AddNoise(g.At(bar, 1), 0.09, {.attack = 0.01, .decay = 0.07, .release = 0.01}, 0.025f, M::High, 6500, 6500);
    t.AddNoise(g.At(bar, 3), 0.09, {.attack = 0.01, .decay = 0.07, .release = 0.01}, 0.025f, M::High, 6500, 6500);
  }
  const MelodyNote melody[] = {
      {0, 0, 74, 2}, {0, 2, 71, 1}, {0, 3, 74, 1}, {1, 0, 76, 3}, {1, 3, 74, 1}, {2, 0, 72, 2}, {2, 2, 76, 2},
      {3, 0, 74, 3}, {3, 3, 69, 1}, {4, 0, 71, 1}, {4, 1, 74, 1}, {4, 2, 79, 2}, {5, 0, 78, 1}, {5, 1, 76, 1},
      {5, 2, 71, 2}, {6, 0, 72, 2}, {6, 2, 76, 1}, {6, 3, 72, 1}, {7, 0, 69, 2}, {7, 2, 66, 2},
  };
  for (const MelodyNote& m : melody) {
    // The hold leaves 8 % of the note free, 0.06 s for a single beat, and the 0.25 s release
    // bridges it, so the line sounds joined.
    t.AddNote(g.At(m.bar, m.beat),
              Note{.wave = Wave::Triangle, .freq = Midi(m.note), .held = g.beat() * m.beats * 0.92,
                   .env = {.attack = 0.06, .decay = 0.6, .sustain = 0.6, .release = 0.25}, .amp = 0.16f,
                   .vibrato = 0.12, .vibratoRate = 4.8, .cutoff = 2400, .cutoffEnd = 1800});
  }
  return t;
}

Track BattleThemeOne() {
  const Grid g(128);
  Track t = g.Loop(8);
  // Am – F – C – G, the lead joining the second time round.
  const Chord chords[] = {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar % 4];
    Pad(t, g, bar, c, 0.035f, 1500);
    t.AddKick(g.At(bar, 0), 0.55f);
    t.AddKick(g.At(bar, 2), 0.55f);
    // Every second bar gets an extra kick half a beat before the next bar, as a push into it.
    if (bar % 2 == 1) t.AddKick(g.At(bar, 3.5), 0.4f);
    t.AddSnare(g.At(bar, 1), 0.3f);
    t.AddSnare(g.At(bar, 3), 0.3f);
    for (int step = 0; step < 8; ++step) {
      t.AddHat(g.At(bar, step * 0.5), step % 2 ? 0.1f : 0.06f, step == 7);
      // The bass jumps an octave on each off-beat: 45, 57, 45, 57 under Am.
      const int note = c.root + (step % 2 ? 12 : 0);
      t.AddNote(g.At(bar, step * 0.5), Note{.wave = Wave::Saw, .freq = Midi(note), .held = g.beat() * 0.35,
                                            .env = {.attack = 0.004, .decay = 0.2, .sustain = 0.4, .release = 0.05},
                                            .amp = 0.22f, .cutoff = 900, .cutoffEnd = 500, .resonance = 1.2f});
    }
  }
  // Bar numbers count from the start of the loop, so bars 0 to 3 stay without a lead. The closing
  // B (71) leads up to the A of the first chord.
  const MelodyNote lead[] = {
      {4, 0, 76, 1.5}, {4, 1.5, 74, 0.5}, {4, 2, 72, 1}, {4, 3, 69, 1}, {5, 0, 72, 1.5}, {5, 1.5, 74, 0.5},
      {5, 2, 76, 2}, {6, 0, 79, 1}, {6, 1, 76, 1}, {6, 2, 74, 1}, {6, 3, 72, 1}, {7, 0, 74, 3}, {7, 3, 71, 1},
  };
  for (const MelodyNote& m : lead) t.AddNote(g.At(m.bar, m.beat), Lead(Midi(m.note), g.beat() * m.beats * 0.9, 0.12f));
  return t;
}

Track BattleThemeTwo() {
  const Grid g(140);
  Track t = g.Loop(8);
  // Dm – C – Bb – A: a falling line that pulls back to the start.
  const Chord chords[] = {{38, {62, 65, 69}}, {36, {60, 64, 67}}, {34, {58, 62, 65}}, {33, {57, 61, 64}}};
  Track arp = g.Loop(8);
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar % 4];
    Pad(t, g, bar, c, 0.03f, 1300);
    for (double beat : {0.0, 1.5, 2.0}) t.AddKick(g.At(bar, beat), 0.5f);
    t.AddSnare(g.At(bar, 1), 0.28f);
    t.AddSnare(g.At(bar, 3), 0.28f);
    // A soft extra snare just before the chords start over, in bars 3 and 7.
    if (bar % 4 == 3) t.AddSnare(g.At(bar, 3.75), 0.18f);
    for (int step = 0; step < 16; ++step) {
      t.AddHat(g.At(bar, step * 0.25), step % 4 == 2 ? 0.09f : 0.045f);
      // Runs up the three tones, then again an octave higher, a figure of six steps. Sixteen is
      // not a multiple of six, so the bar line cuts the third run short and the next bar starts
      // afresh.
      const int tone = c.tones[step % 3] + 12 * ((step / 3) % 2);
      arp.AddNote(g.At(bar, step * 0.25), Pluck(Midi(tone + 12), 0.18, 0.09f, 4000, Wave::Square));
    }
    // The same three-note figure twice a bar. The closest notes are half a beat apart, so a hold
    // of 0.4 beats keeps them separate.
    for (double beat : {0.0, 0.75, 1.5, 2.0, 2.75, 3.5}) {
      t.AddNote(g.At(bar, beat), Note{.wave = Wave::Saw, .freq = Midi(c.root), .held = g.beat() * 0.4,
                                      .env = {.attack = 0.004, .decay = 0.25, .sustain = 0.4, .release = 0.05},
                                      .amp = 0.24f, .cutoff = 800, .cutoffEnd = 450, .resonance = 1.1f});
    }
  }
  // Half a beat is exactly two arpeggio steps, so the repeats stay on the grid.
  arp.Echo(g.beat() * 0.5, 0.3f, 2);
  for (std::size_t i = 0; i < t.size(); ++i) t.samples()[i] += arp.samples()[i];
  const MelodyNote lead[] = {
      {4, 0, 74, 2}, {4, 2, 77, 1}, {4, 3, 76, 1}, {5, 0, 72, 2}, {5, 2, 76, 2}, {6, 0, 70, 2}, {6, 2, 74, 1},
      {6, 3, 72, 1}, {7, 0, 69, 3}, {7, 3, 73, 1},
  };
  // The last lead note, C sharp (73), is the third of the A chord and pulls up to the D the loop
  // starts on.
  for (const MelodyNote& m : lead) t.AddNote(g.At(m.bar, m.beat), Lead(Midi(m.note), g.beat() * m.beats * 0.9, 0.11f));
  return t;
}
}  // namespace

// The functions are stored, not called: a loop is rendered when its make is invoked, so listing
// the paths costs no synthesis.
std::vector<Recipe> MusicLoops() {
  return {
      {"Music/menu_theme", 0.5f, MenuTheme},
      {"Music/menu_theme_2", 0.5f, MenuThemeCalm},
      {"Music/battle_theme_1", 0.5f, BattleThemeOne},
      {"Music/battle_theme_2", 0.5f, BattleThemeTwo},
  };
}

}  // namespace sfx

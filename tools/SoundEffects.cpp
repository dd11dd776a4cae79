// The game's sound effects: short one-shots for buttons, units, chests and
// the results of a battle.
#include <cmath>

#include "Recipes.h"

namespace sfx {

namespace {
using M = Filter::Mode;

// A percussive tone: quick attack, decay to silence.
Note Blip(Wave wave, double freq, double freqEnd, double held, double decay, float amp, double cutoff = 0) {
  // Sustain is 0, so the decay silences the tone however long it is held. Callers that want a
  // single pitch pass 0 as freqEnd.
  return Note{.wave = wave, .freq = freq, .freqEnd = freqEnd, .held = held,
              .env = {.attack = 0.002, .decay = decay, .sustain = 0, .release = 0.02}, .amp = amp, .cutoff = cutoff};
}

// A sustained tone of a fanfare or a sad ending.
Note Held(Wave wave, double freq, double held, float amp, double cutoff, double release = 0.15) {
  // The filter closes to 60 % over the note, for example from 2600 to 1560. Callers shorten the
  // release to separate notes (0.08 in WaveStart) or lengthen it to let a chord fade (0.5 in
  // BattleWon).
  return Note{.wave = wave, .freq = freq, .held = held,
              .env = {.attack = 0.015, .decay = 0.25, .sustain = 0.6, .release = release}, .amp = amp,
              .vibrato = 0.08, .vibratoRate = 5.5, .cutoff = cutoff, .cutoffEnd = cutoff * 0.6, .unison = 2,
              .detuneCents = 12};
}

// The envelope for hits: it never settles on a level, so decay sets how long the burst is heard.
// The clicks pass a 0.0005 s attack for a harder edge.
Envelope Burst(double decay, double attack = 0.002) { return {.attack = attack, .decay = decay, .sustain = 0, .release = 0.02}; }

// Used for two clips, the button click and the demo click, so a change here alters both.
Track Click() {
  Track t(0.08, false);
  t.AddNote(0, Blip(Wave::Sine, 1500, 900, 0.02, 0.035, 0.6f));
  t.AddNoise(0, 0.01, Burst(0.006, 0.0005), 0.25f, M::High, 3000, 3000);
  return t;
}

Track Toggle() {
  Track t(0.16, false);
  t.AddNote(0, Blip(Wave::Triangle, 880, 0, 0.03, 0.04, 0.5f));
  // 1320 is one and a half times 880, a fifth up; the rise makes the pair read as a switch
  // flipping over.
  t.AddNote(0.055, Blip(Wave::Triangle, 1320, 0, 0.04, 0.05, 0.5f));
  return t;
}

// Opening and closing mirror each other: the noise band sweeps 500 to 3200 or back, and the tone
// glides 520 to 880 or back. Swap both together, or the layers move against each other.
Track Whoosh(bool opening) {
  Track t(0.32, false);
  const double from = opening ? 500 : 3200, to = opening ? 3200 : 500;
  t.AddNoise(0, 0.3, {.attack = 0.08, .decay = 0.2, .sustain = 0, .release = 0.05}, 0.6f, M::Band, from, to, 1.4f);
  t.AddNote(0.02, Blip(Wave::Sine, opening ? 520 : 880, opening ? 880 : 520, 0.12, 0.15, 0.25f));
  return t;
}

// One tick of the summon shuffle: the HUD plays it at every picture change,
// so the ticks run together into a short rattle.
Track SummonShuffle() {
  Track t(0.07, false);
  t.AddNote(0, Blip(Wave::Square, 1180, 940, 0.012, 0.022, 0.35f, 2600));
  t.AddNoise(0, 0.02, Burst(0.01, 0.0005), 0.2f, M::Band, 3500, 2500, 1.2f, 53);
  return t;
}

Track Summoned() {
  Track t(0.5, false);
  t.AddNote(0, Blip(Wave::Sine, 260, 720, 0.06, 0.1, 0.6f));
  // The bell enters at 0.05 s, while the sine is still gliding up, so the two are heard as one
  // gesture.
  t.AddBell(0.05, 1320, 0.4, 0.25f, 2.0, 1.5);
  return t;
}

Track Merge() {
  Track t(0.8, false);
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Starts are 0.06 s apart but each note decays over 0.22 s, so the four overlap into a chord.
  for (int i = 0; i < 4; ++i) t.AddNote(i * 0.06, Blip(Wave::Triangle, Midi(notes[i]), 0, 0.05, 0.22, 0.4f));
  // Comes one step after the last note (4 * 0.06 = 0.24) and repeats its pitch, C7, as a sparkle
  // on top.
  t.AddBell(0.24, Midi(96), 0.5, 0.25f, 2.0, 2.0);
  // A slow 0.2 s attack and a rising band make the noise swell along with the climbing notes.
  t.AddNoise(0, 0.3, {.attack = 0.2, .decay = 0.1, .release = 0.05}, 0.2f, M::Band, 1500, 6000, 1.2f);
  return t;
}

// Selling a slot: a coin dropped into a pouch, then a falling pair of notes
// (the warriors leave, the food comes back).
Track Sell() {
  Track t(0.6, false);
  t.AddBell(0, 2400, 0.25, 0.28f, 1.41, 2.0);
  t.AddNoise(0.02, 0.12, Burst(0.08), 0.25f, M::Band, 1400, 700, 1.0f, 47);
  t.AddNote(0.12, Blip(Wave::Triangle, Midi(81), 0, 0.06, 0.12, 0.4f));
  // Five semitones below the note before it, and held longer, so the pair settles downwards.
  t.AddNote(0.22, Blip(Wave::Triangle, Midi(76), 0, 0.1, 0.22, 0.4f));
  return t;
}

Track AttackMelee() {
  Track t(0.32, false);
  t.AddNoise(0, 0.16, {.attack = 0.03, .decay = 0.1, .release = 0.03}, 0.7f, M::Band, 1200, 5200, 1.3f, 3);
  // The ring of metal comes at 0.09 s, inside the 0.16 s swing of noise, so the blow seems to land
  // before the swing has passed.
  t.AddBell(0.09, 2300, 0.2, 0.22f, 1.41, 2.5);
  return t;
}

Track AttackRange() {
  Track t(0.38, false);
  // The pitch drops just a whole tone, 220 to 196; the twang comes mostly from the filter closing
  // from 3200 to 350.
  t.AddNote(0, Note{.wave = Wave::Saw, .freq = 220, .freqEnd = 196, .held = 0.05,
                    .env = Burst(0.22), .amp = 0.5f, .cutoff = 3200, .cutoffEnd = 350});
  // Starts 0.03 s after the string so that the release is heard first, then the falling hiss of
  // the flight.
  t.AddNoise(0.03, 0.18, {.attack = 0.02, .decay = 0.14, .release = 0.03}, 0.35f, M::Band, 5000, 2000, 1.5f, 5);
  return t;
}

Track AttackTank() {
  Track t(0.45, false);
  // A deep drop from 130 to 42 gives the weight; the low-passed noise below adds the crunch
  // without brightness.
  t.AddNote(0, Blip(Wave::Sine, 130, 42, 0.15, 0.3, 0.8f));
  t.AddNoise(0, 0.25, Burst(0.18), 0.45f, M::Low, 900, 180, 0.9f, 9);
  return t;
}

Track AttackHeal() {
  Track t(0.9, false);
  const double notes[] = {88, 92, 95};  // E6 G#6 B6
  for (int i = 0; i < 3; ++i) t.AddBell(i * 0.09, Midi(notes[i]), 0.6, 0.3f, 2.0, 1.2);
  // An octave below the first bell. The 0.12 s attack keeps it behind the bells as a soft bed.
  t.AddNote(0, Note{.wave = Wave::Triangle, .freq = Midi(76), .held = 0.4,
                    .env = {.attack = 0.12, .decay = 0.3, .sustain = 0.3, .release = 0.3}, .amp = 0.2f,
                    .vibrato = 0.3, .vibratoRate = 7});
  return t;
}

Track AttackArea() {
  Track t(1.0, false);
  // The long decay and the filter falling from 3500 to 160 turn a sharp blast into a rumble; the
  // sine below supplies the thump.
  t.AddNoise(0, 0.9, Burst(0.7, 0.003), 0.9f, M::Low, 3500, 160, 0.8f, 13);
  t.AddNote(0, Blip(Wave::Sine, 95, 32, 0.25, 0.45, 0.7f));
  return t;
}

Track AttackBoss() {
  Track t(0.7, false);
  t.AddNote(0, Blip(Wave::Sine, 105, 30, 0.2, 0.45, 0.8f));
  t.AddNoise(0, 0.4, Burst(0.3), 0.6f, M::Band, 1600, 380, 0.9f, 17);
  // At 180 this bell is far lower than those of the other attacks, so it adds a dull clang rather
  // than a chime.
  t.AddBell(0.01, 180, 0.5, 0.3f, 1.7, 3.0);
  return t;
}

Track DeathWarrior() {
  Track t(0.65, false);
  // Falls about two octaves, from 620 to 150. DeathEnemy uses a lower, shorter square tone
  // instead, so the two sides can be told apart by ear.
  t.AddNote(0, Note{.wave = Wave::Triangle, .freq = 620, .freqEnd = 150, .held = 0.45,
                    .env = {.attack = 0.005, .decay = 0.5, .sustain = 0.2, .release = 0.12}, .amp = 0.5f});
  t.AddNoise(0, 0.2, Burst(0.15), 0.3f, M::Band, 1800, 600, 1.0f, 19);
  return t;
}

Track DeathEnemy() {
  Track t(0.5, false);
  t.AddNoise(0, 0.35, Burst(0.25), 0.6f, M::Band, 2200, 300, 1.1f, 23);
  t.AddNote(0, Blip(Wave::Square, 420, 110, 0.15, 0.22, 0.3f, 1400));
  return t;
}

Track DeathBoss() {
  Track t(1.7, false);
  t.AddNoise(0, 1.6, {.attack = 0.01, .decay = 1.3, .release = 0.2}, 0.7f, M::Low, 1200, 90, 0.9f, 29);
  t.AddNote(0, Note{.wave = Wave::Saw, .freq = 220, .freqEnd = 38, .held = 1.2,
                    .env = {.attack = 0.01, .decay = 1.2, .sustain = 0.3, .release = 0.3}, .amp = 0.4f,
                    .cutoff = 1600, .cutoffEnd = 200, .unison = 3, .detuneCents = 25});
  t.AddKick(0, 0.7f);
  // The second, weaker kick follows like a body hitting the ground, while the long fall from 220
  // to 38 is still sounding.
  t.AddKick(0.35, 0.55f);
  return t;
}

Track TowerHit() {
  Track t(0.4, false);
  t.AddNote(0, Blip(Wave::Sine, 190, 60, 0.08, 0.25, 0.7f));
  t.AddNoise(0, 0.08, Burst(0.05, 0.0005), 0.5f, M::Band, 2600, 1800, 1.2f, 31);
  return t;
}

Track TowerDestroyed() {
  Track t(1.5, false);
  t.AddNote(0, Blip(Wave::Sine, 90, 28, 0.4, 0.8, 0.8f));
  for (int i = 0; i < 6; ++i) {
    // Each piece of rubble starts 0.13 s after the last but lasts 0.35 s, so they overlap. Each is
    // also 0.05 softer and starts 150 lower: the sixth has amp 0.25 and a band from 1050.
    t.AddNoise(i * 0.13, 0.35, Burst(0.25), 0.5f - i * 0.05f, M::Band, 1800 - i * 150, 400, 1.0f, 37 + i);
  }
  return t;
}

Track FoodCollect() {
  Track t(0.22, false);
  t.AddNote(0, Blip(Wave::Triangle, Midi(79), 0, 0.03, 0.06, 0.45f));
  // Seven semitones up, from 79 to 86: a quick rising fifth.
  t.AddNote(0.06, Blip(Wave::Triangle, Midi(86), 0, 0.04, 0.1, 0.45f));
  return t;
}

Track Coins() {
  Track t(0.7, false);
  // The gaps are uneven on purpose of sound, 0.07, 0.08, 0.06 and 0.09 s, so the coins seem to
  // tumble. Entries pair up with the pitches by index, and the loop's count of 5 must match both
  // arrays.
  const double at[] = {0, 0.07, 0.15, 0.21, 0.3};
  const double freq[] = {2600, 3100, 2800, 3350, 2950};
  for (int i = 0; i < 5; ++i) t.AddBell(at[i], freq[i], 0.35, 0.3f, 1.41, 2.2);
  return t;
}

Track Gems() {
  Track t(0.75, false);
  const double notes[] = {91, 95, 98, 103};  // G6 B6 D7 G7
  // Even spacing and the tones of a G major chord make this an orderly run, unlike the scattered
  // coins.
  for (int i = 0; i < 4; ++i) t.AddBell(i * 0.07, Midi(notes[i]), 0.45, 0.28f, 2.0, 1.8);
  return t;
}

Track CardReveal() {
  Track t(0.55, false);
  t.AddNoise(0, 0.25, {.attack = 0.12, .decay = 0.1, .release = 0.04}, 0.45f, M::Band, 800, 4500, 1.3f, 41);
  // Rings at 0.18 s, after the noise has peaked at 0.12 s but before it ends, so the card appears
  // out of the swoosh.
  t.AddBell(0.18, Midi(88), 0.35, 0.3f, 2.0, 1.6);
  return t;
}

Track ChestTimerStart() {
  Track t(0.3, false);
  // Two dry ticks, the second higher, stand for the clock; the bell confirms the start.
  t.AddNote(0, Blip(Wave::Square, 1100, 0, 0.01, 0.03, 0.3f, 3000));
  t.AddNote(0.09, Blip(Wave::Square, 1500, 0, 0.01, 0.03, 0.3f, 3000));
  t.AddBell(0.12, Midi(84), 0.18, 0.2f, 2.0, 1.0);
  return t;
}

Track ChestOpen() {
  Track t(1.1, false);
  // The creaking lid: a fast, wide vibrato and high resonance roughen a low saw tone that rises
  // from 85 to 120.
  t.AddNote(0, Note{.wave = Wave::Saw, .freq = 85, .freqEnd = 120, .held = 0.3,
                    .env = {.attack = 0.03, .decay = 0.3, .sustain = 0.6, .release = 0.05}, .amp = 0.25f,
                    .vibrato = 1.5, .vibratoRate = 23, .cutoff = 900, .cutoffEnd = 700, .resonance = 3});
  // The pop of the lid comes as the creak ends, and the bells follow from 0.38 s. The three stages
  // share no variable, so a longer creak means moving the later starts too.
  t.AddNote(0.34, Blip(Wave::Sine, 300, 650, 0.05, 0.1, 0.5f));
  const double notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) t.AddBell(0.38 + i * 0.06, Midi(notes[i]), 0.5, 0.22f, 2.0, 1.6);
  return t;
}

Track LevelUp() {
  Track t(1.1, false);
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    // The first three notes are held for less than the 0.09 s step; the last is held for 0.45 s as
    // the goal of the run.
    const double held = i == 3 ? 0.45 : 0.08;
    t.AddNote(i * 0.09, Held(Wave::Square, Midi(notes[i]), held, 0.3f, 2600, 0.2));
  }
  // 0.27 s is the start of the fourth note (3 * 0.09), and 96 is an octave above it.
  t.AddBell(0.27, Midi(96), 0.7, 0.2f, 2.0, 1.8);
  return t;
}

Track WorldUnlock() {
  Track t(1.8, false);
  const double chord[] = {60, 64, 67, 72};
  for (double n : chord) {
    // Here the filter opens, from 500 to 3000, instead of closing, so the chord brightens as it
    // swells.
    t.AddNote(0, Note{.wave = Wave::Saw, .freq = Midi(n), .held = 1.0,
                      .env = {.attack = 0.35, .decay = 0.5, .sustain = 0.7, .release = 0.6}, .amp = 0.18f,
                      .cutoff = 500, .cutoffEnd = 3000, .unison = 3, .detuneCents = 18});
  }
  const double bells[] = {84, 88, 91, 96, 100, 103};
  // The first bell waits for 0.35 s, the chord's attack time, so the run begins when the chord is
  // at its fullest.
  for (int i = 0; i < 6; ++i) t.AddBell(0.35 + i * 0.08, Midi(bells[i]), 0.8, 0.16f, 2.0, 1.6);
  t.AddNoise(0, 0.6, {.attack = 0.4, .decay = 0.2, .release = 0.1}, 0.2f, M::Band, 400, 5000, 1.0f, 43);
  return t;
}

Track WaveStart() {
  Track t(1.0, false);
  t.AddNote(0, Held(Wave::Saw, Midi(57), 0.18, 0.35f, 1400, 0.08));
  // A fifth above the first call, from 57 to 64, and held longer; the 0.22 s start leaves a short
  // breath after the first hold of 0.18 s.
  t.AddNote(0.22, Held(Wave::Saw, Midi(64), 0.45, 0.38f, 1600, 0.25));
  t.AddKick(0, 0.35f);
  return t;
}

Track BattleWon() {
  Track t(2.3, false);
  const double melody[] = {67, 72, 76, 79};
  const double at[] = {0, 0.14, 0.28, 0.42};
  for (int i = 0; i < 4; ++i) t.AddNote(at[i], Held(Wave::Square, Midi(melody[i]), i == 3 ? 1.1 : 0.1, 0.28f, 2800));
  // Chord, bell and kick all start at 0.42 s together with the long last melody note; move that
  // note and these must move with it.
  for (double n : {60.0, 64.0, 67.0}) t.AddNote(0.42, Held(Wave::Saw, Midi(n), 1.1, 0.14f, 1500, 0.5));
  t.AddBell(0.42, Midi(91), 1.2, 0.16f, 2.0, 1.5);
  t.AddKick(0.42, 0.3f);
  return t;
}

Track BattleLost() {
  Track t(2.1, false);
  // Each note is one semitone lower than the one before, which gives the sinking line.
  const double notes[] = {64, 63, 62, 61};
  for (int i = 0; i < 4; ++i) {
    Note n = Held(Wave::Saw, Midi(notes[i]), i == 3 ? 0.9 : 0.3, 0.32f, 900, 0.3);
    // The last note trembles five times as widely as the 0.08 that Held sets. The change must come
    // before AddNote.
    if (i == 3) n.vibrato = 0.4;
    t.AddNote(i * 0.38, n);
  }
  return t;
}

Track Denied() {
  Track t(0.32, false);
  t.AddNote(0, Blip(Wave::Square, 185, 175, 0.08, 0.1, 0.35f, 1100));
  // The second buzz is lower than the first, 150 against 185, so the pair falls like a refusal.
  t.AddNote(0.14, Blip(Wave::Square, 150, 140, 0.1, 0.12, 0.35f, 1000));
  return t;
}

Track DemoPop() {
  Track t(0.18, false);
  t.AddNote(0, Blip(Wave::Sine, 340, 900, 0.03, 0.07, 0.6f));
  return t;
}
}  // namespace

// Whoosh takes an argument and make does not, hence the lambdas. Amps inside the functions balance
// the layers of one clip; the peak here sets its level against the other clips, from 0.45 for
// popups up to 0.8 for the boss's death and the falling tower.
std::vector<Recipe> SoundEffects() {
  return {
      {"Sfx/button_click", 0.55f, Click},
      {"Sfx/toggle_switch", 0.5f, Toggle},
      {"Sfx/popup_open", 0.45f, [] { return Whoosh(true); }},
      {"Sfx/popup_close", 0.45f, [] { return Whoosh(false); }},
      {"Sfx/summon_shuffle", 0.5f, SummonShuffle},
      {"Sfx/warrior_summoned", 0.6f, Summoned},
      {"Sfx/merge", 0.65f, Merge},
      {"Sfx/sell", 0.55f, Sell},
      {"Sfx/attack_melee", 0.55f, AttackMelee},
      {"Sfx/attack_range", 0.5f, AttackRange},
      {"Sfx/attack_tank", 0.65f, AttackTank},
      {"Sfx/attack_heal", 0.45f, AttackHeal},
      {"Sfx/attack_area", 0.7f, AttackArea},
      {"Sfx/attack_boss", 0.75f, AttackBoss},
      {"Sfx/death_warrior", 0.55f, DeathWarrior},
      {"Sfx/death_enemy", 0.55f, DeathEnemy},
      {"Sfx/death_boss", 0.8f, DeathBoss},
      {"Sfx/tower_hit", 0.65f, TowerHit},
      {"Sfx/tower_destroyed", 0.8f, TowerDestroyed},
      {"Sfx/food_collect", 0.45f, FoodCollect},
      {"Sfx/coins", 0.5f, Coins},
      {"Sfx/gems", 0.5f, Gems},
      {"Sfx/card_reveal", 0.55f, CardReveal},
      {"Sfx/chest_timer_start", 0.5f, ChestTimerStart},
      {"Sfx/chest_open", 0.65f, ChestOpen},
      {"Sfx/level_up", 0.65f, LevelUp},
      {"Sfx/world_unlock", 0.7f, WorldUnlock},
      {"Sfx/wave_start", 0.6f, WaveStart},
      {"Sfx/battle_won", 0.7f, BattleWon},
      {"Sfx/battle_lost", 0.6f, BattleLost},
      {"Sfx/denied", 0.5f, Denied},
      {"Demo/click", 0.55f, Click},
      {"Demo/pop", 0.55f, DemoPop},
  };
}

}  // namespace sfx

#pragma once
// A piece of music as the renderer sees it: already checked, with every pattern resolved to steps.
// Time runs in steps of a quarter beat; turns sit on a half-beat grid. FORMAT.md describes the
// document this is read from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace musicgen {

constexpr int kStepsPerBeat = 4;
constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square };

// Sound settings shared by the pitched instruments; each instrument starts from its own defaults.
struct InstrumentSettings {
  float volume = 0.5f;
  Wave wave = Wave::Saw;
  int octave = 3;            // bass, pad and arp: octave of the chord root (MIDI octave, C4 = 60)
  float cutoff = 1200.0f;    // low-pass cutoff in Hz
  float resonance = 0.2f;    // 0 (none) .. 0.9
  float envAmount = 0.0f;    // Hz the filter opens by at the note's start, decaying with `decay`
  float attack = 0.005f;     // seconds
  float decay = 0.2f;        // seconds
  float sustain = 0.7f;      // 0..1
  float release = 0.1f;      // seconds
  float detune = 0.0f;       // cents between the voice's unison oscillators
  int voices = 1;            // unison oscillators per note
  float vibrato = 0.0f;      // cents
  float pan = 0.0f;          // -1 left .. 1 right
  float delay = 0.0f;        // send to the tempo delay, 0..1
  float delayBeats = 0.75f;  // delay time in beats
  float reverb = 0.0f;       // send to the reverb, 0..1
  float sidechain = 0.0f;    // how deeply the kick ducks it, 0..1
};

struct DrumSettings {
  float volume = 0.9f;
  float kickPitch = 50.0f;   // Hz the kick settles at
  float kickDecay = 0.35f;   // seconds
  float snareTone = 190.0f;  // Hz of the snare's body
  float snareDecay = 0.18f;
  float hatDecay = 0.045f;  // closed hat; the open hat rings six times longer
  float reverb = 0.08f;     // send to the reverb
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Crash };
constexpr int kDrumCount = 6;
constexpr std::array<const char*, kDrumCount> kDrumNames = {"kick", "snare", "closedHat", "openHat", "clap", "crash"};

// Velocity per step (0 = silent) for every drum; all rows have `steps` entries.
struct DrumPattern {
  int steps = 0;
  std::array<std::vector<float>, kDrumCount> hits;
};

// Bass line relative to the bar's chord: one entry per step.
enum class BassStep : char {
  Rest = '.',
  Hold = '-',
  Root = 'x',
  Octave = 'o',
  Third = '3',
  Fifth = '5',
  Seventh = '7'
};
struct BassPattern {
  std::vector<BassStep> steps;
};

struct Note {
  int midi = -1;  // -1 rests
  int steps = 1;
};
struct Melody {
  int steps = 0;
  std::vector<Note> notes;
};

// Arpeggio: chord-tone index per step, -1 rests.
struct ArpPattern {
  std::vector<int> steps;
};

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, ascending, first is 0
};

struct Section {
  std::string name;  // intro, verse, chorus, build, drop, break, outro
  int bars = 0;
  std::vector<Chord> chords;  // one per bar, cycling
  // Indices into the score's patterns. They play one after another, cycling, each for its own
  // length; empty means silent.
  std::vector<int> drums;
  std::vector<int> bass;
  std::vector<int> lead;
  std::vector<int> arp;
  bool pad = true;
  bool crash = false;       // a crash on the section's first beat
  float filterFrom = 1.0f;  // master brightness at the section's start and end (0 dark .. 1 open)
  float filterTo = 1.0f;
  std::vector<bool> turns;  // per half-beat, cycling over the section
};

struct MixSettings {
  float reverbSize = 0.8f;
  float reverbDamping = 0.35f;
  float loudness = 1.6f;  // how hard the mix is pushed into the limiter
};

struct Score {
  std::string name;
  double tempo = 120.0;  // beats per minute
  int beatsPerBar = 4;
  int beatUnit = 4;
  uint32_t seed = 1;
  double tail = 2.0;  // seconds of ring-out after the last bar
  DrumSettings drums;
  InstrumentSettings bass, lead, pad, arp;
  MixSettings mix;
  std::vector<DrumPattern> drumPatterns;
  std::vector<BassPattern> bassPatterns;
  std::vector<Melody> melodies;
  std::vector<ArpPattern> arpPatterns;
  std::vector<Section> sections;

  int StepsPerBar() const { return beatsPerBar * kStepsPerBeat; }
  double BeatSeconds() const { return 60.0 / tempo; }
  double StepSeconds() const { return BeatSeconds() / kStepsPerBeat; }
  int TotalBars() const {
    int bars = 0;
    for (const Section& s : sections) bars += s.bars;
    return bars;
  }
};

}  // namespace musicgen

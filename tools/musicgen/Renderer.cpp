/*
 * Renders a score in stages that must stay in order. Timeline first flattens sections and patterns
 * into lists of drum hits and notes with absolute frame positions. Those are synthesised
 * additively into one stereo bus per instrument, and the kick hits then duck the pitched buses.
 * Echoes, reverb and the dry buses are summed into one mix, which is filtered by section, scaled
 * to a target peak, limited and clamped. Random generators are seeded from the score, so the order
 * in which notes are played is part of the result.
 */
#include "tools/musicgen/Renderer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/musicgen/Dsp.h"

namespace musicgen {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

// Start counts from the beginning of the piece, not of the section. The release rings on after the
// gate, so a note sounds longer than its gate.
struct NoteEvent {
  int64_t start = 0;  // frame
  int64_t gate = 0;   // frames held before the release
  float midi = 60.0f;
  float velocity = 0.8f;
};

struct DrumHit {
  int64_t start = 0;
  Drum drum = Drum::Kick;
  float velocity = 0.8f;
};

struct StereoBus {
  std::vector<float> left, right;
  explicit StereoBus(int64_t frames)
      : left(static_cast<size_t>(frames), 0.0f), right(static_cast<size_t>(frames), 0.0f) {}
};

// Equal-power pan gains.
void PanGains(float pan, float& left, float& right) {
  // Maps -1..1 to a quarter circle, so the squared gains sum to one: centre gives about 0.707 on
  // both sides. The clamp matters because unison spread can push a pan past the edge.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * dsp::kPi / 4;
  left = static_cast<float>(std::cos(angle));
  right = static_cast<float>(std::sin(angle));
}

// ---- Score to events ---------------------------------------------------------------------------

class Timeline {
 public:
  // Holds only a reference, so the score must outlive the timeline.
  explicit Timeline(const Score& score) : score_(score) {}

  // Rounds from the absolute step, so errors never add up. At 5512.5 frames a step, steps 1 and 2
  // land on 5513 and 11025. Lengths are therefore taken as differences of two calls, which makes
  // neighbouring notes meet exactly.
  int64_t FrameAt(int64_t step) const {
    return static_cast<int64_t>(std::llround(static_cast<double>(step) * score_.StepSeconds() * kSampleRate));
  }

  // Finds, for each step of a section, which of its patterns plays and where inside it.
  template <class LengthOf, class Visit>
  static void Walk(const std::vector<int>& patterns, int64_t sectionSteps, LengthOf lengthOf, Visit visit) {
    if (patterns.empty()) return;
    // Patterns play in turn and the list repeats until the section is full, cutting the last one
    // short. Lengths 16 and 8 in a 32-step section give 16, 8 and then the first 8 steps of the
    // first pattern. At least one length must be positive for the loop to advance.
    int64_t step = 0;
    while (step < sectionSteps) {
      for (int p : patterns) {
        const int64_t len = lengthOf(p);
        for (int64_t i = 0; i < len && step < sectionSteps; ++i, ++step) visit(step, p, i);
        if (step >= sectionSteps) break;
      }
    }
  }

  // Appends to the event lists, so it is meant to run once per timeline.
  void Build() {
    const int bar = score_.StepsPerBar();
    int64_t sectionStart = 0;
    for (const Section& sec : score_.sections) {
      const int64_t steps = static_cast<int64_t>(sec.bars) * bar;
      // One chord per bar, repeating when the section is longer than its chord list. The step is
      // relative to the section, and the list must not be empty when this is called.
      auto chordAt = [&](int64_t step) -> const Chord& {
        return sec.chords[static_cast<size_t>(step / bar) % sec.chords.size()];
      };
      if (sec.crash) drumHits.push_back({FrameAt(sectionStart), Drum::Crash, 0.9f});
      Walk(
          sec.drums, steps, [&](int p) { return score_.drumPatterns[p].steps; },
          [&](int64_t step, int p, int64_t i) {
            const DrumPattern& d = score_.drumPatterns[p];
            for (int k = 0; k < kDrumCount; ++k) {
              const float v = d.hits[k][static_cast<size_t>(i)];
              if (v > 0) drumHits.push_back({FrameAt(sectionStart + step), static_cast<Drum>(k), v});
            }
          });
      BuildBass(sec, sectionStart, steps, chordAt);
      BuildLead(sec, sectionStart, steps);
      Walk(
          sec.arp, steps, [&](int p) { return static_cast<int64_t>(score_.arpPatterns[p].steps.size()); },
          [&](int64_t step, int p, int64_t i) {
            const int tone = score_.arpPatterns[p].steps[static_cast<size_t>(i)];
            // A negative tone is a rest.
            if (tone < 0) return;
            const Chord& c = chordAt(step);
            const int n = static_cast<int>(c.intervals.size());
            // Tones beyond the chord climb into higher octaves: with intervals 0, 4, 7, tone 4
            // picks 4 and adds 12, giving 16 above the root. Octave 4 with root 0 starts at MIDI
            // note 60.
            const int midi = 12 * (score_.arp.octave + 1) + c.root + c.intervals[tone % n] + 12 * (tone / n);
            const int64_t at = FrameAt(sectionStart + step);
            arp.push_back(
                {at, FrameAt(sectionStart + step + 1) - at, static_cast<float>(midi), (i % 4 == 0) ? 0.9f : 0.7f});
          });
      if (sec.pad && !sec.chords.empty()) BuildPad(sec, sectionStart, steps);
      sectionStart += steps;
    }
    // The open-hat cut in Render scans forward for later hits and depends on this order.
    std::stable_sort(drumHits.begin(), drumHits.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.start < b.start; });
  }

  std::vector<DrumHit> drumHits;
  std::vector<NoteEvent> bass, lead, pad, arp;

 private:
  template <class ChordAt>
  void BuildBass(const Section& sec, int64_t sectionStart, int64_t steps, ChordAt chordAt) {
    // Start step of the note still sounding, or -1 when there is none.
    int64_t noteStart = -1;
    float noteMidi = 0;
    auto close = [&](int64_t endStep) {
      if (noteStart < 0) return;
      const int64_t at = FrameAt(sectionStart + noteStart);
      // A short gap before the next note keeps repeated notes distinct.
      const int64_t gate = std::max<int64_t>(1, FrameAt(sectionStart + endStep) - at - kSampleRate / 200);
      bass.push_back({at, gate, noteMidi, 0.85f});
      noteStart = -1;
    };
    Walk(
        sec.bass, steps, [&](int p) { return static_cast<int64_t>(score_.bassPatterns[p].steps.size()); },
        [&](int64_t step, int p, int64_t i) {
          const BassStep b = score_.bassPatterns[p].steps[static_cast<size_t>(i)];
          // A held step leaves the current note open. A root followed by two holds and a rest
          // becomes one note three steps long, closed when the rest arrives.
          if (b == BassStep::Hold) return;
          close(step);
          if (b == BassStep::Rest) return;
          const Chord& c = chordAt(step);
          // A chord tone that does not exist falls back to the octave, so a seventh asked of a
          // triad gives 12.
          const auto tone = [&](size_t k) { return k < c.intervals.size() ? c.intervals[k] : 12; };
          int interval = 0;
          switch (b) {
            case BassStep::Octave:
              interval = 12;
              break;
            case BassStep::Third:
              // With two-note chords the second interval is not treated as a third: a plain fifth
              // of 7 semitones is played instead, while the Fifth case below uses that second
              // interval.
              interval = c.intervals.size() > 2 ? tone(1) : 7;
              break;
            case BassStep::Fifth:
              interval = c.intervals.size() > 2 ? tone(2) : tone(1);
              break;
            case BassStep::Seventh:
              interval = tone(3);
              break;
            default:
              break;
          }
          noteStart = step;
          noteMidi = static_cast<float>(12 * (score_.bass.octave + 1) + c.root + interval);
        });
    // Ends a note that is still open at the section boundary; a hold at the start of the next
    // section does not continue it.
    close(steps);
  }

  void BuildLead(const Section& sec, int64_t sectionStart, int64_t steps) {
    if (sec.lead.empty()) return;
    int64_t step = 0;
    while (step < steps) {
      for (int p : sec.lead) {
        for (const Note& n : score_.melodies[p].notes) {
          if (step >= steps) break;
          // A note crossing the section end is shortened to fit, so it cannot overlap the next
          // section's melody.
          const int64_t end = std::min<int64_t>(step + n.steps, steps);
          // Negative pitches are rests: they add no event but still move the step forward.
          if (n.midi >= 0) {
            const int64_t at = FrameAt(sectionStart + step);
            const int64_t len = FrameAt(sectionStart + end) - at;
            const float accent = ((sectionStart + step) % kStepsPerBeat == 0) ? 0.9f : 0.78f;
            // The last tenth is left silent to separate notes: 1000 frames are held for 900. The
            // minimum of one frame keeps very short notes alive.
            lead.push_back({at, std::max<int64_t>(1, len - len / 10), static_cast<float>(n.midi), accent});
          }
          step = end;
        }
        if (step >= steps) break;
      }
    }
  }

  void BuildPad(const Section& sec, int64_t sectionStart, int64_t steps) {
    const int bar = score_.StepsPerBar();
    const int base = 12 * (score_.pad.octave + 1);
    int64_t b = 0;
    const int64_t bars = steps / bar;
    while (b < bars) {
      const Chord& c = sec.chords[static_cast<size_t>(b) % sec.chords.size()];
      // Finds the end of a run of equal chords. Chords C, C, F, F over eight bars give four chords
      // of two bars each; comparison goes through the wrapped list, so a run may also span its
      // repeat.
      int64_t e = b + 1;
      // A chord held over several bars sounds as one long note, not a retrigger every bar.
      while (e < bars) {
        const Chord& n = sec.chords[static_cast<size_t>(e) % sec.chords.size()];
        if (n.root != c.root || n.intervals != c.intervals) break;
        ++e;
      }
      const int64_t at = FrameAt(sectionStart + b * bar);
      const int64_t gate = FrameAt(sectionStart + e * bar) - at;
      int lowestRoot = 1000;
      for (int interval : c.intervals) {
        // Close voicing around the pad's octave: chord changes move each voice by a few semitones.
        int midi = base + ((c.root + interval) % 12);
        // Folds voices into the range from base - 5 to base + 6. With base 60, root 9 and
        // intervals 0, 3, 7, the notes are 57, 60 and 64.
        if (midi >= base + 7) midi -= 12;
        pad.push_back({at, gate, static_cast<float>(midi), 0.7f});
        if (interval == 0) lowestRoot = midi;
      }
      // Doubles the root an octave below its folded position, more quietly. The value 1000 means
      // that the chord has no interval 0, and then nothing is doubled.
      if (lowestRoot < 1000) pad.push_back({at, gate, static_cast<float>(lowestRoot - 12), 0.55f});
      b = e;
    }
  }

  const Score& score_;
};

// ---- Voices ------------------------------------------------------------------------------------

// One note of a pitched instrument, added into `bus`. `width` spreads the unison voices across the
// stereo field.
void RenderNote(const NoteEvent& note, const InstrumentSettings& s, float width, uint32_t seed, StereoBus& bus) {
  const int64_t frames = static_cast<int64_t>(bus.left.size());
  if (note.start >= frames) return;
  dsp::Adsr amp(s.attack, s.decay, s.sustain, s.release, kRate);
  // Since exp(-4.6) is about 0.01, the filter envelope falls to one percent after 1.5 times the
  // decay time. The lower bound avoids dividing by zero when decay is zero.
  const float filterCoef = static_cast<float>(std::exp(-4.6 / std::max(1.0, s.decay * 1.5 * kRate)));
  float filterEnv = 1.0f;

  constexpr int kMaxVoices = 5;
  const int voices = std::clamp(s.voices, 1, kMaxVoices);
  float phase[kMaxVoices], ratio[kMaxVoices], gainL[kMaxVoices], gainR[kMaxVoices];
  dsp::Noise noise(seed);
  for (int v = 0; v < voices; ++v) {
    // Spaces voices evenly from -1 to 1, so three voices get -1, 0 and 1. A single voice stays at
    // 0, which also avoids dividing by zero.
    const float spread = voices == 1 ? 0.0f : (static_cast<float>(v) / (voices - 1)) * 2.0f - 1.0f;
    // Detune is the full width in cents between the outer voices: 20 puts them 10 cents below and
    // above the note.
    ratio[v] = static_cast<float>(std::exp2(spread * s.detune * 0.5 / 1200.0));
    // Scattered start phases keep unison voices from beginning in step and adding up to one sharp
    // peak.
    phase[v] = voices == 1 ? 0.0f : 0.5f * (noise.Next() + 1.0f);
    PanGains(s.pan + spread * width, gainL[v], gainR[v]);
  }
  const float base = dsp::MidiToHz(note.midi);
  // Dividing by the square root of the voice count keeps loudness roughly steady, as detuned
  // voices add in power rather than amplitude: four voices are each halved.
  const float level = s.volume * note.velocity / std::sqrt(static_cast<float>(voices));
  dsp::Svf filterL, filterR;

  // Runs past the gate for the release, but stops at the end of the bus, so late tails are cut
  // there.
  const int64_t end = std::min(frames, note.start + note.gate + static_cast<int64_t>(amp.ReleaseSamples()) + 1);
  constexpr int kBlock = 16;  // control rate: filter and vibrato move every 16 frames
  float dt[kMaxVoices];
  for (int64_t n = note.start, i = 0; n < end; ++n, ++i) {
    if (i % kBlock == 0) {
      float pitch = base;
      const float t = static_cast<float>(i) / kRate;
      if (s.vibrato > 0 && t > 0.18f) {
        // Vibrato waits 0.18 s and then fades in over a third of a second, so short notes stay
        // straight. Its depth is in cents.
        const float depth = std::min(1.0f, (t - 0.18f) * 3.0f) * s.vibrato;
        pitch *= static_cast<float>(std::exp2(depth * std::sin(2.0 * dsp::kPi * 5.5 * t) / 1200.0));
      }
      // Holds the phase step below half a cycle per frame, the highest pitch that can be
      // represented. It also means one subtraction is enough to wrap the phase below.
      for (int v = 0; v < voices; ++v) dt[v] = std::min(0.45f, pitch * ratio[v] / kRate);
      const float cutoff = s.cutoff + s.envAmount * filterEnv * note.velocity;
      filterL.Set(cutoff, s.resonance, kRate);
      filterR.Set(cutoff, s.resonance, kRate);
    }
    // Must come before the envelope advances, so that the frame at the gate is already the first
    // of the release.
    if (i == note.gate) amp.Release();
    const float a = amp.Next();
    filterEnv *= filterCoef;
    float l = 0, r = 0;
    for (int v = 0; v < voices; ++v) {
      const float o = dsp::Oscillator(static_cast<int>(s.wave), phase[v], dt[v]);
      phase[v] += dt[v];
      if (phase[v] >= 1.0f) phase[v] -= 1.0f;
      l += o * gainL[v];
      r += o * gainR[v];
    }
    filterL.Process(l);
    filterR.Process(r);
    bus.left[static_cast<size_t>(n)] += filterL.Low() * a * level;
    bus.right[static_cast<size_t>(n)] += filterR.Low() * a * level;
  }
}

// Drum sounds are made once per render, then placed at every hit.
std::vector<float> MakeDrum(Drum drum, const DrumSettings& d, uint32_t seed) {
  dsp::Noise noise(seed);
  auto length = [](float seconds) { return static_cast<size_t>(seconds * kRate); };
  std::vector<float> out;
  // Six detuned squares: the metallic ring under hats and crash.
  auto metal = [](float t) {
    static constexpr float kFreqs[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    float m = 0;
    for (float f : kFreqs) m += std::fmod(t * f * 2.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
    return m / 6.0f;
  };
  switch (drum) {
    case Drum::Kick: {
      // At 2.5 decay times the body's envelope is down to exp(-6.25), about 0.2 percent, so the
      // buffer can end without a click.
      out.resize(length(d.kickDecay * 2.5f));
      double phase = 0;
      dsp::Svf click;
      click.Set(3000, 0.1f, kRate);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from five times its setting towards the setting itself: 50 Hz starts at
        // 250 Hz.
        const float f = d.kickPitch + d.kickPitch * 4.0f * std::exp(-t / 0.035f);
        // The phase is accumulated because the frequency moves; multiplying the current frequency
        // by time would bend the sweep.
        phase += f / kRate;
        const float body = static_cast<float>(std::sin(2.0 * dsp::kPi * phase)) * std::exp(-t / (d.kickDecay * 0.4f));
        click.Process(noise.Next());
        const float c = click.Band() * std::exp(-t / 0.003f) * 0.8f;
        // Saturation adds punch and keeps the result within 0.95 however the body and click add
        // up.
        out[i] = std::tanh(1.6f * (body + c)) * 0.95f;
      }
      break;
    }
    case Drum::Snare: {
      out.resize(length(d.snareDecay * 3.0f));
      dsp::Svf hp;
      hp.Set(1800, 0.2f, kRate);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float body = (static_cast<float>(std::sin(2.0 * dsp::kPi * d.snareTone * t)) +
                            0.5f * static_cast<float>(std::sin(2.0 * dsp::kPi * d.snareTone * 1.63 * t))) *
                           std::exp(-t / 0.045f);
        hp.Process(noise.Next());
        // The noise outlasts the tonal body, whose decay is fixed at 45 ms, so the decay setting
        // mostly shapes the rattle.
        const float rattle = (hp.High() * 0.7f + hp.Band() * 0.5f) * std::exp(-t / (d.snareDecay * 0.45f));
        out[i] = 0.45f * body + 0.75f * rattle;
      }
      break;
    }
    case Drum::ClosedHat:
    case Drum::OpenHat:
    case Drum::Crash: {
      const float decay = drum == Drum::ClosedHat ? d.hatDecay : drum == Drum::OpenHat ? d.hatDecay * 6 : 1.4f;
      out.resize(length(decay * 4.0f));
      dsp::Svf hp1, hp2;
      hp1.Set(drum == Drum::Crash ? 4500.0f : 7000.0f, 0.3f, kRate);
      hp2.Set(drum == Drum::Crash ? 4500.0f : 7000.0f, 0.1f, kRate);
      const float metalMix = drum == Drum::Crash ? 0.35f : 0.5f;
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Noise and metal are mixed to a total weight of one, then pass two high-pass stages in
        // series for a steeper cut than one gives.
        hp1.Process(noise.Next() * (1.0f - metalMix) + metal(t) * metalMix);
        hp2.Process(hp1.High());
        // The 20-frame ramp avoids a click at the start.
        const float env = std::exp(-t / decay) * std::min(1.0f, t * kRate / 20.0f);
        out[i] = hp2.High() * env * (drum == Drum::Crash ? 0.9f : 0.7f);
      }
      break;
    }
    case Drum::Clap: {
      out.resize(length(0.45f));
      dsp::Svf bp;
      bp.Set(1200, 0.5f, kRate);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float env = 0;
        // Three bursts 11 ms apart imitate several hands. Taking the maximum rather than the sum
        // keeps their overlaps from getting louder, and the longer tail takes over once the third
        // burst has faded below it.
        for (int b = 0; b < 3; ++b) {
          const float tb = t - 0.011f * static_cast<float>(b);
          if (tb >= 0) env = std::max(env, std::exp(-tb / 0.004f));
        }
        if (t > 0.022f) env = std::max(env, 0.7f * std::exp(-(t - 0.022f) / 0.11f));
        bp.Process(noise.Next());
        out[i] = bp.Band() * env * 1.6f;
      }
      break;
    }
  }
  return out;
}

float DrumPan(Drum d) {
  switch (d) {
    case Drum::ClosedHat:
      return 0.25f;
    case Drum::OpenHat:
      return 0.3f;
    case Drum::Clap:
      return -0.12f;
    case Drum::Crash:
      return -0.3f;
    default:
      return 0.0f;
  }
}

// ---- Effects -----------------------------------------------------------------------------------

// Ping-pong echo at a tempo-locked time; the repeats darken as they fade.
void PingPong(const StereoBus& in, float send, int64_t delayFrames, float feedback, StereoBus& out) {
  const size_t frames = in.left.size();
  // The ring buffer's length is the delay itself: a slot is read and then overwritten, so its
  // value returns exactly d frames later.
  const size_t d = static_cast<size_t>(std::max<int64_t>(1, delayFrames));
  std::vector<float> bufL(d, 0.0f), bufR(d, 0.0f);
  float toneL = 0, toneR = 0;
  size_t at = 0;
  for (size_t n = 0; n < frames; ++n) {
    const float yl = bufL[at], yr = bufR[at];
    toneL += 0.45f * (yl - toneL);
    toneR += 0.45f * (yr - toneR);
    const float mono = 0.5f * (in.left[n] + in.right[n]) * send;
    // Input enters only the left line and each line feeds the other. With feedback 0.42 a hit
    // returns left at full send level, right at 0.42 and left at about 0.18, before the tone
    // filters darken it.
    bufL[at] = mono + toneR * feedback;
    bufR[at] = toneL * feedback;
    if (++at == d) at = 0;
    // Adds only the echoes; the dry signal joins the mix later in Render.
    out.left[n] += yl;
    out.right[n] += yr;
  }
}

// Mono in, stereo out; the right channel's delays are a few frames longer, which widens the tail.
void Reverb(const std::vector<float>& in, const MixSettings& mix, StereoBus& out) {
  static constexpr size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr size_t kAllPasses[] = {556, 441, 341, 225};
  constexpr size_t kSpread = 23;
  // Size 0 to 1 gives a feedback of 0.7 to 0.98. It has to stay below 1 or the tail would never
  // die away.
  const float feedback = 0.7f + 0.28f * mix.reverbSize;
  const float damp = 0.4f * mix.reverbDamping;
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<dsp::Comb> combs;
    std::vector<dsp::AllPass> passes;
    for (size_t c : kCombs) combs.emplace_back(c + (ch ? kSpread : 0));
    for (size_t a : kAllPasses) passes.emplace_back(a + (ch ? kSpread : 0));
    std::vector<float>& dst = ch ? out.right : out.left;
    for (size_t n = 0; n < in.size(); ++n) {
      // Scaled down first because eight combs in parallel are summed and each builds up through
      // its feedback.
      const float x = in[n] * 0.015f;
      float y = 0;
      for (dsp::Comb& c : combs) y += c.Process(x, feedback, damp);
      for (dsp::AllPass& a : passes) y = a.Process(y);
      dst[n] += y * 3.0f;
    }
  }
}

// How far the kick pulls a bus down at each frame: a dip that recovers over ~180 ms.
std::vector<float> KickDuck(const std::vector<DrumHit>& hits, int64_t frames) {
  std::vector<float> duck(static_cast<size_t>(frames), 0.0f);
  const int64_t span = static_cast<int64_t>(0.18 * kSampleRate);
  for (const DrumHit& h : hits) {
    if (h.drum != Drum::Kick) continue;
    for (int64_t i = 0; i < span && h.start + i < frames; ++i) {
      const float x = 1.0f - static_cast<float>(i) / static_cast<float>(span);
      float& d = duck[static_cast<size_t>(h.start + i)];
      // The square makes the recovery quick at first and then gentle: halfway through, the dip is
      // a quarter of the velocity. Overlapping kicks take the deeper dip instead of adding up, so
      // the value does not exceed the loudest hit.
      d = std::max(d, x * x * h.velocity);
    }
  }
  return duck;
}

// Section filter levels (0 dark .. 1 open) frame by frame, for builds and breakdowns.
void MasterFilter(const Score& score, const Timeline& timeline, StereoBus& mix) {
  const int64_t frames = static_cast<int64_t>(mix.left.size());
  dsp::Svf l, r;
  int64_t step = 0;
  for (const Section& s : score.sections) {
    const int64_t steps = static_cast<int64_t>(s.bars) * score.StepsPerBar();
    const int64_t from = timeline.FrameAt(step), to = std::min(frames, timeline.FrameAt(step + steps));
    step += steps;
    // Fully open sections pass through unfiltered.
    if (s.filterFrom >= 0.999f && s.filterTo >= 0.999f) continue;
    for (int64_t n = from; n < to; ++n) {
      // The cutoff moves every 32 frames, which saves recomputing coefficients on each one.
      if ((n - from) % 32 == 0) {
        const float k = static_cast<float>(n - from) / static_cast<float>(std::max<int64_t>(1, to - from));
        const float level = s.filterFrom + (s.filterTo - s.filterFrom) * k;
        // Exponential, so equal level changes sound like equal pitch steps: 0 gives 150 Hz, 0.5
        // about 1640 Hz and 1 gives 18 kHz.
        const float cutoff = 150.0f * std::pow(120.0f, level);
        l.Set(cutoff, 0.35f, kRate);
        r.Set(cutoff, 0.35f, kRate);
      }
      l.Process(mix.left[static_cast<size_t>(n)]);
      r.Process(mix.right[static_cast<size_t>(n)]);
      mix.left[static_cast<size_t>(n)] = l.Low();
      mix.right[static_cast<size_t>(n)] = r.Low();
    }
  }
}

// Look-ahead peak limiter: the gain starts falling before a peak arrives and recovers slowly, so
// loud hits are held under the ceiling without a hard clip.
void Limit(StereoBus& mix, float ceiling) {
  const size_t frames = mix.left.size();
  if (frames == 0) return;
  const size_t look = static_cast<size_t>(0.0015 * kSampleRate);
  std::vector<float> need(frames);
  for (size_t n = 0; n < frames; ++n) {
    const float peak = std::max(std::fabs(mix.left[n]), std::fabs(mix.right[n]));
    // The gain that brings this frame exactly to the ceiling: a peak of 1.2 under 0.84 needs 0.7.
    // Both channels share it, so the stereo image does not shift.
    need[n] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  // Sliding minimum over [n - look, n + look] with a monotonic queue.
  std::vector<float> held(frames);
  // Holds frame indices whose needs rise from front to back, so the front is the window's minimum.
  // Each index enters and leaves at most once, which keeps the pass linear.
  std::deque<size_t> q;
  size_t next = 0;
  for (size_t n = 0; n < frames; ++n) {
    const size_t hi = std::min(frames - 1, n + look);
    while (next <= hi) {
      while (!q.empty() && need[q.back()] >= need[next]) q.pop_back();
      q.push_back(next++);
    }
    while (q.front() + look < n) q.pop_front();
    held[n] = need[q.front()];
  }
  // Slow recovery, then a box average as long as the window: each average stays at or under the
  // gain every frame in its window needs.
  const float recover = static_cast<float>(1.0 - std::exp(-1.0 / (0.08 * kSampleRate)));
  float g = 1.0f;
  for (size_t n = 0; n < frames; ++n) {
    // Drops at once but climbs back with a time constant of 80 ms, and never rises above the held
    // minimum.
    g = std::min(held[n], g + (1.0f - g) * recover);
    held[n] = g;
  }
  // Prefix sums give any window's total in one subtraction; doubles keep that difference accurate
  // over long pieces.
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t n = 0; n < frames; ++n) prefix[n + 1] = prefix[n] + held[n];
  std::vector<float> gain(frames);
  for (size_t n = 0; n < frames; ++n) {
    // Near the ends the window is shorter, and dividing by its real length keeps the gain from
    // sagging there.
    const size_t lo = n >= look ? n - look : 0;
    const size_t hi = std::min(frames, n + look + 1);
    gain[n] = static_cast<float>((prefix[hi] - prefix[lo]) / static_cast<double>(hi - lo));
  }
  for (size_t n = 0; n < frames; ++n) {
    mix.left[n] *= gain[n];
    mix.right[n] *= gain[n];
  }
}

}  // namespace

int64_t Renderer::FrameCount(const Score& score) {
  // Eight bars of four half-second beats with a tail of 2 give 18 seconds.
  const double seconds = score.TotalBars() * score.beatsPerBar * score.BeatSeconds() + score.tail;
  return static_cast<int64_t>(std::llround(seconds * kSampleRate));
}

Rendering Renderer::Render(const Score& score, bool keepStems) {
  const int64_t frames = FrameCount(score);
  Timeline timeline(score);
  timeline.Build();

  StereoBus drums(frames), bass(frames), lead(frames), pad(frames), arp(frames);
  {
    std::array<std::vector<float>, kDrumCount> sounds;
    std::array<float, kDrumCount> panL{}, panR{};
    for (int k = 0; k < kDrumCount; ++k) {
      // Adding the drum's index gives each drum its own noise sequence, repeatable for the same
      // score seed.
      sounds[k] = MakeDrum(static_cast<Drum>(k), score.drums, score.seed * 2654435761u + static_cast<uint32_t>(k) + 1);
      PanGains(DrumPan(static_cast<Drum>(k)), panL[k], panR[k]);
    }
    const std::vector<DrumHit>& hits = timeline.drumHits;
    // An open hat is cut by the next closed hat, as on a real kit.
    std::vector<int64_t> nextClosed(hits.size(), frames);
    // Sweeping backwards leaves in each slot the start of the first closed hat at or after that
    // index, or the end of the piece when none follows.
    for (size_t i = hits.size(); i-- > 0;) {
      if (i + 1 < hits.size()) nextClosed[i] = nextClosed[i + 1];
      if (hits[i].drum == Drum::ClosedHat) nextClosed[i] = hits[i].start;
    }
    const int64_t fade = kSampleRate / 250;
    for (size_t j = 0; j < hits.size(); ++j) {
      const DrumHit& h = hits[j];
      const int k = static_cast<int>(h.drum);
      const auto& s = sounds[k];
      const int64_t len = static_cast<int64_t>(s.size());
      int64_t cut = len;
      if (h.drum == Drum::OpenHat) {
        int64_t next = frames;
        for (size_t m = j + 1; m < hits.size(); ++m) {
          // Only strictly later hits count, so a closed hat on the same frame does not silence the
          // open one.
          if (hits[m].start > h.start) {
            next = nextClosed[m];
            break;
          }
        }
        cut = std::max<int64_t>(0, next - h.start);
      }
      const float g = h.velocity * score.drums.volume;
      for (int64_t i = 0; i < len && i < cut + fade && h.start + i < frames; ++i) {
        // A cut sound fades out over 4 ms instead of stopping dead. Other drums have their cut at
        // full length, so the fade does not touch them.
        const float f = i < cut ? 1.0f : 1.0f - static_cast<float>(i - cut) / static_cast<float>(fade);
        drums.left[static_cast<size_t>(h.start + i)] += s[static_cast<size_t>(i)] * g * f * panL[k];
        drums.right[static_cast<size_t>(h.start + i)] += s[static_cast<size_t>(i)] * g * f * panR[k];
      }
    }
  }
  // Counts on through the four play calls, so reordering them, or adding a bass note, changes the
  // seeds of later notes.
  uint32_t noteSeed = score.seed * 747796405u + 1;
  auto play = [&](const std::vector<NoteEvent>& notes, const InstrumentSettings& s, float width, StereoBus& bus) {
    for (const NoteEvent& n : notes) RenderNote(n, s, width, noteSeed++, bus);
  };
  play(timeline.bass, score.bass, 0.0f, bass);
  play(timeline.lead, score.lead, 0.35f, lead);
  play(timeline.pad, score.pad, 0.8f, pad);
  play(timeline.arp, score.arp, 0.4f, arp);

  Rendering out;
  if (keepStems) {
    // Must follow the order of the Stem enum, which indexes the stems. They are copied here,
    // before ducking and effects.
    const StereoBus* buses[kStemCount] = {&drums, &bass, &lead, &pad, &arp};
    for (int k = 0; k < kStemCount; ++k) {
      out.stems[k].resize(static_cast<size_t>(frames));
      for (size_t n = 0; n < static_cast<size_t>(frames); ++n)
        out.stems[k][n] = 0.5f * (buses[k]->left[n] + buses[k]->right[n]);
    }
  }

  // Kick ducking on the sustained parts gives the pulse room.
  const std::vector<float> duck = KickDuck(timeline.drumHits, frames);
  auto applyDuck = [&](StereoBus& bus, float depth) {
    if (depth <= 0) return;
    for (size_t n = 0; n < static_cast<size_t>(frames); ++n) {
      // A depth of 0.6 at the bottom of a full-velocity kick leaves a gain of 0.4.
      const float g = 1.0f - depth * duck[n];
      bus.left[n] *= g;
      bus.right[n] *= g;
    }
  };
  // Ducking comes before the echoes and reverb sends, so both are fed the ducked signal.
  applyDuck(bass, score.bass.sidechain);
  applyDuck(pad, score.pad.sidechain);
  applyDuck(arp, score.arp.sidechain);
  applyDuck(lead, score.lead.sidechain);

  // At first it receives only echoes; the reverb send below relies on that.
  StereoBus mix(frames);
  const double beat = score.BeatSeconds();
  auto echo = [&](const StereoBus& bus, const InstrumentSettings& s) {
    if (s.delay > 0)
      PingPong(bus, s.delay, static_cast<int64_t>(std::llround(s.delayBeats * beat * kSampleRate)), 0.42f, mix);
  };
  echo(lead, score.lead);
  echo(arp, score.arp);
  echo(bass, score.bass);
  echo(pad, score.pad);

  std::vector<float> send(static_cast<size_t>(frames), 0.0f);
  auto addSend = [&](const StereoBus& bus, float amount) {
    if (amount <= 0) return;
    for (size_t n = 0; n < static_cast<size_t>(frames); ++n) send[n] += 0.5f * (bus.left[n] + bus.right[n]) * amount;
  };
  addSend(drums, score.drums.reverb);
  addSend(bass, score.bass.reverb);
  addSend(lead, score.lead.reverb);
  addSend(pad, score.pad.reverb);
  addSend(arp, score.arp.reverb);
  // The echoes feed the reverb too, so repeats sit in the same room.
  for (size_t n = 0; n < static_cast<size_t>(frames); ++n) send[n] += 0.25f * (mix.left[n] + mix.right[n]);
  // The send is complete before this call, so the reverb can write into the mix it was partly fed
  // from.
  Reverb(send, score.mix, mix);

  // The dry buses join last. Added any earlier, they would reach the reverb a second time through
  // the echo send.
  for (const StereoBus* b : {&drums, &bass, &lead, &pad, &arp}) {
    for (size_t n = 0; n < static_cast<size_t>(frames); ++n) {
      mix.left[n] += b->left[n];
      mix.right[n] += b->right[n];
    }
  }
  MasterFilter(score, timeline, mix);

  float peak = 0;
  for (size_t n = 0; n < static_cast<size_t>(frames); ++n)
    peak = std::max({peak, std::fabs(mix.left[n]), std::fabs(mix.right[n])});
  if (peak > 0) {
    // Scales the loudest frame to kPeak times the loudness. A peak of 2.0 with loudness 1.5 gives
    // 0.63, lifting the peak to 1.26 for the limiter to hold down; at loudness 1 or less the
    // limiter has practically nothing to do. Silence is skipped to avoid dividing by zero.
    const float pre = kPeak * score.mix.loudness / peak;
    for (size_t n = 0; n < static_cast<size_t>(frames); ++n) {
      mix.left[n] *= pre;
      mix.right[n] *= pre;
    }
  }
  Limit(mix, kPeak);

  out.pcm.resize(static_cast<size_t>(frames) * 2);
  for (size_t n = 0; n < static_cast<size_t>(frames); ++n) {
    // The limiter's averaging can leave a hair over the ceiling; the clamp makes the promise exact.
    out.pcm[2 * n] = std::clamp(mix.left[n], -kPeak, kPeak);
    out.pcm[2 * n + 1] = std::clamp(mix.right[n], -kPeak, kPeak);
  }
  return out;
}

}  // namespace musicgen

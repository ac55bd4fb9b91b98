#pragma once
// Turns a checked score into stereo samples at kSampleRate: every sound is synthesised here
// (oscillators, filters, envelopes, seeded noise), then mixed through delay, reverb and a limiter.
// The same score always gives the same samples.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/musicgen/Score.h"

namespace musicgen {

enum class Stem { Drums, Bass, Lead, Pad, Arp };
constexpr int kStemCount = 5;

struct Rendering {
  std::vector<float> pcm;  // interleaved left, right; peaks stay below kPeak
  // Each instrument's dry sound in mono, kept only on request (tests check what each one plays).
  std::array<std::vector<float>, kStemCount> stems;
  int64_t Frames() const { return static_cast<int64_t>(pcm.size() / 2); }
};

class Renderer {
 public:
  // About -1.5 dBFS: the lossy encoder overshoots bright, dense passages by up to ~1 dB.
  static constexpr float kPeak = 0.84f;

  static Rendering Render(const Score& score, bool keepStems = false);
  // Frames from the first bar to the end of the ring-out.
  static int64_t FrameCount(const Score& score);
};

}  // namespace musicgen

/*
 * Two stateless helpers on single floats.
 */
#include "presentation/sequencer/SequencerBlend.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool SequencerBlend::IsZeroWeight(float w) {
  const float a = std::fabs(w);
  return a < std::max(1e-6f * a, std::numeric_limits<float>::denorm_min() * 8);
}

float SequencerBlend::RoundHalfEven(float v) {
  const float lower = std::floor(v);
  const float diff = v - lower;
  if (diff < 0.5f) return lower;
  if (diff > 0.5f) return lower + 1;
  // 2.5 floors to 2, which is even, so it gives 2; 3.5 floors to 3 and gives 4.
  return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

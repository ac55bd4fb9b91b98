#pragma once
// The number rules the mixers share.
class SequencerBlend {
 public:
  // Zero within float tolerance: |w| below the larger of 1e-6·|w| and 8 times the smallest
  // positive float.
  static bool IsZeroWeight(float w);
  // To the nearest integer, halves to the even neighbour.
  static float RoundHalfEven(float v);
};

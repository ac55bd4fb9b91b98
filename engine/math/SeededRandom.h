#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Knuth's subtractive generator with 55 words of state, seeded from one 32-bit integer. Reproduces the
// platform runtime's seeded generator value for value, so sequences derived from a seed match the original
// data. Seeds s and -s give the same sequence. All arithmetic wraps like 32-bit two's complement.
class SeededRandom {
 public:
  static constexpr std::int32_t kModulus = 2147483647;

  explicit SeededRandom(std::int32_t seed);

  // Raw value in [0, kModulus).
  std::int32_t Next();
  // In [0, maxExclusive); 0 when maxExclusive <= 0.
  std::int32_t Next(std::int32_t maxExclusive);
  // In [minValue, maxExclusive); minValue when maxExclusive <= minValue. Spans wider than kModulus use two raw
  // draws, as the runtime does.
  std::int32_t Next(std::int32_t minValue, std::int32_t maxExclusive);
  // In [0, 1): a raw value times 1 / kModulus.
  double NextDouble();

 private:
  double Sample() { return Next() * (1.0 / kModulus); }
  double SampleForLargeRange();

  std::array<std::int32_t, 56> words_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace engine

/*
 * Fills a ring of words from the seed, stirs it, then makes each draw by subtracting one ring word
 * from another and storing the result back. The ranged and floating-point forms scale these draws,
 * so the number and order of calls decide what later calls return.
 */
#include "engine/math/SeededRandom.h"

namespace engine {

namespace {

constexpr std::int32_t kSeed = 161803398;

// Two's complement wrap-around without signed overflow.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  // |INT32_MIN| does not fit, so it counts as the modulus.
  const std::int32_t a = seed == INT32_MIN ? kModulus : (seed < 0 ? -seed : seed);
  std::int32_t mj = WrapSub(kSeed, a);
  words_[55] = mj;
  std::int32_t mk = 1;
  int ii = 0;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps reach each slot from 1 to 54 once; slot 0 stays
    // unused.
    ii = (ii + 21) % 55;
    words_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kModulus);
    mj = words_[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      std::int32_t& w = words_[i];
      // Subtracts the word 31 places further round the ring of slots 1 to 55: slot 1 uses 32, slot
      // 25 uses 1.
      w = WrapSub(w, words_[1 + (i + 30) % 55]);
      if (w < 0) w = WrapAdd(w, kModulus);
    }
  }
  inext_ = 0;
  // Keeps the second index 21 slots ahead; the first draw reads slots 1 and 22.
  inextp_ = 21;
}

std::int32_t SeededRandom::Next() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  std::int32_t r = WrapSub(words_[inext_], words_[inextp_]);
  if (r == kModulus) --r;
  if (r < 0) r = WrapAdd(r, kModulus);
  words_[inext_] = r;
  return r;
}

std::int32_t SeededRandom::Next(std::int32_t maxExclusive) {
  // Returns without a draw, so the sequence does not advance.
  if (maxExclusive <= 0) return 0;
  return static_cast<std::int32_t>(Sample() * maxExclusive);
}

std::int32_t SeededRandom::Next(std::int32_t minValue, std::int32_t maxExclusive) {
  if (maxExclusive <= minValue) return minValue;
  // Needs 64 bits, as the full int32 span overflows 32.
  const std::int64_t range = static_cast<std::int64_t>(maxExclusive) - minValue;
  if (range <= kModulus) return static_cast<std::int32_t>(static_cast<std::int64_t>(Sample() * range) + minValue);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                                   minValue);
}

double SeededRandom::NextDouble() {
  return Sample();
}

double SeededRandom::SampleForLargeRange() {
  // One draw for the magnitude, one for the sign, mapped onto [0, 1) with 2^32 - 3 steps.
  std::int32_t r = Next();
  if (Next() % 2 == 0) r = -r;
  // Shifts r from [-(kModulus - 1), kModulus - 1] to start at 0; the divisor is one more than the
  // largest sum, which keeps the result below 1.
  double d = static_cast<double>(r) + (kModulus - 1);
  d /= 2.0 * static_cast<double>(kModulus) - 1.0;
  return d;
}

}  // namespace engine

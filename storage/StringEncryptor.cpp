/*
 * Scrambles UTF-16 text in three steps that each keep its length: XOR with the built-in key, a
 * permutation, and a shift of every unit. Decrypt applies the inverse steps in the opposite order.
 * The permutation is not stored but rebuilt from the text length and the key, so both directions
 * must derive the same seed. Changing the key, the constants or the generator's sequence makes
 * texts already stored unreadable.
 */
#include "storage/StringEncryptor.h"

#include <array>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/SeededRandom.h"
#include "storage/ScramblerSettings.h"

namespace Veltor::NewUI {
namespace {

namespace settings = ScramblerSettings;

constexpr std::size_t kKeyLength = 31;

constexpr bool KeyIsPrintableAscii() {
  for (char c : settings::kKey)
    if (c < '!' || c > '~') return false;
  return true;
}
static_assert(settings::kKey.size() == kKeyLength, "the scrambler key has 31 characters");
// Plain ASCII also keeps the cast to char16_t in MakeKey free of sign extension where char is
// signed.
static_assert(KeyIsPrintableAscii(), "the scrambler key is printable ASCII without spaces");
static_assert(settings::kLengthMultiplier > 0 && settings::kFoldMultiplier > 0, "seed constants are positive");
static_assert(settings::kShift > 0 && settings::kShift < 256, "the shift is a small positive integer");

constexpr std::array<char16_t, kKeyLength> MakeKey() {
  std::array<char16_t, kKeyLength> key{};
  for (std::size_t i = 0; i < kKeyLength; ++i) key[i] = static_cast<char16_t>(settings::kKey[i]);
  return key;
}
constexpr std::array<char16_t, kKeyLength> kKeyUnits = MakeKey();

// p[i] is where unit i goes. Texts too long for a 32-bit length are left in place both ways, which
// keeps the two directions each other's inverse.
std::vector<std::int32_t> Permutation(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return {};
  const auto count = static_cast<std::int32_t>(n);
  std::vector<std::int32_t> p(n);
  std::iota(p.begin(), p.end(), 0);
  engine::SeededRandom random(StringEncryptor::GetPermutationSeed(count));
  // Swaps each position with one drawn from the part not yet settled, so p stays a permutation and
  // no two units share a target. Both directions need the same draws in the same order.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t j = random.Next(i, count);
    std::swap(p[i], p[j]);
  }
  return p;
}

}  // namespace

std::u16string_view StringEncryptor::encryptionKey() {
  return {kKeyUnits.data(), kKeyUnits.size()};
}

std::u16string StringEncryptor::Encrypt(std::u16string_view input) {
  if (input.empty()) return {};
  return ShiftCharacters(PermuteCharacters(XOREncrypt(input, encryptionKey())), settings::kShift);
}

std::u16string StringEncryptor::Decrypt(std::u16string_view input) {
  if (input.empty()) return {};
  // The shift comes off first because Encrypt put it on last.
  return XOREncrypt(ReversePermuteCharacters(ShiftCharacters(input, -settings::kShift)), encryptionKey());
}

std::u16string StringEncryptor::XOREncrypt(std::u16string_view input, std::u16string_view key) {
  std::u16string out(input);
  // Returning here also avoids a modulo by zero below.
  if (key.empty()) {
    if (!input.empty()) engine::Log::Error("XOREncrypt was given an empty key; the text is left unchanged.");
    return out;
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
  return out;
}

std::u16string StringEncryptor::PermuteCharacters(std::u16string_view input) {
  const std::vector<std::int32_t> p = Permutation(input.size());
  // The sizes differ just when the text was too long for Permutation, which then returned an empty
  // vector.
  if (p.size() != input.size()) return std::u16string(input);
  std::u16string out(input.size(), u'\0');
  // With p = {2, 0, 1}, "abc" becomes "bca"; ReversePermuteCharacters reads unit 0 back from
  // position 2 and restores "abc".
  for (std::size_t i = 0; i < input.size(); ++i) out[static_cast<std::size_t>(p[i])] = input[i];
  return out;
}

std::u16string StringEncryptor::ReversePermuteCharacters(std::u16string_view input) {
  const std::vector<std::int32_t> p = Permutation(input.size());
  if (p.size() != input.size()) return std::u16string(input);
  std::u16string out(input.size(), u'\0');
  for (std::size_t i = 0; i < input.size(); ++i) out[i] = input[static_cast<std::size_t>(p[i])];
  return out;
}

std::u16string StringEncryptor::ShiftCharacters(std::u16string_view input, std::int32_t shift) {
  // Unsigned arithmetic wraps modulo 2^32, and so modulo 65536 after the cut, for either sign.
  const auto s = static_cast<std::uint32_t>(shift);
  std::u16string out(input);
  // A shift of -3 on unit 1 gives 4294967294, cut to 65534; adding 3 wraps back to 1.
  for (char16_t& c : out) c = static_cast<char16_t>(static_cast<std::uint32_t>(c) + s);
  return out;
}

// Folds the key into the length. Unsigned arithmetic makes overflow wrap, where signed overflow
// would be undefined.
std::int32_t StringEncryptor::GetPermutationSeed(std::int32_t length) {
  std::uint32_t seed = static_cast<std::uint32_t>(length) * static_cast<std::uint32_t>(settings::kLengthMultiplier);
  for (char16_t c : kKeyUnits) seed = seed * static_cast<std::uint32_t>(settings::kFoldMultiplier) + c;
  return static_cast<std::int32_t>(seed);
}

}  // namespace Veltor::NewUI

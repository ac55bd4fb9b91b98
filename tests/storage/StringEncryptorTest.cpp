/*
 * Checks a reversible text scrambler that works on UTF-16 code units: it XORs them with a
 * repeating key, reorders them and adds a constant shift, so the length never changes. The order
 * depends only on the length and the key, which GetPermutationSeed folds into a 32-bit seed for
 * SeededRandom. Some tests take whole round trips through Encrypt and Decrypt; others recompute
 * one stage from the constants in ScramblerSettings and compare. Stored texts stay readable only
 * while all these stages keep their exact results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/SeededRandom.h"
#include "storage/ScramblerSettings.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

namespace settings = ScramblerSettings;

// Random texts of every kind of unit: ASCII, key units, surrogates (paired and lone), NUL, 0xFFFF.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
  // Six equally likely picks for five branches: 4 and 5 both reach the default, so about a third
  // of the units are arbitrary.
  std::uniform_int_distribution<int> pick(0, 5);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  std::uniform_int_distribution<int> ascii(0x20, 0x7E);
  std::uniform_int_distribution<int> surrogate(0xD800, 0xDFFF);
  const std::u16string_view key = StringEncryptor::encryptionKey();
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) {
    switch (pick(rng)) {
      case 0:
        text += static_cast<char16_t>(ascii(rng));
        break;
      case 1:
        // The key unit for this very position, which the XOR turns into zero.
        text += key[i % key.size()];
        break;
      case 2:
        text += static_cast<char16_t>(surrogate(rng));
        break;
      case 3:
        // The two ends of the range: NUL would cut the text short if it were handled as a C
        // string, and 0xFFFF wraps round when a shift is added.
        text += (i % 2 ? u'\0' : u'\xFFFF');
        break;
      default:
        text += static_cast<char16_t>(any(rng));
        break;
    }
  }
  return text;
}

TEST(StringEncryptorTest, RoundTripsEveryTextAndKeepsItsLength) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int run = 0; run < 400; ++run) {
    // The first 70 runs take the lengths 0 to 69 in turn, which covers the empty text and both
    // sides of one and two key lengths (31 and 62); later runs draw up to 300.
    const std::u16string text = RandomText(rng, run < 70 ? static_cast<std::size_t>(run) : length(rng));
    const std::u16string scrambled = StringEncryptor::Encrypt(text);
    ASSERT_EQ(scrambled.size(), text.size());
    ASSERT_EQ(StringEncryptor::Decrypt(scrambled), text) << "length " << text.size();
    // Checks the reordering by itself, so a failure here is told apart from one in the XOR or the
    // shift.
    ASSERT_EQ(StringEncryptor::ReversePermuteCharacters(StringEncryptor::PermuteCharacters(text)), text);
  }
  // Non-ASCII readable text as the stored JSON would carry it.
  const std::u16string json = u"{\"email\":\"ljósá@例え.jp\",\"note\":\"😀\"}";
  EXPECT_EQ(StringEncryptor::Decrypt(StringEncryptor::Encrypt(json)), json);
}

TEST(StringEncryptorTest, EmptyTextStaysEmpty) {
  EXPECT_EQ(StringEncryptor::Encrypt(u""), u"");
  EXPECT_EQ(StringEncryptor::Decrypt(u""), u"");
}

TEST(StringEncryptorTest, KeyIsThirtyOnePrintableAsciiCharacters) {
  const std::u16string_view key = StringEncryptor::encryptionKey();
  ASSERT_EQ(key.size(), 31u);
  for (char16_t c : key) EXPECT_TRUE(c >= u'!' && c <= u'~');
  EXPECT_EQ(key, std::u16string(settings::kKey.begin(), settings::kKey.end()));
}

TEST(StringEncryptorTest, OneUnitIsOnlyXoredAndShifted) {
  const std::u16string_view key = StringEncryptor::encryptionKey();
  // A single unit has nowhere to move, which leaves just the XOR and the shift to see. The cast
  // below brings the int sum back to 16 bits, as a stored unit would wrap.
  for (char16_t c : {u'a', u'\0', u'\xD800', u'\xFFFF', key[0]}) {
    const char16_t expected = static_cast<char16_t>((c ^ key[0]) + settings::kShift);
    EXPECT_EQ(StringEncryptor::Encrypt(std::u16string(1, c)), std::u16string(1, expected));
  }
}

TEST(StringEncryptorTest, UnitsEqualToTheKeyBecomeTheShift) {
  // The key itself XORs to all zeros; whatever the permutation, every unit ends as S.
  const std::u16string key(StringEncryptor::encryptionKey());
  // Two keys in a row also check that the key starts again at unit 31.
  const std::u16string doubled = key + key;
  EXPECT_EQ(StringEncryptor::Encrypt(key), std::u16string(key.size(), static_cast<char16_t>(settings::kShift)));
  EXPECT_EQ(StringEncryptor::Encrypt(doubled), std::u16string(doubled.size(), static_cast<char16_t>(settings::kShift)));
  EXPECT_EQ(StringEncryptor::Decrypt(StringEncryptor::Encrypt(key)), key);
}

TEST(StringEncryptorTest, EqualLengthTextsShareOnePermutation) {
  for (std::size_t n : {2u, 7u, 31u, 64u, 257u}) {
    // Distinct units reveal where each position goes.
    std::u16string positions(n, u'\0');
    // Each unit holds its own index, so after the move moved[k] names the position that unit k
    // came from.
    for (std::size_t i = 0; i < n; ++i) positions[i] = static_cast<char16_t>(i);
    const std::u16string moved = StringEncryptor::PermuteCharacters(positions);
    std::u16string sorted = moved;
    std::sort(sorted.begin(), sorted.end());
    // Sorting must give back 0 to n-1; a lost or repeated position would show here.
    ASSERT_EQ(sorted, positions) << "not a permutation for length " << n;

    std::mt19937 rng(static_cast<unsigned>(n));
    const std::u16string other = RandomText(rng, n);
    const std::u16string otherMoved = StringEncryptor::PermuteCharacters(other);
    // If moved[0] is 5, the other text must have its unit 5 in front: the order may depend on the
    // length but not on the content.
    for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(otherMoved[k], other[moved[k]]) << "length " << n << " at " << k;
  }
}

TEST(StringEncryptorTest, PermutationFollowsTheSeededDraws) {
  constexpr std::int32_t n = 9;
  std::vector<std::int32_t> p(n);
  for (std::int32_t i = 0; i < n; ++i) p[i] = i;
  engine::SeededRandom random(StringEncryptor::GetPermutationSeed(n));
  // The upper bound is exclusive, so each position swaps with itself or a later one. The number
  // and order of the draws matter, since another sequence from the same seed gives another
  // permutation.
  for (std::int32_t i = 0; i < n; ++i) std::swap(p[i], p[random.Next(i, n)]);
  const std::u16string input = u"ABCDEFGHI";
  std::u16string expected(n, u'?');
  // p[i] is where unit i goes, not where it comes from; reading it the other way round would give
  // the inverse order.
  for (std::int32_t i = 0; i < n; ++i) expected[p[i]] = input[i];
  EXPECT_EQ(StringEncryptor::PermuteCharacters(input), expected);
}

TEST(StringEncryptorTest, SeedWrapsLikeSigned32BitArithmetic) {
  for (std::int32_t length : {0, 1, 31, 1000, 2000000000}) {
    // Unsigned 64-bit arithmetic avoids signed overflow, and keeping the low 32 bits in each round
    // gives the same result as wrapping.
    std::uint64_t seed = static_cast<std::uint64_t>(length) * settings::kLengthMultiplier;
    for (char c : settings::kKey)
      seed = (seed * settings::kFoldMultiplier + static_cast<unsigned char>(c)) & 0xFFFFFFFFu;
    EXPECT_EQ(StringEncryptor::GetPermutationSeed(length), static_cast<std::int32_t>(static_cast<std::uint32_t>(seed)));
  }
}

TEST(StringEncryptorTest, XorAndShiftPieces) {
  // The length is given because the text begins with NUL, at which the constructor would otherwise
  // stop.
  const std::u16string text(u"\0\xFF\xFFFF\xD800z", 5);
  EXPECT_EQ(StringEncryptor::XOREncrypt(StringEncryptor::XOREncrypt(text, u"ab"), u"ab"), text);
  // The third unit meets the first key unit again: 0x63 XOR 0x61 is 0x02, while the first two
  // cancel to zero.
  EXPECT_EQ(StringEncryptor::XOREncrypt(u"abc", u"ab"), std::u16string(u"\0\0\x02", 3));
  EXPECT_EQ(StringEncryptor::ShiftCharacters(u"\xFFFF\x0001", 2), u"\x0001\x0003");
  EXPECT_EQ(StringEncryptor::ShiftCharacters(std::u16string(u"\0\x0005", 2), -1), u"\xFFFF\x0004");
  // 70000 exceeds the 65536 values of a unit, so it acts like a shift by 4464 and must still be
  // undone exactly.
  EXPECT_EQ(StringEncryptor::ShiftCharacters(StringEncryptor::ShiftCharacters(text, 70000), -70000), text);

  engine::LogCapture capture;
  // An empty key has no unit to repeat, and taking an index modulo its size would divide by zero;
  // the text comes back as it was, with a log line.
  EXPECT_EQ(StringEncryptor::XOREncrypt(u"abc", u""), u"abc");
  EXPECT_TRUE(capture.Contains("XOREncrypt was given an empty key; the text is left unchanged."));
}

}  // namespace
}  // namespace Veltor::NewUI

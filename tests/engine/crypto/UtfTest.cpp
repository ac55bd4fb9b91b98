/*
 * Checks conversion between UTF-8, UTF-16, little-endian bytes and Latin-1. The strict converters
 * return an empty optional for ill-formed text, while the lenient ones put U+FFFD in its place, so
 * most bad inputs are run through both. Good text must give the same result either way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Utf.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(Utf, RoundTripsOneToFourByteCharacters) {
  // A, é, €, U+FFFF, 😀 (U+1F600), U+10FFFF, and NUL in the middle.
  const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\0z"s;
  // The s suffix keeps the embedded NUL and the z after it; a plain literal converted to a string
  // would end at the NUL.
  const std::u16string utf16 = u"A\u00E9\u20AC\uFFFF\U0001F600\U0010FFFF\0z"s;
  // Six characters take one unit each and the two above U+FFFF take a surrogate pair: 6 + 2 * 2 =
  // 10.
  ASSERT_EQ(utf16.size(), 10u);
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(Utf8ToUtf16Lenient(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8Lenient(utf16), utf8);
  EXPECT_EQ(Utf8ToUtf16(""), u"");
}

TEST(Utf, EveryScalarValueRoundTrips) {
  std::u16string all;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not scalar values, and a lone one would make the strict conversion of the
    // whole string fail.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      all.push_back(static_cast<char16_t>(cp));
    } else {
      // Splits the 20 bits above 0x10000 into two halves. For U+1F600 the rest is 0xF600: the top
      // ten bits 0x3D give 0xD83D, the low ten bits 0x200 give 0xDE00.
      all.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      all.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  const auto utf8 = Utf16ToUtf8(all);
  ASSERT_TRUE(utf8.has_value());
  EXPECT_TRUE(IsValidUtf8(*utf8));
  EXPECT_EQ(Utf8ToUtf16(*utf8), all);
}

struct InvalidUtf8 {
  const char* name;
  std::string bytes;
  std::u16string lenient;  // each maximal ill-formed subpart becomes one U+FFFD
};

TEST(Utf, RefusesIllFormedUtf8) {
  // The count of U+FFFD depends on how far a sequence could still have been valid. E2 82 is a
  // proper start, so it becomes one mark; in E0 80 AF the 80 can never follow E0, so each byte
  // gets its own.
  const InvalidUtf8 cases[] = {
      {"lone continuation", "a\x80z", u"a\uFFFDz"},
      {"invalid lead C0", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong 2-byte", "\xC1\xBF", u"\uFFFD\uFFFD"},
      {"overlong 3-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded low surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead F5", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"byte FF", "\xFF", u"\uFFFD"},
      {"truncated 2-byte at end", "a\xC3", u"a\uFFFD"},
      {"truncated 3-byte at end", "\xE2\x82", u"\uFFFD"},
      {"truncated 4-byte at end", "\xF0\x9F\x98", u"\uFFFD"},
      {"truncated 3-byte before ASCII", "\xE2\x82z", u"\uFFFDz"},
      {"truncated 4-byte before valid", "\xF0\x9F\xC3\xA9", u"\uFFFD\u00E9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.bytes), std::nullopt);
    EXPECT_FALSE(IsValidUtf8(c.bytes));
    EXPECT_EQ(Utf8ToUtf16Lenient(c.bytes), c.lenient);
  }
}

TEST(Utf, LoneSurrogatesFailStrictAndBecomeReplacementLeniently) {
  const struct {
    std::u16string text;
    std::string lenient;
  } cases[] = {
      {u"\xD800"s, "\xEF\xBF\xBD"},
      {u"\xDFFF"s, "\xEF\xBF\xBD"},
      {u"a\xDC00\xD800z"s, "a\xEF\xBF\xBD\xEF\xBF\xBDz"},  // reversed pair is two lone halves
      {u"\xD83D"s + u"x", "\xEF\xBF\xBDx"},
      {u"\xD83D\xD83D\xDE00"s, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  // A high half followed by another high half is lone by itself: in D83D D83D DE00 only the first
  // is replaced, and the other two still form one character.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.text), std::nullopt);
    EXPECT_EQ(Utf16ToUtf8Lenient(c.text), c.lenient);
  }
}

TEST(Utf, LittleEndianBytesKeepEveryCodeUnit) {
  std::u16string all;
  // The counter is wider than char16_t, which would wrap at 0xFFFF and never end the loop. Lone
  // surrogates are included on purpose: the byte conversion does not check pairing.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  const auto bytes = Utf16ToLeBytes(all);
  ASSERT_EQ(bytes.size(), 2 * all.size());
  // Unit number 0x1234 holds the value 0x1234 and starts at twice that index, low byte first.
  EXPECT_EQ(bytes[2 * 0x1234], 0x34);
  EXPECT_EQ(bytes[2 * 0x1234 + 1], 0x12);
  EXPECT_EQ(Utf16FromLeBytes(bytes), all);
  const uint8_t odd[] = {1, 2, 3};
  EXPECT_EQ(Utf16FromLeBytes(odd), std::nullopt);
}

TEST(Utf, Latin1MapsBytesToCodePoints) {
  EXPECT_EQ(Latin1ToUtf8("a\xE9\xFF"), "a\xC3\xA9\xC3\xBF");
  EXPECT_EQ(Latin1ToUtf8("\0"s), "\0"s);
}

}  // namespace
}  // namespace engine

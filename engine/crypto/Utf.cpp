/*
 * Converts text between UTF-8, UTF-16, little-endian UTF-16 bytes and Latin-1. UTF-8 input is read
 * by DecodeOne, one sequence at a time, and the callers advance by the length it reports; the
 * strict ones stop at the first invalid result, while the lenient one appends the replacement it
 * carries. In the other direction EncodeUtf8 joins surrogate pairs and passes code points to
 * AppendUtf8. The functions keep no state between calls.
 */
#include "engine/crypto/Utf.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// A length of at least 1 even on error is what keeps the callers' loops moving forward.
struct Decoded {
  char32_t codePoint;  // kReplacement for an ill-formed subpart
  size_t length;       // bytes consumed, at least 1
  bool valid;
};

// Decodes one sequence at `pos`, following the table of well-formed byte sequences: the second
// byte's range depends on the lead byte, which rules out overlong forms, surrogates and values
// above U+10FFFF without a separate check. On error the consumed length is the maximal subpart.
Decoded DecodeOne(std::string_view s, size_t pos) {
  // char may be signed, so the cast is needed for the comparisons with values from 0x80 up.
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};

  int trail = 0;
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  char32_t cp = 0;
  // Leads C0 and C1 could only start overlong forms of ASCII, so the range begins at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0F;
    // E0 80 80 would be an overlong form, and ED A0 80 would encode the surrogate D800; the
    // narrowed ranges refuse both at the second byte.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 90 or more is too high.
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }

  size_t len = 1;
  for (int i = 0; i < trail; ++i) {
    if (pos + len >= s.size()) return {kReplacement, len, false};
    const uint8_t b = byte(pos + len);
    // The offending byte is not consumed, so the caller decodes it afresh: E2 82 41 gives one
    // replacement of length 2, then "A".
    if (b < lo || b > hi) return {kReplacement, len, false};
    cp = (cp << 6) | (b & 0x3F);
    ++len;
    // The narrowed range holds for the second byte alone; later ones take the full 80 to BF.
    lo = 0x80;
    hi = 0xBF;
  }
  return {cp, len, true};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves 0xF600,
    // giving D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // Six bits go into each continuation byte, the rest into the lead: U+20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Returns false at the first unpaired surrogate when `strict`; otherwise substitutes U+FFFD.
bool EncodeUtf8(std::u16string_view in, std::string& out, bool strict) {
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (IsHighSurrogate(c) && i + 1 < in.size() && IsLowSurrogate(in[i + 1])) {
      // Reverses the split in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // `out` keeps what was written so far; Utf16ToUtf8 drops it and returns nullopt.
      if (strict) return false;
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return true;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since a sequence yields no more units than it has bytes (four bytes give
  // two units).
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeOne(utf8, pos);
    if (!d.valid) return std::nullopt;
    AppendUtf16(out, d.codePoint);
    pos += d.length;
  }
  return out;
}

std::u16string Utf8ToUtf16Lenient(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeOne(utf8, pos);
    // An invalid result already carries U+FFFD as its code point, so `valid` needs no test.
    AppendUtf16(out, d.codePoint);
    pos += d.length;
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  if (!EncodeUtf8(utf16, out, true)) return std::nullopt;
  return out;
}

std::string Utf16ToUtf8Lenient(std::u16string_view utf16) {
  std::string out;
  EncodeUtf8(utf16, out, false);
  return out;
}

bool IsValidUtf8(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeOne(utf8, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

std::vector<uint8_t> Utf16ToLeBytes(std::u16string_view utf16) {
  std::vector<uint8_t> out;
  out.reserve(utf16.size() * 2);
  for (char16_t c : utf16) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

std::optional<std::u16string> Utf16FromLeBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    // The low byte comes first whatever the machine's own byte order: 3D D8 gives D83D.
    out.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Without the cast, a signed char from 0x80 up would turn into a huge code point; with it, E9
  // becomes C3 A9.
  for (char c : latin1) AppendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

}  // namespace engine

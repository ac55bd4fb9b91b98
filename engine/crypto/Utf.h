#pragma once
// Conversions between UTF-8 and UTF-16. The game's texts are UTF-16 code-unit sequences that may
// hold lone surrogates (the string scrambler makes them), so every direction has a strict form that
// refuses what it cannot represent and a lenient form that substitutes U+FFFD.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Strict: nullopt on any ill-formed input (bad lead or continuation byte, overlong form, encoded
// surrogate, code point above U+10FFFF, truncated sequence).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// Each maximal ill-formed subpart becomes one U+FFFD (the usual replacement practice).
std::u16string Utf8ToUtf16Lenient(std::string_view utf8);

// Strict: nullopt when the text holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);

// An unpaired surrogate becomes U+FFFD (bytes EF BF BD).
std::string Utf16ToUtf8Lenient(std::u16string_view utf16);

// True when `utf8` is well-formed UTF-8.
bool IsValidUtf8(std::string_view utf8);

// Code units as little-endian byte pairs, exactly; no validation either way.
std::vector<uint8_t> Utf16ToLeBytes(std::u16string_view utf16);
// nullopt when the byte count is odd.
std::optional<std::u16string> Utf16FromLeBytes(std::span<const uint8_t> bytes);

// Each byte is one code point U+0000..U+00FF.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace engine

#pragma once
// Base64 with the standard alphabet and '=' padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  static std::string Encode(std::string_view bytes);

  // Strict: the length must be a multiple of 4, only the standard alphabet, '=' only as the last
  // one or two characters, and unused bits of the last group zero (so each byte string has exactly
  // one accepted text). Whitespace and line breaks are refused, as is the URL-safe alphabet.
  // Empty text decodes to no bytes. Failure is reported by nullopt; callers log with their context.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine

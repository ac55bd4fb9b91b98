#pragma once
// SHA-256 digests.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::span<const uint8_t> bytes);
Sha256Digest Sha256(std::string_view bytes);

// Lower-case hexadecimal, two digits per byte.
std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace engine

#pragma once
// AES-256 in CBC mode, and random bytes for keys and initialisation vectors.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Aes256Cbc {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kIvSize = 16;
  static constexpr size_t kBlockSize = 16;

  // None is for whole blocks only (known-answer checks, protocols that pad themselves).
  enum class Padding { Pkcs7, None };

  // nullopt (and a logged error) on a key that is not 32 bytes, a vector that is not 16 bytes, or,
  // without padding, a length that is not a whole number of blocks.
  static std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                     std::span<const uint8_t> iv, Padding padding = Padding::Pkcs7);
  static std::optional<std::vector<uint8_t>> Encrypt(std::string_view plain, std::span<const uint8_t> key,
                                                     std::span<const uint8_t> iv, Padding padding = Padding::Pkcs7);

  // Also nullopt (logged) on bad padding. A wrong key is caught only as far as its padding comes out
  // wrong, which it does in all but about 1 of 256 cases: this is not an integrity check.
  static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                                     std::span<const uint8_t> iv, Padding padding = Padding::Pkcs7);
};

// Bytes from the system's cryptographic generator; nullopt (logged) if it fails.
std::optional<std::vector<uint8_t>> RandomBytes(size_t count);

}  // namespace engine

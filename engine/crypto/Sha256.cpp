/*
 * Computes SHA-256 digests in a single OpenSSL call and writes bytes as hexadecimal text.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

Sha256Digest Sha256(std::span<const uint8_t> bytes) {
  Sha256Digest digest{};
  unsigned int size = 0;
  // The reported size must also equal the 32 bytes of the array, or the digest counts as failed.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
      size != digest.size()) {
    // Only a broken crypto library gets here; an all-zero digest matches nothing real.
    Logger("Crypto").Error("SHA-256 failed inside the crypto library.");
    digest.fill(0);
  }
  return digest;
}

Sha256Digest Sha256(std::string_view bytes) {
  return Sha256(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first, so 0xAF gives "af" and 0x05 keeps its leading zero as "05".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

}  // namespace engine

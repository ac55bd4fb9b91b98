/*
 * Encrypts and decrypts byte strings with AES-256-CBC through OpenSSL's EVP interface and draws
 * random bytes. The public encrypt and decrypt calls all go through Run, which checks sizes first,
 * then sets up a fresh cipher context, feeds the whole input in one update and lets the final step
 * handle the last block. No state but the logger outlives a call. A failure is logged here and
 * returned as nullopt, so no partial output reaches the caller.
 */
#include "engine/crypto/Aes.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

const Logger& CryptoLog() {
  static const Logger logger("Crypto");
  return logger;
}

// Lets CtxPtr free the context on each return path of Run, the early error returns included.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

bool CheckSizes(std::span<const uint8_t> key, std::span<const uint8_t> iv, size_t dataSize) {
  if (key.size() != Aes256Cbc::kKeySize) {
    CryptoLog().Error(fmt::format("AES-256-CBC needs a 32-byte key, got {} bytes.", key.size()));
    return false;
  }
  if (iv.size() != Aes256Cbc::kIvSize) {
    CryptoLog().Error(fmt::format("AES-256-CBC needs a 16-byte initialisation vector, got {} bytes.", iv.size()));
    return false;
  }
  // OpenSSL counts bytes in int. The margin of two blocks keeps both the input length and n1 + n2
  // in Run within int, even with a block of padding added.
  if (dataSize > static_cast<size_t>(INT_MAX) - 2 * Aes256Cbc::kBlockSize) {
    CryptoLog().Error(fmt::format("AES-256-CBC input of {} bytes is too large.", dataSize));
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> in, std::span<const uint8_t> key,
                                        std::span<const uint8_t> iv, Aes256Cbc::Padding padding) {
  if (!CheckSizes(key, iv, in.size())) return std::nullopt;
  const bool pad = padding == Aes256Cbc::Padding::Pkcs7;
  const char* what = encrypt ? "encryption" : "decryption";
  // Padded encryption is the one case that takes any length, since the padding fills up the last
  // block.
  if ((!pad || !encrypt) && in.size() % Aes256Cbc::kBlockSize != 0) {
    CryptoLog().Error(fmt::format("AES-256-CBC {} needs whole 16-byte blocks, got {} bytes.", what, in.size()));
    return std::nullopt;
  }
  // Zero is a multiple of 16, so an empty text passes the test above and needs its own refusal.
  if (pad && !encrypt && in.empty()) {
    CryptoLog().Error("AES-256-CBC decryption of an empty text: a padded text has at least one block.");
    return std::nullopt;
  }

  CtxPtr ctx(EVP_CIPHER_CTX_new());
  // Padding is set after the init call because it is a setting of the initialised context.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), pad ? 1 : 0) != 1) {
    CryptoLog().Error(fmt::format("AES-256-CBC {} could not be set up by the crypto library.", what));
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become 32.
  std::vector<uint8_t> out(in.size() + Aes256Cbc::kBlockSize);
  int n1 = 0;
  int n2 = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1) {
    CryptoLog().Error(fmt::format("AES-256-CBC {} failed.", what));
    return std::nullopt;
  }
  // Writes behind the n1 bytes already produced. When decrypting with padding, the last block is
  // held back until this call, which checks and strips its padding.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
    CryptoLog().Error(encrypt ? std::string("AES-256-CBC encryption failed.")
                              : std::string("AES-256-CBC decryption failed: bad padding (wrong key, vector or text)."));
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Aes256Cbc::Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv, Padding padding) {
  return Run(true, plain, key, iv, padding);
}

std::optional<std::vector<uint8_t>> Aes256Cbc::Encrypt(std::string_view plain, std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv, Padding padding) {
  return Run(true, std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), key, iv, padding);
}

std::optional<std::vector<uint8_t>> Aes256Cbc::Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv, Padding padding) {
  return Run(false, cipher, key, iv, padding);
}

std::optional<std::vector<uint8_t>> RandomBytes(size_t count) {
  std::vector<uint8_t> out(count);
  // The range test comes first, so the cast to int sees no count it would change.
  if (count > static_cast<size_t>(INT_MAX) || RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    CryptoLog().Error(fmt::format("Could not draw {} random bytes from the system generator.", count));
    return std::nullopt;
  }
  return out;
}

}  // namespace engine

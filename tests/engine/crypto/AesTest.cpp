/*
 * Checks AES-256 in CBC mode against published vectors, then against its own inverse, and finally
 * against inputs it must refuse. The vectors use no padding, so they pin the cipher alone; the
 * padding tests build on that by decrypting without padding to look at the raw trailing bytes.
 * Refusals come back as an empty optional plus a logged error, and a LogCapture counts those
 * errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Sha256.h"

namespace engine {
namespace {

// Turns each pair of hex digits into one byte. The bound i + 1 < size leaves out an unpaired last
// digit and also copes with empty text, where size - 1 would wrap around. A pair that does not
// start with a hex digit makes std::stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Known-answer vector F.2.5/F.2.6 of NIST SP 800-38A (CBC-AES256), whole blocks, no padding.
const std::vector<uint8_t> kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<uint8_t> kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<uint8_t> kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::vector<uint8_t> kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Aes256Cbc, NistVectorWithoutPadding) {
  EXPECT_EQ(Aes256Cbc::Encrypt(kNistPlain, kNistKey, kNistIv, Aes256Cbc::Padding::None), kNistCipher);
  EXPECT_EQ(Aes256Cbc::Decrypt(kNistCipher, kNistKey, kNistIv, Aes256Cbc::Padding::None), kNistPlain);
}

TEST(Aes256Cbc, Pkcs7PadsEveryLengthAndRoundTrips) {
  const auto digest = Sha256("application token");
  const std::vector<uint8_t> key(digest.begin(), digest.end());
  const std::vector<uint8_t> iv(16, 0);
  // 0 to 48 covers an empty text, every remainder modulo 16 and the exact multiples 16, 32 and 48,
  // where a full extra block is added.
  for (size_t len = 0; len <= 48; ++len) {
    SCOPED_TRACE(len);
    std::vector<uint8_t> plain(len);
    for (size_t i = 0; i < len; ++i) plain[i] = static_cast<uint8_t>(i * 7 + 1);
    const auto cipher = Aes256Cbc::Encrypt(plain, key, iv);
    ASSERT_TRUE(cipher.has_value());
    // Padding is never empty, so lengths 0 and 15 give 16 bytes while 16 gives 32. Without the
    // extra block, a text ending in a byte such as 1 could not be told from padding.
    ASSERT_EQ(cipher->size(), (len / 16 + 1) * 16);
    // The padding itself: n bytes of value n, n = 16 - len % 16.
    const auto raw = Aes256Cbc::Decrypt(*cipher, key, iv, Aes256Cbc::Padding::None);
    ASSERT_TRUE(raw.has_value());
    const uint8_t n = static_cast<uint8_t>(16 - len % 16);
    for (size_t i = len; i < raw->size(); ++i) ASSERT_EQ((*raw)[i], n);
    EXPECT_EQ(Aes256Cbc::Decrypt(*cipher, key, iv), plain);
  }
  // The padded form of the NIST plaintext starts with the NIST cipher text.
  const auto padded = Aes256Cbc::Encrypt(kNistPlain, kNistKey, kNistIv);
  ASSERT_TRUE(padded.has_value());
  // In CBC a block depends only on itself and the blocks before it, so the appended padding block
  // leaves the first 64 bytes unchanged.
  EXPECT_EQ(std::vector<uint8_t>(padded->begin(), padded->begin() + 64), kNistCipher);
}

TEST(Aes256Cbc, SameInputsGiveSameTextAndStringOverloadMatches) {
  const std::vector<uint8_t> iv(16, 0);
  const auto a = Aes256Cbc::Encrypt(std::string_view("hello"), kNistKey, iv);
  const auto b = Aes256Cbc::Encrypt(std::string_view("hello"), kNistKey, iv);
  const std::vector<uint8_t> bytes = {'h', 'e', 'l', 'l', 'o'};
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, Aes256Cbc::Encrypt(bytes, kNistKey, iv));
}

TEST(Aes256Cbc, BadInputsAreRefusedAndLogged) {
  const std::vector<uint8_t> iv(16, 0);
  // The text is exactly 16 bytes, so padding makes the cipher text 32 bytes and the truncated copy
  // 31, the number expected in the messages below.
  const auto cipher = *Aes256Cbc::Encrypt(std::string_view("some secret text"), kNistKey, iv);
  std::vector<uint8_t> wrongKey = kNistKey;
  wrongKey[0] ^= 1;
  std::vector<uint8_t> tampered = cipher;
  // The last block holds nothing but padding, so changing it garbles the padding bytes. All inputs
  // are fixed, which makes the outcome the same on every run.
  tampered.back() ^= 0x55;
  std::vector<uint8_t> truncated(cipher.begin(), cipher.end() - 1);
  const std::vector<uint8_t> shortKey(31, 0);
  const std::vector<uint8_t> shortIv(15, 0);

  LogCapture cap;
  EXPECT_EQ(Aes256Cbc::Decrypt(cipher, wrongKey, iv), std::nullopt);
  EXPECT_EQ(Aes256Cbc::Decrypt(tampered, kNistKey, iv), std::nullopt);
  EXPECT_TRUE(cap.Contains("[Crypto] AES-256-CBC decryption failed: bad padding (wrong key, vector or text)."));
  EXPECT_EQ(Aes256Cbc::Decrypt(truncated, kNistKey, iv), std::nullopt);
  EXPECT_TRUE(cap.Contains("[Crypto] AES-256-CBC decryption needs whole 16-byte blocks, got 31 bytes."));
  // Empty input is a multiple of 16 but still refused, because padded text has at least one block.
  EXPECT_EQ(Aes256Cbc::Decrypt({}, kNistKey, iv), std::nullopt);
  EXPECT_EQ(Aes256Cbc::Encrypt(cipher, shortKey, iv), std::nullopt);
  EXPECT_TRUE(cap.Contains("[Crypto] AES-256-CBC needs a 32-byte key, got 31 bytes."));
  EXPECT_EQ(Aes256Cbc::Decrypt(cipher, kNistKey, shortIv), std::nullopt);
  EXPECT_TRUE(cap.Contains("[Crypto] AES-256-CBC needs a 16-byte initialisation vector, got 15 bytes."));
  EXPECT_EQ(Aes256Cbc::Encrypt(truncated, kNistKey, iv, Aes256Cbc::Padding::None), std::nullopt);
  EXPECT_TRUE(cap.Contains("[Crypto] AES-256-CBC encryption needs whole 16-byte blocks, got 31 bytes."));
  // One error for each of the seven refused calls above, so none is silent or logged twice.
  EXPECT_EQ(cap.Count(LogLevel::Error), 7);
}

TEST(RandomBytes, GivesRequestedCountAndVaries) {
  const auto a = RandomBytes(Aes256Cbc::kIvSize);
  const auto b = RandomBytes(Aes256Cbc::kIvSize);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 16u);
  EXPECT_NE(*a, *b);  // 2^-128 chance of a false failure
  // Asking for nothing succeeds with an empty vector, not with an empty optional.
  EXPECT_EQ(RandomBytes(0), std::vector<uint8_t>());
}

}  // namespace
}  // namespace engine

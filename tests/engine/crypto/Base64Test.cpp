#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

std::string AsString(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
    const auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(AsString(*decoded), plain);
  }
}

TEST(Base64, AllByteValuesAndBothExtraCharacters) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (size_t len = 0; len <= all.size(); len += 1) {
    const std::span<const uint8_t> part(all.data(), len);
    const auto decoded = Base64::Decode(Base64::Encode(part));
    ASSERT_TRUE(decoded.has_value()) << len;
    ASSERT_EQ(*decoded, std::vector<uint8_t>(part.begin(), part.end()));
  }
  const uint8_t high[] = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64::Encode(high), "+/+/");
}

TEST(Base64, RefusesMalformedText) {
  using namespace std::string_literals;
  const std::string bad[] = {
      "Zg",        // no padding
      "Zg=",       // length not a multiple of 4
      "Z===",      // too much padding
      "====",      // padding only
      "Zg==Zg==",  // padding inside
      "Zm=v",      // '=' before data
      "Zh==",      // non-zero unused bits (canonical is Zg==)
      "Zm9=",      // non-zero unused bits (canonical is Zm8=)
      "Zm9v\n",    // line break
      "Zm 9v",     // space
      " Zm9v",     // leading space
      "Zm9-",      // URL-safe alphabet
      "Zm9_",
      "Zm9\xC3",  // non-ASCII
      "Zm9\0"s,   // NUL
  };
  for (const std::string& text : bad) EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

}  // namespace
}  // namespace engine

#pragma once
// Reversible scrambler for texts kept in the preference store: the stored form has exactly as many
// 16-bit code units as the text and does not show it in readable form. Not a cipher: the key is
// built into the program, so nothing secret may rely on it alone.
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::NewUI {

class StringEncryptor {
 public:
  // The built-in key (31 printable ASCII characters).
  static std::u16string_view encryptionKey();

  // Empty input comes back unchanged.
  static std::u16string Encrypt(std::u16string_view input);
  static std::u16string Decrypt(std::u16string_view input);

  // Unit i XOR key unit (i mod key length); undoes itself. An empty key leaves the input unchanged.
  static std::u16string XOREncrypt(std::u16string_view input, std::u16string_view key);
  // Moves unit i to position p[i], p drawn from a generator seeded by the length only.
  static std::u16string PermuteCharacters(std::u16string_view input);
  static std::u16string ReversePermuteCharacters(std::u16string_view input);
  // Every unit := (unit + shift) mod 65536.
  static std::u16string ShiftCharacters(std::u16string_view input, std::int32_t shift);
  static std::int32_t GetPermutationSeed(std::int32_t length);
};

}  // namespace Veltor::NewUI

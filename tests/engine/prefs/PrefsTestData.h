#pragma once
// Values shared by the tests and the child process that writes or checks them.
#include <cstdint>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "engine/prefs/PrefStore.h"

namespace engine::prefs_test {

struct TextCase {
  std::string key;
  std::u16string text;
};

inline std::vector<TextCase> HardTexts() {
  using namespace std::string_literals;
  std::u16string every;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) every.push_back(static_cast<char16_t>(u));
  std::u16string controls;
  for (char16_t c = 0; c < 0x20; ++c) controls.push_back(c);
  controls += u"\x7F\x85\u2028\u2029";
  return {
      {"empty", u""},
      {"lone high", u"\xD800"s},
      {"lone low", u"\xDFFF"s},
      {"reversed pair", u"a\xDC00\xD800z"s},
      {"nul", u"\0"s},
      {"nul inside", u"ab\0cd\0"s},
      {"controls", controls},
      {"noncharacters", u"\xFEFF\xFFFE\xFFFF"s},
      {"pair and plain", u"level \U0001F600 \u4E2D\u6587"},
      {"every code unit", every},
      {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 utf-8 key", u"key in UTF-8"},
      {"key\0with nul"s, u"x"},
  };
}

// A state whose parts can be checked against each other after a kill.
inline std::u16string CounterBlob(int32_t counter) {
  std::u16string blob(100000, u'\0');
  uint32_t x = static_cast<uint32_t>(counter) * 2654435761u + 1;
  for (auto& c : blob) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char16_t>(x >> 16);
  }
  return blob;
}

}  // namespace engine::prefs_test

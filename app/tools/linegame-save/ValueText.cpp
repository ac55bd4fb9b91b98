/*
 * Turns stored values into one-line text for the terminal. Show picks the form by the kind of the
 * value; strings go through Quote, after unscrambling and password hiding when the key is a
 * scrambled one. Quote walks the UTF-16 units and leaves the encoding of each character to
 * AppendUtf8.
 */
#include "app/tools/linegame-save/ValueText.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/crypto/Utf.h"
#include "engine/data/JsonText.h"
#include "storage/PrefKeys.h"
#include "storage/StringEncryptor.h"

namespace linegame::save {
namespace {

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// `cp` must be no surrogate and at most 0x10FFFF, which Quote ensures. U+00E9 takes the second
// branch and gives C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Saved logins may still hold a password; the tool never prints one.
std::u16string HidePasswords(std::u16string text) {
  const std::optional<std::string> utf8 = engine::Utf16ToUtf8(text);
  if (!utf8) return text;
  // The ordered type keeps the members in their stored order when the object is written again.
  nlohmann::ordered_json object;
  std::string error;
  if (!engine::JsonText::Parse(*utf8, object, error) || !object.is_object() || !object.contains("password"))
    return text;
  const auto& password = object["password"];
  // An empty password stays visible as empty; a value of another type is hidden too.
  if (password.is_string() && password.get<std::string>().empty()) return text;
  object["password"] = "(hidden)";
  // Written compactly, so spacing may differ from the stored text. The replace handler substitutes
  // invalid UTF-8 where dump would otherwise throw.
  return engine::Utf8ToUtf16Lenient(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

std::string ValueText::Quote(std::u16string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c == u'"') {
      out += "\\\"";
    } else if (c == u'\\') {
      // Doubling keeps a stored backslash apart from the escapes made below.
      out += "\\\\";
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || IsHigh(c) || IsLow(c)) {
      out += fmt::format("\\u{:04X}", static_cast<unsigned>(c));
    } else {
      AppendUtf8(out, c);
    }
  }
  out += '"';
  return out;
}

std::string ValueText::KindName(std::string_view key, engine::PrefKind kind) {
  switch (kind) {
    case engine::PrefKind::Int:
      return "int";
    case engine::PrefKind::Float:
      return "float";
    case engine::PrefKind::String:
      return Veltor::NewUI::PrefKeys::IsScrambled(key) ? "scrambled" : "text";
  }
  return "?";
}

std::string ValueText::Show(const engine::PrefStore& store, std::string_view key) {
  switch (store.KindOf(key).value_or(engine::PrefKind::Int)) {
    case engine::PrefKind::Int:
      return std::to_string(store.GetInt(key));
    case engine::PrefKind::Float:
      return fmt::format("{}", store.GetFloat(key));
    case engine::PrefKind::String: {
      std::u16string text = store.GetString(key);
      // Unscrambling comes first, because HidePasswords can only find the member in plain JSON.
      if (Veltor::NewUI::PrefKeys::IsScrambled(key))
        text = HidePasswords(Veltor::NewUI::StringEncryptor::Decrypt(text));
      return Quote(text);
    }
  }
  return {};
}

}  // namespace linegame::save

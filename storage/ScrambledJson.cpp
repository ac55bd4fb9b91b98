/*
 * Turns JSON objects into scrambled texts for the preference store and back. Writing goes from
 * compact UTF-8 JSON to UTF-16 to the scrambler, and reading undoes these steps in reverse. Each
 * reading step can fail; the first failure is logged with the key and ends the read with nullopt.
 */
#include "storage/ScrambledJson.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Utf.h"
#include "engine/data/JsonText.h"
#include "engine/prefs/Prefs.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

void ReportUnreadable(std::string_view key, std::string_view why) {
  engine::Log::ErrorF("Stored value \"{0}\" {1}; it reads as zero.", key, why);
}

}  // namespace

std::optional<nlohmann::ordered_json> ScrambledJson::ReadObject(std::string_view key) {
  if (engine::Prefs::KindOf(key) != engine::PrefKind::String) {
    ReportUnreadable(key, "is not a text");
    return std::nullopt;
  }
  return ParseObject(engine::Prefs::GetString(key), key);
}

std::optional<nlohmann::ordered_json> ScrambledJson::ParseObject(const std::u16string& stored, std::string_view key) {
  const std::optional<std::string> text = engine::Utf16ToUtf8(StringEncryptor::Decrypt(stored));
  if (!text) {
    ReportUnreadable(key, "does not unscramble to well-formed text");
    return std::nullopt;
  }
  nlohmann::ordered_json object;
  std::string error;
  // The parser's own message stays out of the log, as it could carry pieces of the stored text.
  // Valid JSON such as [1] is refused too, since callers look up members by name.
  if (!engine::JsonText::Parse(*text, object, error) || !object.is_object()) {
    ReportUnreadable(key, "is not a JSON object once unscrambled");
    return std::nullopt;
  }
  return object;
}

std::u16string ScrambledJson::Scramble(const nlohmann::ordered_json& object) {
  // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler would
  // throw.
  const std::string text = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return StringEncryptor::Encrypt(engine::Utf8ToUtf16Lenient(text));
}

void ScrambledJson::WriteObject(std::string_view key, const nlohmann::ordered_json& object) {
  engine::Prefs::SetString(key, Scramble(object));
}

std::optional<std::int32_t> ScrambledJson::IntMember(const nlohmann::ordered_json& object, std::string_view member,
                                                     std::string_view key) {
  const auto it = object.find(member);
  if (it == object.end()) return 0;
  if (it->is_number_integer()) {
    // Unsigned values are checked as unsigned first: 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range check. A value of 3000000000 exceeds 2147483647, so it falls
    // through to the log, as does a fraction like 1.5.
    if (it->is_number_unsigned()) {
      const auto v = it->get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(v);
    } else {
      const auto v = it->get<std::int64_t>();
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(v);
    }
  }
  engine::Log::ErrorF(
      "Stored value \"{0}\" has a member \"{1}\" that is not a 32-bit integer; that member reads as zero.", key,
      member);
  return std::nullopt;
}

}  // namespace Veltor::NewUI

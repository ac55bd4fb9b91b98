#pragma once
// JSON objects kept in the preference store as scrambled texts. A stored value that cannot be read
// back is reported with its key (never its content) and treated by the callers as zero; a member that
// cannot be read is reported with its key and name.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::NewUI {

class ScrambledJson {
 public:
  // The object stored under `key`, which must exist; nullopt (logged) when the value is not a text,
  // does not unscramble to well-formed text, or is not one JSON object.
  static std::optional<nlohmann::ordered_json> ReadObject(std::string_view key);
  // The object a stored scrambled text holds; nullopt (logged with `key`) as ReadObject.
  static std::optional<nlohmann::ordered_json> ParseObject(const std::u16string& stored, std::string_view key);
  // The stored form of an object: its compact JSON text, scrambled.
  static std::u16string Scramble(const nlohmann::ordered_json& object);
  // Stores the object's compact JSON text, scrambled.
  static void WriteObject(std::string_view key, const nlohmann::ordered_json& object);
  // `member` of an object read from `key` as a signed 32-bit integer; 0 when absent; nullopt
  // (logged) when it is anything but an integer in range.
  static std::optional<std::int32_t> IntMember(const nlohmann::ordered_json& object, std::string_view member,
                                               std::string_view key);
};

}  // namespace Veltor::NewUI

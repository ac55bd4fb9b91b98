#include "app/tools/linegame-save/StoreDocument.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/crypto/Utf.h"
#include "engine/data/JsonText.h"

namespace linegame::save {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "linegame-prefs";
constexpr int kVersion = 1;

Json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);
}

Json EntryToJson(const StoreEntry& e) {
  Json j;
  if (engine::IsValidUtf8(e.key)) {
    j["key"] = e.key;
  } else {
    Json bytes = Json::array();
    for (char c : e.key) bytes.push_back(static_cast<unsigned char>(c));
    j["keyBytes"] = bytes;
  }
  switch (e.kind) {
    case engine::PrefKind::Int:
      j["kind"] = "int";
      j["value"] = e.intValue;
      break;
    case engine::PrefKind::Float:
      j["kind"] = "float";
      j["value"] = FloatToJson(e.floatValue);
      break;
    case engine::PrefKind::String: {
      j["kind"] = "text";
      Json units = Json::array();
      for (char16_t c : e.text) units.push_back(static_cast<unsigned>(c));
      j["units"] = units;
      break;
    }
  }
  return j;
}

// Reading stops at the first problem, reported as "place: problem".
struct Refusal {
  std::string text;
};

std::optional<Refusal> Refuse(const std::string& place, std::string_view problem) {
  return Refusal{fmt::format("{0}: {1}", place, problem)};
}

std::optional<std::int64_t> Integer(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

std::optional<Refusal> ReadEntry(const Json& j, const std::string& place, StoreEntry& e) {
  if (!j.is_object()) return Refuse(place, "expected an object");
  for (const auto& [name, value] : j.items()) {
    if (name != "key" && name != "keyBytes" && name != "kind" && name != "value" && name != "units")
      return Refuse(place + "." + name, "unknown member");
  }
  if (j.contains("key") == j.contains("keyBytes"))
    return Refuse(place, "needs exactly one of \"key\" and \"keyBytes\"");
  if (j.contains("key")) {
    if (!j["key"].is_string()) return Refuse(place + ".key", "expected a text");
    e.key = j["key"].get<std::string>();
  } else {
    const Json& bytes = j["keyBytes"];
    if (!bytes.is_array()) return Refuse(place + ".keyBytes", "expected an array of bytes");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = Integer(bytes[i]);
      if (!b || *b < 0 || *b > 255) return Refuse(fmt::format("{0}.keyBytes[{1}]", place, i), "expected a byte 0..255");
      e.key += static_cast<char>(*b);
    }
  }
  if (!j.contains("kind") || !j["kind"].is_string())
    return Refuse(place + ".kind", "expected \"int\", \"float\" or \"text\"");
  const std::string kind = j["kind"].get<std::string>();
  if (kind == "int" || kind == "float") {
    if (j.contains("units")) return Refuse(place + ".units", "only texts have units");
    if (!j.contains("value")) return Refuse(place + ".value", "missing");
    const Json& v = j["value"];
    if (kind == "int") {
      e.kind = engine::PrefKind::Int;
      const auto i = Integer(v);
      if (!i || *i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
        return Refuse(place + ".value", "expected a 32-bit integer");
      e.intValue = static_cast<std::int32_t>(*i);
    } else {
      e.kind = engine::PrefKind::Float;
      if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "NaN") {
          e.floatValue = std::numeric_limits<float>::quiet_NaN();
        } else if (s == "Infinity" || s == "-Infinity") {
          e.floatValue =
              s == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        } else {
          return Refuse(place + ".value", "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
        }
      } else if (v.is_number()) {
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return Refuse(place + ".value", "number out of the 32-bit float range");
        e.floatValue = f;
      } else {
        return Refuse(place + ".value", "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
      }
    }
  } else if (kind == "text") {
    e.kind = engine::PrefKind::String;
    if (j.contains("value")) return Refuse(place + ".value", "texts are given as \"units\"");
    if (!j.contains("units") || !j["units"].is_array())
      return Refuse(place + ".units", "expected an array of code units");
    const Json& units = j["units"];
    for (std::size_t i = 0; i < units.size(); ++i) {
      const auto u = Integer(units[i]);
      if (!u || *u < 0 || *u > 0xFFFF)
        return Refuse(fmt::format("{0}.units[{1}]", place, i), "expected a code unit 0..65535");
      e.text += static_cast<char16_t>(*u);
    }
  } else {
    return Refuse(place + ".kind", "expected \"int\", \"float\" or \"text\"");
  }
  return std::nullopt;
}

}  // namespace

StoreDocument StoreDocument::FromStore(const engine::PrefStore& store) {
  StoreDocument doc;
  for (const engine::PrefEntry& k : store.Keys()) {
    StoreEntry e;
    e.key = k.key;
    e.kind = k.kind;
    if (k.kind == engine::PrefKind::Int) e.intValue = store.GetInt(k.key);
    if (k.kind == engine::PrefKind::Float) e.floatValue = store.GetFloat(k.key);
    if (k.kind == engine::PrefKind::String) e.text = store.GetString(k.key);
    doc.entries.push_back(std::move(e));
  }
  return doc;
}

std::variant<StoreDocument, std::string> StoreDocument::Parse(std::string_view json) {
  Json root;
  std::string error;
  if (!engine::JsonText::Parse(json, root, error)) return error;
  if (!root.is_object()) return std::string("document: expected an object");
  for (const auto& [name, value] : root.items()) {
    if (name != "format" && name != "version" && name != "entries") return fmt::format("{0}: unknown member", name);
  }
  if (!root.contains("format") || root["format"] != kFormat) return fmt::format("format: expected \"{0}\"", kFormat);
  if (!root.contains("version") || root["version"] != kVersion) return fmt::format("version: expected {0}", kVersion);
  if (!root.contains("entries") || !root["entries"].is_array()) return std::string("entries: expected an array");

  StoreDocument doc;
  std::set<std::string> seen;
  const Json& entries = root["entries"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string place = fmt::format("entries[{0}]", i);
    StoreEntry e;
    if (auto refusal = ReadEntry(entries[i], place, e)) return refusal->text;
    if (!seen.insert(e.key).second) return fmt::format("{0}.key: this key appears twice", place);
    doc.entries.push_back(std::move(e));
  }
  return doc;
}

std::string StoreDocument::ToJson() const {
  std::string out = fmt::format("{{\n  \"format\": \"{0}\",\n  \"version\": {1},\n  \"entries\": [", kFormat, kVersion);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += EntryToJson(entries[i]).dump();
  }
  out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

void StoreDocument::ReplaceContentsOf(engine::PrefStore& store) const {
  store.DeleteAll();
  for (const StoreEntry& e : entries) {
    switch (e.kind) {
      case engine::PrefKind::Int:
        store.SetInt(e.key, e.intValue);
        break;
      case engine::PrefKind::Float:
        store.SetFloat(e.key, e.floatValue);
        break;
      case engine::PrefKind::String:
        store.SetString(e.key, e.text);
        break;
    }
  }
}

}  // namespace linegame::save

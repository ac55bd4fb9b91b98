#include "storage/LevelDataStorage.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace Veltor::NewUI {
namespace {

using Json = nlohmann::json;
using Level = LevelDataStorage::Level;

LevelDataStorage::PlayerApplier& Applier() {
  static LevelDataStorage::PlayerApplier applier;
  return applier;
}

// A problem found while reading the document: where, and what.
struct Fault {
  std::string place;
  std::string problem;
};

std::optional<Fault> ReadFloat(const Json& value, float& out, const std::string& place) {
  if (!value.is_number()) return Fault{place, "expected a number"};
  const auto f = static_cast<float>(value.get<double>());
  if (!std::isfinite(f)) return Fault{place, "number out of range"};
  out = f;
  return std::nullopt;
}

std::optional<Fault> ReadFloats(const Json& value, float* out, std::size_t count, const std::string& place) {
  if (!value.is_array() || value.size() != count)
    return Fault{place, fmt::format("expected an array of {0} numbers", count)};
  for (std::size_t i = 0; i < count; ++i)
    if (auto fault = ReadFloat(value[i], out[i], fmt::format("{0}[{1}]", place, i))) return fault;
  return std::nullopt;
}

std::optional<Fault> ReadSprite(const Json& value, std::string& out, const std::string& place) {
  if (value.is_null()) {
    out.clear();
    return std::nullopt;
  }
  if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string())
    return Fault{place, "expected null or {\"asset\": \"path\"}"};
  out = value["asset"].get<std::string>();
  return std::nullopt;
}

std::optional<Fault> ReadLevel(const Json& entry, Level& level, const std::string& place) {
  if (!entry.is_object()) return Fault{place, "expected an object"};
  for (const auto& [name, value] : entry.items()) {
    const std::string at = place + "." + name;
    std::optional<Fault> fault;
    if (name == "nameKey" || name == "sceneName") {
      if (!value.is_string()) return Fault{at, "expected a text"};
      (name == "nameKey" ? level.nameKey : level.sceneName) = value.get<std::string>();
    } else if (name == "banner") {
      fault = ReadSprite(value, level.banner, at);
    } else if (name == "foreground") {
      fault = ReadSprite(value, level.foreground, at);
    } else if (name == "background") {
      fault = ReadSprite(value, level.background, at);
    } else if (name == "bannerSize") {
      float v[2]{};
      fault = ReadFloats(value, v, 2, at);
      level.bannerSize = {v[0], v[1]};
    } else if (name == "gravity") {
      float v[3]{};
      fault = ReadFloats(value, v, 3, at);
      level.gravity = {v[0], v[1], v[2]};
    } else if (name == "themeColor") {
      float v[4]{};
      fault = ReadFloats(value, v, 4, at);
      level.themeColor = {v[0], v[1], v[2], v[3]};
    } else if (name == "speed" || name == "musicStartTime") {
      fault = ReadFloat(value, name == "speed" ? level.speed : level.musicStartTime, at);
    } else {
      return Fault{at, "unknown field"};
    }
    if (fault) return fault;
  }
  return std::nullopt;
}

std::optional<Fault> ReadCatalogue(std::string_view text, LevelDataStorage& out) {
  Json doc;
  std::string error;
  if (!engine::JsonText::Parse(text, doc, error)) {
    // "invalid JSON at line L, column C: reason": the place, then the problem.
    const auto colon = error.find(": ");
    if (colon == std::string::npos) return Fault{error, "refused"};
    return Fault{error.substr(0, colon), error.substr(colon + 2)};
  }
  if (!doc.is_object()) return Fault{"document", "expected an object"};
  for (const auto& [name, value] : doc.items())
    if (name != "levels") return Fault{name, "unknown field"};
  if (!doc.contains("levels") || !doc["levels"].is_array()) return Fault{"levels", "expected an array of levels"};
  const Json& list = doc["levels"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Level level = Level::Null();
    if (auto fault = ReadLevel(list[i], level, fmt::format("levels[{0}]", i))) return fault;
    out.levels.push_back(std::move(level));
  }
  return std::nullopt;
}

}  // namespace

engine::Color Level::DarkThemeColor() const {
  return {themeColor.r * 0.81f, themeColor.g * 0.81f, themeColor.b * 0.81f, themeColor.a};
}

void Level::SetPlayer() const {
  const auto& applier = Applier();
  if (!applier) {
    engine::Log::ErrorF("Level \"{0}\" cannot be applied: no line player is installed.", nameKey);
    return;
  }
  applier(*this);
}

GameDataStorage::LevelData Level::GetData() const {
  return GameDataStorage::GetData(nameKey);
}

void Level::SetData(const GameDataStorage::LevelData& newData) const {
  GameDataStorage::StoreData(nameKey, newData);
}

Level Level::Null() {
  return Level{};
}

void LevelDataStorage::LoadLevelDictionary() const {
  LevelDictionary.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) LevelDictionary.emplace(static_cast<std::int32_t>(i), levels[i]);
  engine::Log::InfoF("Successfully loaded {0} levels.", levels.size());
}

Level LevelDataStorage::GetLevel(std::string_view key) const {
  if (!LevelDictionary.empty()) {
    for (const auto& [position, level] : LevelDictionary)
      if (level.nameKey == key) return level;
  } else {
    for (const Level& level : levels)
      if (level.nameKey == key) return level;
  }
  engine::Log::Error("Target level isn't exist.");
  return Level::Null();
}

std::optional<LevelDataStorage> LevelDataStorage::FromJson(std::string_view text, std::string_view documentName) {
  LevelDataStorage storage;
  if (auto fault = ReadCatalogue(text, storage)) {
    engine::Log::ErrorF("Level catalogue \"{0}\" is refused: {1}: {2}.", documentName, fault->place, fault->problem);
    return std::nullopt;
  }
  return storage;
}

void LevelDataStorage::SetPlayerApplier(PlayerApplier applier) {
  Applier() = std::move(applier);
}

}  // namespace Veltor::NewUI

/*
 * Reads the level catalogue from JSON and finds levels by name key. FromJson fills a catalogue,
 * LoadLevelDictionary copies its levels into the static index, and GetLevel searches that index
 * once it has entries. A level reaches its saved record through GameDataStorage under its nameKey,
 * and the running game through the installed applier.
 */
#include "storage/LevelDataStorage.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/DataDocument.h"

namespace Veltor::NewUI {
namespace {

using Level = LevelDataStorage::Level;

// A local static is created on first use, so an applier can be installed even during static
// initialization. It is empty until then.
LevelDataStorage::PlayerApplier& Applier() {
  static LevelDataStorage::PlayerApplier applier;
  return applier;
}

}  // namespace

void Level::Reflect(engine::TypeBuilder<Level>& t) {
  // These strings are the member names in the authored catalogue; renaming one means changing the
  // documents too.
  t.Field("nameKey", &Level::nameKey)
      .Field("banner", &Level::banner, engine::AssetPath())
      .Field("bannerSize", &Level::bannerSize)
      .Field("speed", &Level::speed)
      .Field("gravity", &Level::gravity)
      .Field("foreground", &Level::foreground, engine::AssetPath())
      .Field("background", &Level::background, engine::AssetPath())
      .Field("themeColor", &Level::themeColor)
      .Field("musicStartTime", &Level::musicStartTime)
      .Field("sceneName", &Level::sceneName);
}

void LevelDataStorage::Reflect(engine::TypeBuilder<LevelDataStorage>& t) {
  t.Field("levels", &LevelDataStorage::levels, engine::Required());
}

engine::Color Level::DarkThemeColor() const {
  // Alpha stays as it is: red 1.0 becomes 0.81 at the same opacity.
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
  // Cleared first because emplace keeps an entry that already exists. The index holds copies, so
  // later changes to `levels` show only after another call.
  LevelDictionary.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) LevelDictionary.emplace(static_cast<std::int32_t>(i), levels[i]);
  engine::Log::InfoF("Successfully loaded {0} levels.", levels.size());
}

Level LevelDataStorage::GetLevel(std::string_view key) const {
  if (!LevelDictionary.empty()) {
    // The map is ordered by position, so of two levels with the same key the earlier in the menu
    // wins. The index belongs to the catalogue that loaded it last, which need not be this one.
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
  std::string error;
  if (!engine::DataDocument::Read(text, documentName, storage, error)) {
    engine::Log::ErrorF("Level catalogue is refused, no level is available: {0}", error);
    // Whatever was read before the error is dropped with the local object.
    return std::nullopt;
  }
  return storage;
}

void LevelDataStorage::SetPlayerApplier(PlayerApplier applier) {
  Applier() = std::move(applier);
}

}  // namespace Veltor::NewUI

#pragma once
// The level catalogue: every level in menu order, read from the authored asset "LevelData" (format in
// storage/LEVELDATA.md), and the process-wide index of levels by position.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "storage/GameDataStorage.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Veltor::NewUI {

class LevelDataStorage {
 public:
  // One catalogue entry. Pictures are resource paths of sprites; an empty path means none.
  struct Level {
    std::string nameKey;
    std::string banner;
    engine::Vector2 bannerSize;
    float speed = 0.0f;
    engine::Vector3 gravity;
    std::string foreground;
    std::string background;
    engine::Color themeColor;
    float musicStartTime = 0.0f;
    std::string sceneName;

    // themeColor with red, green and blue times 0.81.
    engine::Color DarkThemeColor() const;
    // Hands the level's speed and gravity to the running game through the installed applier.
    void SetPlayer() const;
    GameDataStorage::LevelData GetData() const;
    void SetData(const GameDataStorage::LevelData& newData) const;
    // Every text and picture none, every number 0.
    static Level Null();
    // The catalogue entry's format (LEVELDATA.md).
    static void Reflect(engine::TypeBuilder<Level>& t);
  };

  std::vector<Level> levels;

  // Position (0-based) to level; filled by LoadLevelDictionary, empty until then.
  inline static std::map<std::int32_t, Level> LevelDictionary;

  void LoadLevelDictionary() const;
  // The first level whose nameKey equals `key`: from LevelDictionary when it has entries, else from
  // `levels`. No match logs an error and gives Level::Null().
  Level GetLevel(std::string_view key) const;

  static void Reflect(engine::TypeBuilder<LevelDataStorage>& t);
  // Reads a catalogue document. A malformed one is refused whole (nullopt), with an error naming
  // `documentName`, the entry and the field.
  static std::optional<LevelDataStorage> FromJson(std::string_view text, std::string_view documentName);

  // The line player's speed and the physics gravity live above storage: gameplay installs how a level
  // is applied to them. An empty function uninstalls.
  using PlayerApplier = std::function<void(const Level& level)>;
  static void SetPlayerApplier(PlayerApplier applier);
};

}  // namespace Veltor::NewUI

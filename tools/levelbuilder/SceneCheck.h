#pragma once
// Checks scene and template documents the way the game reads them, with every game type
// registered: unknown types, bad fields and references and missing assets (the document
// reader's own refusals), and in level scenes tap fields the line cannot reach in turn and crowns
// beyond the three slots the line has.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelbuilder {

class SceneCheck {
 public:
  // Starts the engine modules headless and registers every game type; once per process.
  static void RegisterGameTypes();

  // Problems found in one document (none when it is sound). `label` is its resource-relative
  // name, e.g. "Scenes/Level1.scene.json". `levelSpeed`, when known, is the catalogue speed of the
  // scene's level: the line must reach each tap field at its tapTime.
  static std::vector<std::string> CheckDocument(const std::string& text, const std::string& label, bool isTemplate,
                                                std::optional<double> levelSpeed = std::nullopt);
  // Every *.scene.json and *.prefab.json below `assetsRoot`, in name order, with the level speeds
  // of assetsRoot/LevelData.json.
  static std::vector<std::string> CheckTree(const std::filesystem::path& assetsRoot, int* documents = nullptr);

  // The crown count alone: a level has at most three, one per slot of the line.
  static std::vector<std::string> CheckCrowns(const std::string& text, const std::string& label);

  // The path check alone, on a document already known to be readable.
  static std::vector<std::string> CheckTurns(const std::string& text, const std::string& label,
                                             std::optional<double> levelSpeed);
};

}  // namespace levelbuilder

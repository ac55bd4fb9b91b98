#pragma once
// Project-wide data read once from assets/ProjectSettings.json: tags, layers, time settings, and
// sections other modules read (physics, quality levels).
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class ProjectSettings {
 public:
  // Reads the file under the assets root (missing file: built-in defaults, logged).
  static void Load();
  static void LoadFromText(const std::string& json, const std::string& fileName);
  // A top-level section, or an empty object.
  static const nlohmann::json& Section(const std::string& name);
};

}  // namespace engine

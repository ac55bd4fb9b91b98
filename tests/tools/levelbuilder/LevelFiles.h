/*
 * Builds the path of a level's theme, beat map or scene from the source root fixed at compile
 * time, and reads such a file as text. The level number goes in unpadded and unchecked, so
 * ThemePath(2) ends in Level2.theme.json whether or not that file exists.
 */
#pragma once
// The committed levels: their themes, beat maps and scenes, by level number.
#include <string>

#include "../../support/FileBytes.h"
#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"

namespace levelbuilder_test {

inline const std::string kRoot = LINEGAME_SOURCE_ROOT;

inline std::string ThemePath(int n) {
  return kRoot + "/tools/levelbuilder/themes/Level" + std::to_string(n) + ".theme.json";
}
inline std::string BeatsPath(int n) {
  return kRoot + "/assets/Music/Level" + std::to_string(n) + ".beats.json";
}
inline std::string ScenePath(int n) {
  return kRoot + "/assets/Scenes/Level" + std::to_string(n) + ".scene.json";
}

inline std::string ReadText(const std::string& path) {
  return test_support::FileBytes(path);
}

}  // namespace levelbuilder_test

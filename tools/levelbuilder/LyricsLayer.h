#pragma once
// The lyrics of the shipped levels: words written for each level's music, timed to its beat map
// (one phrase of four bars: the top line sung over the first two, the bottom line over the next
// two, a character on each eighth note), written as a word-timed lyrics document, and the scene
// objects that show it: a canvas with the lyrics manager and the container of its segments.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelbuilder/BeatMapFile.h"

namespace levelbuilder {

class LyricsLayer {
 public:
  using Json = nlohmann::ordered_json;

  struct SceneObject {
    int id = 0;
    std::string name;
    int parent = 0;  // 0: a root
    Json transform;
    Json components;
  };

  // The document's resource path ("Lyrics/Level1").
  static std::string DocumentPath(const std::string& levelKey);
  // None when the level has no words.
  static std::optional<std::string> Document(const std::string& levelKey, const BeatMapFile& beats);
  // Nothing when the level has no words.
  static std::vector<SceneObject> SceneObjects(const std::string& levelKey, const std::function<int()>& newId);
};

}  // namespace levelbuilder

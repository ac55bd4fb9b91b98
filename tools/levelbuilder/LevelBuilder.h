#pragma once
// Builds a level scene document from a beat map and a theme: the track with its floors, corner
// walls and tap fields, the line and camera rig, diamonds, percentage signs, section changes of
// fog, light, camera and colours, decoration beside the track, the end gate, and the level's
// materials.
#include <map>
#include <optional>
#include <string>

#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"
#include "tools/levelbuilder/TrackLayout.h"

namespace levelbuilder {

class LevelBuilder {
 public:
  struct Output {
    std::string sceneText;
    // Resource path ("Materials/Level1Track") to the text of its .mat.json file.
    std::map<std::string, std::string> materials;
  };

  // None, with `error`, when the beat map cannot be laid (see TrackLayout::Lay).
  static std::optional<Output> Build(const BeatMapFile& beats, const Theme& theme, const std::string& beatsLabel,
                                     std::string& error);

  // The seconds from the win trigger to the win, and how many units of floor run on past the gate.
  static constexpr double WinWaitTime = 2;
};

}  // namespace levelbuilder

#pragma once
// Builds a level scene document from a beat map and a theme: the track with its floors, corner
// walls and tap fields, the line and camera rig, crowns, diamonds (one fake, on a dead-end spur),
// percentage signs, section changes of fog, light, camera and colours that also show, hide and
// raise scenery, decoration beside the track, the end gate, and the level's materials.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"
#include "tools/levelbuilder/TrackLayout.h"

namespace levelbuilder {

class LevelBuilder {
 public:
  // Music times at which the line passes the crowns and the ten real diamonds.
  struct Placements {
    std::vector<double> crownTimes;
    std::vector<double> diamondTimes;
  };
  struct Output {
    std::string sceneText;
    // Resource path ("Materials/Level1Track") to the text of its .mat.json file.
    std::map<std::string, std::string> materials;
    // Other files the scene loads, by resource path with extension ("Timelines/Level1.timeline.json").
    std::map<std::string, std::string> assetFiles;
    Placements placements;
  };

  // None, with `error`, when the beat map cannot be laid (see TrackLayout::Lay).
  static std::optional<Output> Build(const BeatMapFile& beats, const Theme& theme, const std::string& beatsLabel,
                                     std::string& error);

  // Where a laid track gets its crowns and diamonds, for pictures of the level.
  static Placements Place(const BeatMapFile& beats, const Theme& theme, const TrackLayout& layout);

  // The seconds from the win trigger to the win, and how many units of floor run on past the gate.
  static constexpr double WinWaitTime = 2;
};

}  // namespace levelbuilder

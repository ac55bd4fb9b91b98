#pragma once
// Paints a level's menu pictures from its theme and beat map: the cover, the track seen from above
// around its middle crown with the line on its way there, and the background, a soft blurred wide
// view in the same colours. Nothing but the theme and the beat map goes in, so the same level
// always gives the same pictures.
#include <filesystem>
#include <string>

#include "tools/coverpics/Canvas.h"
#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/Theme.h"
#include "tools/levelbuilder/TrackLayout.h"

namespace coverpics {

// World ground plane to picture pixels: x to the right, z up, heights lift a point up the picture
// (a slightly tilted look from above, so floors show their sides).
struct View {
  double centreX = 0;
  double centreZ = 0;
  double scale = 1;  // pixels per unit
  int width = 0;
  int height = 0;
  Px ToPx(levelbuilder::Point2 p, double lift = 0) const;
};

class CoverPainter {
 public:
  static constexpr int CoverSize = 512;
  static constexpr int BackgroundWidth = 1024;
  static constexpr int BackgroundHeight = 576;

  struct Pictures {
    Canvas cover{CoverSize, CoverSize};
    Canvas background{BackgroundWidth, BackgroundHeight};
  };

  static Pictures Paint(const levelbuilder::Theme& theme, const levelbuilder::BeatMapFile& beats,
                        const levelbuilder::TrackLayout& layout);

  // The cover's view, and the music time its picture shows the line at.
  static View CoverView(const levelbuilder::TrackLayout& layout,
                        const levelbuilder::LevelBuilder::Placements& placements);
  static double CoverTime(const levelbuilder::LevelBuilder::Placements& placements);

  // File names in the covers folder, and the sprite paths the catalogue refers to them by.
  static std::string CoverName(const std::string& levelKey) { return levelKey + "Cover"; }
  static std::string BackgroundName(const std::string& levelKey) { return levelKey + "Background"; }
  static constexpr const char* Folder = "Textures/Covers";

  // Writes <levelKey>Cover.png and <levelKey>Background.png into `dir`; false, with the error
  // logged, when a file cannot be written.
  static bool Write(const Pictures& pictures, const std::string& levelKey, const std::filesystem::path& dir);
};

}  // namespace coverpics

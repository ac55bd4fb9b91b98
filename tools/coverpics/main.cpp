// coverpics THEME.json --beats BEATMAP.json --out assets/Textures/Covers
// Paints a level's cover and menu background from its theme and its music's beat map, laying the
// track as the level builder does, and writes <levelKey>Cover.png and <levelKey>Background.png.
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "tools/coverpics/CoverPainter.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints a level's menu pictures from its theme and beat map"};
  std::string themePath, beatsPath, outDir;
  app.add_option("theme", themePath, "Theme file (JSON)")->required();
  app.add_option("--beats", beatsPath, "Beat map written by musicgen")->required();
  app.add_option("--out", outDir, "Folder for the pictures")->required();
  CLI11_PARSE(app, argc, argv);

  const engine::Logger log("coverpics");
  std::string error;
  const auto theme = levelbuilder::Theme::Read(themePath, error);
  const auto beats = theme ? levelbuilder::BeatMapFile::Read(beatsPath, error) : std::nullopt;
  const auto layout = beats ? levelbuilder::TrackLayout::Lay(*beats, *theme, beatsPath, error) : std::nullopt;
  if (!layout) {
    log.Error(error);
    return 1;
  }
  const auto pictures = coverpics::CoverPainter::Paint(*theme, *beats, *layout);
  if (!coverpics::CoverPainter::Write(pictures, theme->levelKey, outDir)) return 1;
  log.Info(outDir + ": " + coverpics::CoverPainter::CoverName(theme->levelKey) + ".png and " +
           coverpics::CoverPainter::BackgroundName(theme->levelKey) + ".png painted");
  return 0;
}

// levelbuilder THEME.json --beats BEATMAP.json --out assets/Scenes/NAME.scene.json [--assets assets]
// Lays a level from its music's beat map and its theme (FORMAT.md), writes the level's materials
// under the assets' Materials/ folder and the scene once the game's own reader accepts it.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LyricsLayer.h"
#include "tools/levelbuilder/SceneCheck.h"

namespace {

// A failed open also leaves the stream in a failed state, so the one test after writing covers
// both. Folders are not created here; binary mode keeps line ends as they are in the text.
bool WriteText(const std::filesystem::path& path, const std::string& text, const engine::Logger& log) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) log.Error(path.string() + ": cannot be written");
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds a level scene from a beat map and a theme"};
  std::string themePath, beatsPath, outPath, assetsPath;
  app.add_option("theme", themePath, "Theme file (JSON)")->required();
  app.add_option("--beats", beatsPath, "Beat map written by musicgen")->required();
  app.add_option("--out", outPath, "Scene document to write")->required();
  app.add_option("--assets", assetsPath, "The assets folder (default: the scene's folder's parent)");
  // Returns from main on bad arguments, and also after printing the help.
  CLI11_PARSE(app, argc, argv);

  namespace fs = std::filesystem;
  const engine::Logger log("levelbuilder");
  std::string error;
  auto theme = levelbuilder::Theme::Read(themePath, error);
  if (!theme) {
    log.Error(error);
    return 1;
  }
  auto beats = levelbuilder::BeatMapFile::Read(beatsPath, error);
  if (!beats) {
    log.Error(error);
    return 1;
  }
  auto level = levelbuilder::LevelBuilder::Build(*beats, *theme, fs::path(beatsPath).filename().string(), error);
  if (!level) {
    log.Error(error);
    return 1;
  }
  // For assets/Scenes/cave.scene.json the two steps up give the assets folder. The path is made
  // absolute first, so that a bare file name has parents as well.
  const fs::path assets = assetsPath.empty() ? fs::absolute(outPath).parent_path().parent_path() : fs::path(assetsPath);
  // These paths come without an extension, while those of assetFiles below are used as they are.
  for (const auto& [path, text] : level->materials)
    if (!WriteText(assets / (path + ".mat.json"), text, log)) return 1;
  if (auto lyrics = levelbuilder::LyricsLayer::Document(theme->levelKey, *beats))
    if (!WriteText(assets / (levelbuilder::LyricsLayer::DocumentPath(theme->levelKey) + ".xml"), *lyrics, log))
      return 1;
  for (const auto& [path, text] : level->assetFiles) {
    std::error_code ec;
    // The error code is not looked at: if the folder is missing afterwards, the write below fails
    // and reports it.
    fs::create_directories((assets / path).parent_path(), ec);
    if (!WriteText(assets / path, text, log)) return 1;
  }

  // The scene is only written once the game's reader takes it as it is.
  engine::Resources::SetRoot(assets);
  // The root and the game types must both be set before the check. The root is the folder the
  // files above were just written to.
  levelbuilder::SceneCheck::RegisterGameTypes();
  const std::string label = "Scenes/" + fs::path(outPath).filename().string();
  // Every problem is logged before the run stops. An existing scene file is then left untouched,
  // but the materials, lyrics and other asset files of this run are already on disk.
  const auto problems = levelbuilder::SceneCheck::CheckDocument(level->sceneText, label, false, theme->speed);
  for (const std::string& p : problems) log.Error(p);
  if (!problems.empty()) return 1;
  if (!WriteText(outPath, level->sceneText, log)) return 1;
  log.Info(fmt::format("{}: \"{}\" laid at speed {}", outPath, beats->name, theme->speed));
  return 0;
}

// scenecheck [ASSETS]
// Reads every scene and template document under the assets folder with all game types known and
// lists what the game would refuse or could not play; exit status 1 when anything is found.
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Resources.h"
#include "tools/levelbuilder/SceneCheck.h"

int main(int argc, char** argv) {
  CLI::App app{"Checks the scene and template documents of the assets folder"};
  std::string assets;
  app.add_option("assets", assets, "The assets folder (default: the game's own)");
  CLI11_PARSE(app, argc, argv);
  if (!assets.empty()) engine::Resources::SetRoot(assets);
  const std::filesystem::path root = engine::Resources::Root();
  levelbuilder::SceneCheck::RegisterGameTypes();
  int documents = 0;
  const auto problems = levelbuilder::SceneCheck::CheckTree(root, &documents);
  for (const std::string& p : problems) std::cout << p << "\n";
  std::cout << documents << " documents checked, " << problems.size() << " problem(s)\n";
  return problems.empty() ? 0 : 1;
}

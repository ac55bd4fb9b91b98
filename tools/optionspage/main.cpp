// optionspage ASSETS: writes the options page's template, its scene and its control pictures.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/optionspage/ControlPictures.h"
#include "tools/optionspage/OptionsPageDocument.h"

namespace {

// Creates missing folders, then replaces the file. A stream that did not open also fails on the
// write, so one test covers both cases.
bool Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  if (!out) std::cerr << file.string() << ": cannot be written\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: optionspage ASSETS_DIR\n";
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  bool ok = Write(assets / "Prefabs/OptionsPage.prefab.json", optionspage::OptionsPageDocument::Template());
  // Write stands to the left of `&& ok`, so this file is still written when the one before it
  // failed, while a single failure is enough for exit code 1.
  ok = Write(assets / "Scenes/Options.scene.json", optionspage::OptionsPageDocument::Scene()) && ok;
  for (const auto& picture : optionspage::ControlPictures::All())
    ok = Write(assets / picture.path, picture.bytes) && ok;
  return ok ? 0 : 1;
}

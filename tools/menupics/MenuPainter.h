#pragma once
// The level menu's small pictures: a ring and a disc for the record, a rounded panel that nine-slices
// for buttons and cards, a diamond, and the gold crown of a perfect record. All are white (tinted by
// the images that show them) except the gold crown. Coverage is counted on an integer sample grid,
// so every build writes the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/crownpics/CrownPainter.h"

namespace menupics {

class MenuPainter {
 public:
  static constexpr const char* Folder = "Textures/Menu";

  struct Named {
    std::string name;
    crownpics::Picture picture;
  };
  static std::vector<Named> Paint();
  // Writes <assets>/Textures/Menu/<name>.png for each picture.
  static bool Write(const std::vector<Named>& pictures, const std::filesystem::path& assets, std::string& error);
};

}  // namespace menupics

#pragma once
// The crown's icon: a white outline and a white filled crown on a transparent square, drawn one over
// the other by the level's crown icon (the fill is tinted gold when the crown is taken).
// Every coverage test is integer arithmetic, so the pictures come out the same byte for byte in
// every build.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crownpics {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  std::uint8_t AlphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

class CrownPainter {
 public:
  // Small enough that the icon, a few dozen pixels on the screen, is not much shrunk: sprites
  // are drawn without mipmaps.
  static constexpr int Size = 128;
  static constexpr const char* OutlineName = "CrownOutline";
  static constexpr const char* FilledName = "CrownFilled";
  static constexpr const char* Folder = "Textures";

  struct Pictures {
    Picture outline;  // a band along the crown's edge, centred on it
    Picture filled;   // the crown's inside, reaching a little under the outline
  };
  static Pictures Paint();

  static std::string Png(const Picture& picture);
  // Writes <assets>/Textures/CrownOutline.png and CrownFilled.png.
  static bool Write(const Pictures& pictures, const std::filesystem::path& assets, std::string& error);
};

}  // namespace crownpics

#pragma once
// The shapes the options page's controls are drawn with: a rounded rectangle for nine-slice panels
// and pills, and a disc for knobs and round buttons. White, so images tint them.
#include <string>
#include <vector>

namespace optionspage {

struct Picture {
  std::string path;  // under assets/, e.g. "Textures/Options/Rounded.png"
  std::string bytes;
};

class ControlPictures {
 public:
  // The PNGs and their ".sprite.json" companions.
  static std::vector<Picture> All();
};

}  // namespace optionspage

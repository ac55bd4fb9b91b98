// menupics ASSETS_DIR
// Paints the level menu's pictures under ASSETS_DIR/Textures/Menu. The same program always writes
// the same bytes.
#include <cstdio>

#include "tools/menupics/MenuPainter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: menupics ASSETS_DIR\n");
    return 2;
  }
  std::string error;
  if (!menupics::MenuPainter::Write(menupics::MenuPainter::Paint(), argv[1], error)) {
    std::fprintf(stderr, "menupics: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

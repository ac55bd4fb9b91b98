// crownpics ASSETS_DIR
// Paints the crown's icon (Textures/CrownOutline.png, Textures/CrownFilled.png) and writes its model
// (Meshes/Crown.obj) under the assets folder. The same program always writes the same bytes.
#include <cstdio>

#include "tools/crownpics/CrownMesh.h"
#include "tools/crownpics/CrownPainter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: crownpics ASSETS_DIR\n");
    return 2;
  }
  std::string error;
  if (!crownpics::CrownPainter::Write(crownpics::CrownPainter::Paint(), argv[1], error) ||
      !crownpics::CrownMesh::Write(crownpics::CrownMesh::Obj(), argv[1], error)) {
    std::fprintf(stderr, "crownpics: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

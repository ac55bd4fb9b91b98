// OBJ mesh text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Mesh.h"
#include "fuzz/FuzzSetup.h"

// Parses each input as a mesh and, only when parsing yields one, asks for its vertex count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallGame();
  auto mesh = engine::Mesh::ParseObj(std::string(fuzz::Text(data, size)), "Fuzz");
  if (mesh) (void)mesh->VertexCount();
  return 0;
}

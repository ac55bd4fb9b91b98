// Picture files (PNG, JPEG, ... as the texture loader takes them).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Texture2D.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallGame();
  engine::Texture2D picture(1, 1, "Fuzz");
  if (picture.LoadImage(std::string(fuzz::Text(data, size)))) (void)picture.GetPixel32(0, 0);
  return 0;
}

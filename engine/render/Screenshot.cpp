#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
const Logger kLog("Screenshot");
}  // namespace

bool Screenshot::Capture(const std::filesystem::path& path) {
  RenderBackend* b = Renderer::Backend();
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!b || !b->ReadFrame(w, h, rgba)) {
    kLog.ErrorF("no frame to save to {} (no drawing backend)", path.string());
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
    kLog.ErrorF("cannot write {}", path.string());
    return false;
  }
  return true;
}

}  // namespace engine

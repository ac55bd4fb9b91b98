/*
 * Reads the backend's frame, encodes it as PNG in memory and then writes the file. Encoding first
 * means a failed encode never creates or truncates the target.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
  // Alpha is every fourth byte starting at index 3; forcing it to 255 keeps the saved picture
  // opaque whatever blending left there.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::vector<uint8_t> png;
  // The encoder hands over its output through this callback, so the bytes are appended rather than
  // assigned.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
    kLog.ErrorF("cannot encode {}", path.string());
    return false;
  }
  // Every step is checked: a full disk often fails only the flush or the close.
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) {
    kLog.ErrorF("cannot write {} ({})", path.string(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  // Saved before fclose, which may change errno.
  const int code = errno;
  if (std::fclose(f) != 0 || !written) {
    kLog.ErrorF("cannot write {} ({})", path.string(), std::strerror(written ? errno : code));
    // Removes the partial picture, but only a regular file, so a device path is left alone.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace engine

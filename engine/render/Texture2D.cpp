/*
 * Keeps a texture's pixels in main memory, in one byte vector sized width x height x bytes per
 * pixel, with the bottom row first. PNG files, raw bytes, colour arrays and single pixels end up
 * in that vector. Writes of a whole picture raise the version inherited from the base class, so a
 * renderer can notice them; single-pixel writes do not, and the caller follows a batch of them
 * with Apply. Bulk input that is refused is logged and leaves the old pixels alone.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("Texture2D");
// Larger than any picture the game ships, and small enough that a lying header cannot make the
// decoder take gigabytes: 8192 x 8192 RGBA is 256 MB.
constexpr int kMaxSide = 8192;
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name, TextureFormat format)
    : Texture(std::move(name)), format_(format) {
  Resize(width, height);
}

// Old pixels are not kept: each byte becomes 255, so RGBA starts as opaque white and Alpha8 as
// full coverage. Negative sizes become 0, an empty picture. A 2x3 picture takes 24 bytes as RGBA32
// and 6 as Alpha8.
void Texture2D::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  rgba_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 255);
  Touch();
}

bool Texture2D::LoadRawData(std::span<const uint8_t> bytes) {
  // The expected size follows from the current width, height and format, so Resize comes first
  // when the incoming picture has other dimensions.
  if (bytes.size() != rgba_.size()) {
    kLog.ErrorF("{} bytes given for a {}x{} picture of {} bytes a pixel", bytes.size(), width_, height_,
                BytesPerPixel(format_));
    return false;
  }
  rgba_.assign(bytes.begin(), bytes.end());
  Touch();
  return true;
}

bool Texture2D::LoadImage(const std::string& bytes) {
  return Decode(bytes, Name());
}

bool Texture2D::Decode(const std::string& bytes, const std::string& label) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    kLog.ErrorF("picture {} is {} bytes, too large to decode; refused", label, bytes.size());
    return false;
  }
  // Pictures are PNG files (the only decoder built): anything else is refused by its signature.
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    kLog.ErrorF("picture {} is not a PNG picture; refused", label);
    return false;
  }
  int w = 0, h = 0, n = 0;
  // The size comes from the header, before any pixel is decoded.
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                            &n) &&
      (w > kMaxSide || h > kMaxSide)) {
    kLog.ErrorF("picture {} is {}x{}, beyond {}x{}; refused", label, w, h, kMaxSide, kMaxSide);
    return false;
  }
  // The last argument asks for four channels whatever the file holds, so the copy below can rely
  // on 4 bytes a pixel.
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) {
    kLog.ErrorF("cannot decode picture {}: {}", label, stbi_failure_reason());
    return false;
  }
  // Members change only from here on, after the last refusal, which is how a failed decode leaves
  // the picture intact.
  width_ = w;
  height_ = h;
  const int bpp = BytesPerPixel(format_);
  rgba_.resize(static_cast<size_t>(w) * h * bpp);
  // Files store the top row first; we keep the bottom row first like GL.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    const unsigned char* from = px + row * y;
    // With h = 3, file row 0 lands in stored row 2 and file row 2 in stored row 0.
    uint8_t* to = &rgba_[static_cast<size_t>(w) * bpp * (h - 1 - y)];
    if (bpp == 4)
      std::memcpy(to, from, row);
    else
      for (int x = 0; x < w; ++x) to[x] = from[x * 4 + 3];
  }
  stbi_image_free(px);
  Touch();
  return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.ErrorF("cannot open {}", file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  auto t = std::make_shared<Texture2D>(0, 0, file.stem().string());
  if (!t->Decode(ss.str(), file.string())) return nullptr;
  return t;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // An empty picture has nothing to clamp to: the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (width_ == 0 || height_ == 0) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return {255, 255, 255, rgba_[i]};
  const uint8_t* p = &rgba_[i * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  // Writes outside the picture are dropped, unlike reads, which clamp.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color32 q(c);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    rgba_[i] = q.a;
    return;
  }
  uint8_t* p = &rgba_[i * 4];
  p[0] = q.r;
  p[1] = q.g;
  p[2] = q.b;
  p[3] = q.a;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    kLog.ErrorF("{} pixels given for a {}x{} picture", pixels.size(), width_, height_);
    return;
  }
  if (format_ == TextureFormat::Alpha8) {
    for (size_t i = 0; i < pixels.size(); ++i) rgba_[i] = pixels[i].a;
    Touch();
    return;
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgba_[i * 4] = pixels[i].r;
    rgba_[i * 4 + 1] = pixels[i].g;
    rgba_[i * 4 + 2] = pixels[i].b;
    rgba_[i * 4 + 3] = pixels[i].a;
  }
  Touch();
}

std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
  // Made on first use and shared by all callers, so writing into it changes it for everyone
  // holding it.
  static auto white = std::make_shared<Texture2D>(4, 4, "White");
  return white;
}

}  // namespace engine

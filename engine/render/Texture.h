#pragma once
// Base of pictures the renderer samples: textures loaded from files and render targets.
#include <atomic>
#include <cstdint>

#include "engine/core/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
 public:
  using Asset::Asset;
  int Width() const { return width_; }
  int Height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  // Changes whenever the contents change, so backends know to upload again.
  uint64_t Version() const { return version_; }

 protected:
  void Touch() { ++version_; }
  int width_ = 0;
  int height_ = 0;

 private:
  uint64_t version_ = 1;
};

}  // namespace engine

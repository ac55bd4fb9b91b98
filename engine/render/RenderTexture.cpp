/*
 * Sets the size of a camera's drawing target, calling Touch each time, even when the size stays
 * the same.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::move(name)), depthBits_(depthBits) {
  SetSize(width, height);
  wrapMode = TextureWrapMode::Clamp;
}

void RenderTexture::SetSize(int width, int height) {
  // A request for 0 by -5 gives 1 by 1.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  Touch();
}

}  // namespace engine

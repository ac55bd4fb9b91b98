#pragma once
// A picture a camera draws into; it can be sampled by materials afterwards.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
  int Depth() const { return depthBits_; }
  // Changes the size; the contents are lost.
  void SetSize(int width, int height);

 private:
  int depthBits_;
};

}  // namespace engine

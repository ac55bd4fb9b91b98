#include "engine/ui/Image.h"

namespace engine {

void Image::Populate(std::vector<Quad>& out) const {
  Quad q;
  q.rect = ScreenRect();
  q.color = DrawnColor();
  q.texture = sprite ? sprite->GetTexture().get() : nullptr;
  out.push_back(q);
}

}  // namespace engine

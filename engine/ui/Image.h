#pragma once
// A sprite (or, without one, a plain colour) stretched over the element's rectangle.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;

  void Populate(std::vector<Quad>& out) const override;
  static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace engine

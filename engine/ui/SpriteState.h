#pragma once
// The pictures of a sprite-swap transition; a state without one shows the image's own sprite.
#include <memory>

#include "engine/render/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;

  static void Reflect(TypeBuilder<SpriteState>& t);
};

}  // namespace engine

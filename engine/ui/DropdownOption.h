#pragma once
// One choice of a drop-down: its text and an optional picture.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> image;

  static void Reflect(TypeBuilder<DropdownOption>& t);
};

}  // namespace engine

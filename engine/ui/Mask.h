#pragma once
// Clips the object's children to its graphic's rectangle; the graphic itself is drawn only with
// showMaskGraphic. Pointers outside the rectangle do not reach the children.
#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class Mask final : public UiBehaviour {
 public:
  bool showMaskGraphic = true;
  static void Reflect(TypeBuilder<Mask>& t);
};

}  // namespace engine

#pragma once
// Clips the object's children (and itself) to its rectangle, without needing a graphic. Nested
// masks clip to the intersection of their rectangles.
#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectMask final : public UiBehaviour {
 public:
  static void Reflect(TypeBuilder<RectMask>& t);
};

}  // namespace engine

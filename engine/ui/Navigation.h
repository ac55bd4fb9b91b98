#pragma once
// How a selectable hands the selection on when the arrows or the pad move it: to the nearest
// selectable in that direction (automatic, or only along one axis), to the ones named (explicit), or
// not at all. With wrapAround, moving off one end of a row or column comes back in at the other.
#include "engine/core/Ref.h"

namespace engine {

class Selectable;
template <class T>
class TypeBuilder;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;

  static void Reflect(TypeBuilder<Navigation>& t);
};

}  // namespace engine

#pragma once
// The root of the broken line left where the line hits a wall: scatters its fragments.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Collision;
}

namespace Veltor {

class PlayerCubes : public engine::Behaviour {
 public:
  float size = 0.0f;
  std::vector<engine::Ref<engine::Transform>> Fragments;

  // Collects the fragments and, when the contact has points, throws each one off with a random
  // size, rotation and a unit impulse.
  void TriggerEffect(const engine::Collision* collision);

  static void Reflect(engine::TypeBuilder<PlayerCubes>& t) { t.Field("size", &PlayerCubes::size); }
};

}  // namespace Veltor

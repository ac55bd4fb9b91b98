#pragma once
// Switches spinning objects on or off from authored events: the listed ones, and every one on an
// active object under the listed parents.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/environment/Rotating.h"

namespace Veltor {

class SetRotate : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Rotating>> singles;
  std::vector<engine::Ref<engine::Transform>> parents;

  void Set(bool toggle);

  static void Reflect(engine::TypeBuilder<SetRotate>& t) {
    t.Field("singles", &SetRotate::singles).Field("parents", &SetRotate::parents).Method("Set", &SetRotate::Set);
  }
};

}  // namespace Veltor

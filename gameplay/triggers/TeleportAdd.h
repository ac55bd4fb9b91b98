#pragma once
// Moves an object by an offset when the line passes, and can force the line onto one heading.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Veltor {

class TeleportAdd : public engine::Behaviour {
 public:
  enum class LineForward : std::int32_t { Forward1 = 0, Forward2 = 1 };

  engine::Vector3 targetPosition{0, 0, 0};
  engine::Ref<engine::GameObject> teleportedObject;
  bool forceTurn = false;
  LineForward lineForward = LineForward::Forward1;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<TeleportAdd>& t);
};

}  // namespace Veltor

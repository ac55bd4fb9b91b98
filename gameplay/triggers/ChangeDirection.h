#pragma once
// Gives the line two new headings when it passes; its present heading stays until the next turn.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Veltor {

class ChangeDirection : public engine::Behaviour {
 public:
  engine::Vector3 newDirection1{0, 0, 0};
  engine::Vector3 newDirection2{0, 0, 0};
  bool drawDirection = false;  // authoring display only

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ChangeDirection>& t);
};

}  // namespace Veltor

#pragma once
// Switches an animator off when the line passes, so it holds its pose.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class AnimatorFalse : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> a;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<AnimatorFalse>& t) { t.Field("a", &AnimatorFalse::a); }
};

}  // namespace Veltor

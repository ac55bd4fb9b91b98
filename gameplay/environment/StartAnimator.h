#pragma once
// Holds animators off until the line passes, then lets them run.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class StartAnimator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Animator>> animators;

  // Authoring conversion: one PlayAnimator per animator of this object instead of this component.
  void SetNewAni();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<StartAnimator>& t) {
    t.Field("animators", &StartAnimator::animators).Method("SetNewAni", &StartAnimator::SetNewAni);
  }
};

}  // namespace Veltor

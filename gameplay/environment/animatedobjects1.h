#pragma once
// Lets an animator run once when the line passes, raising its "down" parameter. A revival at a
// crown taken before that rewinds it to "New State".
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class animatedobjects1 : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  std::int32_t checkPointCount = 0;
  bool done = false;

  // Rewinds the animator and makes the trigger ready again.
  void ResetAni();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<animatedobjects1>& t) {
    t.Field("anim", &animatedobjects1::anim).Method("ResetAni", &animatedobjects1::ResetAni);
  }
};

}  // namespace Veltor

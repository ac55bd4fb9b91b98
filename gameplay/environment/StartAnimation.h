#pragma once
// Plays one clip of a clip-list animation when the line passes.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class StartAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> Animation;
  std::string AniName;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<StartAnimation>& t) {
    t.Field("Animation", &StartAnimation::Animation).Field("AniName", &StartAnimation::AniName);
  }
};

}  // namespace Veltor

#pragma once
// Plays a named clip when the line passes through this trigger (each time it enters).
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

class LyricsAniBegin : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> Animation;
  std::string AniName;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<LyricsAniBegin>& t) {
    t.Field("Animation", &LyricsAniBegin::Animation).Field("AniName", &LyricsAniBegin::AniName);
  }
};

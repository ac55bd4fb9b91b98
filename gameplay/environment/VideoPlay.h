#pragma once
// Holds a video player off until the line passes, then switches it on (it plays).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/video/VideoPlayer.h"

namespace Veltor {

class VideoPlay : public engine::Behaviour {
 public:
  engine::Ref<engine::VideoPlayer> player;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<VideoPlay>& t) { t.Field("player", &VideoPlay::player); }
};

}  // namespace Veltor

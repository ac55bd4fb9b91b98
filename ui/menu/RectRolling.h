#pragma once
// A marquee for a title wider than its window: it scrolls to the title's end, pauses, scrolls back
// past its start, pauses, and repeats. Titles that fit never move.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Veltor::NewUI {

class RectRolling : public engine::Behaviour {
 public:
  static constexpr float PauseSeconds = 1.5f;

  engine::Ref<engine::RectTransform> holderRect;
  engine::Ref<engine::RectTransform> rollingRect;
  float speed = 30.0f;
  bool Reverse = false;
  bool Rolling = true;

  float Position() const;
  float DeltaSize() const;
  bool Use() const;

  void ResetRolling();
  void SetRolling() { Rolling = true; }

  void OnEnable() override { ResetRolling(); }
  void Update() override;

  static void Reflect(engine::TypeBuilder<RectRolling>& t) {
    t.Field("holderRect", &RectRolling::holderRect)
        .Field("rollingRect", &RectRolling::rollingRect)
        .Field("speed", &RectRolling::speed)
        .Method("SetRolling", &RectRolling::SetRolling);
  }
};

}  // namespace Veltor::NewUI

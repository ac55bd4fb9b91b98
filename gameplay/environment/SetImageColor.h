#pragma once
// Tweens a UI image's colour when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace Veltor {

class SetImageColor : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Color color{0, 0, 0, 0};
  float duration = 0;
  // Unset: the tween library's default easing.
  engine::Ease ease = engine::Ease::Unset;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetImageColor>& t) {
    t.Field("image", &SetImageColor::image)
        .Field("color", &SetImageColor::color)
        .Field("duration", &SetImageColor::duration)
        .Field("ease", &SetImageColor::ease);
  }
};

}  // namespace Veltor

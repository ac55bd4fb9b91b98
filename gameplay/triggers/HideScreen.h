#pragma once
// Covers the screen with a colour for a while when the line player passes: fade in, hold, fade out.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Veltor {

class HideScreen : public engine::Behaviour {
 public:
  engine::Color color{1, 1, 1, 1};
  float fadeInDuration = 1;
  float duration = 2;
  float fadeOutDuration = 1;

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Image> image;
  engine::Tween fadeOut;

  void FadeOut();
  void Destroy();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<HideScreen>& t);

 private:
  engine::Tween fadeIn_;
};

}  // namespace Veltor

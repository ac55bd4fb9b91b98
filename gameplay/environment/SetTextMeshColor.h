#pragma once
// Tweens a 3D text label's colour when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"

namespace Veltor {

class SetTextMeshColor : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  engine::Color color{0, 0, 0, 0};
  float duration = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetTextMeshColor>& t) {
    t.Field("textMesh", &SetTextMeshColor::textMesh)
        .Field("color", &SetTextMeshColor::color)
        .Field("duration", &SetTextMeshColor::duration);
  }
};

}  // namespace Veltor

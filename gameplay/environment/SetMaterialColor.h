#pragma once
// Tweens a shared material's colour when the line passes. The material starts, and is left at quit,
// in its original colour, since a shared material's change would otherwise outlive the level.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class SetMaterialColor : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> material;
  engine::Color originalColor{1, 1, 1, 1};
  engine::Color newColor{1, 1, 1, 1};
  float duration = 2;
  // Unset: the tween library's default easing.
  engine::Ease ease = engine::Ease::Unset;

  // Takes the material's current colour as the original (an authoring aid).
  void Get();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnApplicationQuit() override;
  static void Reflect(engine::TypeBuilder<SetMaterialColor>& t) {
    t.Field("material", &SetMaterialColor::material)
        .Field("originalColor", &SetMaterialColor::originalColor)
        .Field("newColor", &SetMaterialColor::newColor)
        .Field("duration", &SetMaterialColor::duration)
        .Field("ease", &SetMaterialColor::ease)
        .Method("Get", &SetMaterialColor::Get);
  }
};

}  // namespace Veltor

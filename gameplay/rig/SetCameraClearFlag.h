#pragma once
// Switches a camera between clearing to the sky and to its background colour when the line passes.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Veltor {

class SetCameraClearFlag : public engine::Behaviour {
 public:
  enum class flags : std::int32_t { Skybox = 0, SolidColor = 1 };

  engine::Ref<engine::Camera> targetCamera;
  flags NewFlag = flags::Skybox;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetCameraClearFlag>& t);
};

}  // namespace Veltor

#pragma once
// Jitters its own object around its rest position for a while; the timing values are shared by
// every instance, so one trigger drives them all.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Veltor {

class CameraShake : public engine::Behaviour {
 public:
  bool startShake = false;
  static inline float seconds = 0;
  static inline bool started = false;
  static inline float quake = 0.2f;
  engine::Vector3 deltaPos{0, 0, 0};

  void ShakeFor(float a, float b);

  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<CameraShake>& t);

 private:
  engine::Routine StopAfter(float wait);
};

}  // namespace Veltor

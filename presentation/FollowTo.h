#pragma once
// Follows another object (or the line) with critically damped smoothing, at a fixed offset.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Veltor {

class FollowTo : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mainObject;
  float smoothTime = 0.5f;
  engine::Vector3 Vector{0, 0, 0};    // offset from mainObject
  engine::Vector3 Rotation{0, 0, 0};  // turn about the own axes at start, Euler degrees
  bool FollowLine = false;
  bool EnabledRotate = true;
  engine::Vector3 Velocity{0, 0, 0};

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<FollowTo>& t) {
    t.Field("mainObject", &FollowTo::mainObject)
        .Field("smoothTime", &FollowTo::smoothTime)
        .Field("Vector", &FollowTo::Vector)
        .Field("Rotation", &FollowTo::Rotation)
        .Field("FollowLine", &FollowTo::FollowLine)
        .Field("EnabledRotate", &FollowTo::EnabledRotate);
  }
};

}  // namespace Veltor

#pragma once
// An alternative camera rig: this object eases towards the followed object plus an offset, at a
// fixed angle, with its first child held at a distance behind it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Night {

class CameraFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> FollowObject;
  engine::Ref<engine::Transform> FollowerObject;
  engine::Vector3 AddPosition{0, 0, 0};
  engine::Vector3 Rotate{45, 45, 0};
  float DistanceFromObject = 25;
  float FollowSpeed = 0.025f;
  bool Following = true;

  void Start() override;
  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<CameraFollower>& t);
};

}  // namespace Night

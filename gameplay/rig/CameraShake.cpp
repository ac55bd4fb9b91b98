#include "gameplay/rig/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor {
namespace {
// The shared timing would carry a shake into the next level.
const WorldResetHook kReset("CameraShake", [] {
  CameraShake::seconds = 0;
  CameraShake::started = false;
  CameraShake::quake = 0.2f;
});
}  // namespace

void CameraShake::ShakeFor(float a, float b) {
  seconds = a;
  started = true;
  startShake = true;
  quake = b;
}

void CameraShake::LateUpdate() {
  engine::Transform* t = GetTransform();
  if (startShake && engine::Time::TimeScale() > 0) {
    t->SetLocalPosition(t->LocalPosition() - deltaPos);
    deltaPos = engine::Random::InsideUnitSphere() * (quake / 5);
    t->SetLocalPosition(t->LocalPosition() + deltaPos);
  }
  if (started) {
    StartRoutine(StopAfter(seconds));
    started = false;
  }
}

engine::Routine CameraShake::StopAfter(float wait) {
  co_await engine::Seconds(wait);
  startShake = false;
  // The last offset goes too, so the object ends where it rested.
  engine::Transform* t = GetTransform();
  t->SetLocalPosition(t->LocalPosition() - deltaPos);
  deltaPos = engine::Vector3::Zero();
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& t) {
  t.Field("startShake", &CameraShake::startShake).Field("deltaPos", &CameraShake::deltaPos);
}

}  // namespace Veltor

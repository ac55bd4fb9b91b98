/*
 * Moves the camera in layers: LateUpdate shifts the follower towards the target, while the Animate
 * methods tween the holder, or the camera below it, in local space. Triggers reach the rig through
 * Instance, which keeps the rig it found until a world reset. BindRig fills in missing parts
 * before a tween starts, and each kind of tween has its own handle, so a new one stops the last of
 * its kind.
 */
#include "gameplay/rig/CameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor {

const WorldResetHook CameraController::resetHook_("CameraController", [] { controller = nullptr; });

// Searches the scene only while the shared reference is empty. With no rig to find the result is
// null, so callers have to test it.
CameraController* CameraController::Instance() {
  if (!controller) controller = engine::FindObjectOfType<CameraController>();
  return controller.Get();
}

engine::Vector3 CameraController::Translation() const {
  if (!target || !follower) return engine::Vector3::Zero();
  return vectorRotation * target->Position() - vectorRotation * follower->Position();
}

// Fills only what is unset, so repeated calls are harmless. The origin is turned 45 degrees about
// y, the inverse of the default vectorRotation, and serves only as a frame for Translate; change
// the two together.
void CameraController::BindRig() {
  if (!follower) follower = GetTransform();
  if (!holder && GetTransform()->ChildCount() > 0) holder = GetTransform()->GetChild(0);
  if (!origin) {
    engine::GameObject* o = engine::GameObject::Create("CameraTranslateOrigin", GetGameObject()->GetScene());
    o->GetTransform()->SetPosition(engine::Vector3::Zero());
    o->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    o->GetTransform()->SetLocalScale(engine::Vector3::One());
    origin = o->GetTransform();
  }
}

void CameraController::Start() {
  // Replaces any follower and holder set in the document, which leaves BindRig only the origin to
  // create.
  follower = GetTransform();
  holder = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
  BindRig();
  if (!holder) engine::Logger("CameraController").Warning("the rig has no holder (first child of the follower)");
}

void CameraController::OnDestroy() {
  // The origin is a separate object that BindRig made, so it has to be destroyed along with the
  // rig.
  if (origin) engine::Destroy(origin->GetGameObject());
}

engine::Transform* CameraController::CameraTransform() const {
  if (!holder || holder->ChildCount() == 0) return nullptr;
  return holder->GetChild(0);
}

void CameraController::LateUpdate() {
  if (!follow || !target || !follower) return;
  const engine::Vector3 targetPosition = target->Position();
  const engine::Vector3 followerPosition = follower->Position();
  const engine::Vector3 t = Translation();
  const float dt = engine::Time::SmoothDeltaTime();
  if (officialFollow) {
    // Each axis closes its own share of the offset: 2 units on z with dt 0.02 and a speed of 6
    // give a step of 0.24. Translating relative to origin turns the diagonal step back to world
    // axes.
    const engine::Vector3 step{t.x * dt * followSpeed.x, t.y * dt * followSpeed.y, t.z * dt * followSpeed.z};
    if (smoothFollow && origin)
      follower->Translate(step, origin.Get());
    else
      follower->Translate(step, engine::Space::Self);
    return;
  }
  const engine::Vector3 d = targetPosition - followerPosition;
  if (smoothFollow)
    follower->Translate({d.x * dt * speed.x, d.y * dt * speed.y, d.z * dt * speed.z}, engine::Space::Self);
  else
    follower->Translate(d, engine::Space::Self);
}

void CameraController::AnimatePosition(engine::Vector3 position, float duration, engine::Ease ease) {
  BindRig();
  positionTween.Kill();
  positionTween = engine::TransformTweens::LocalMove(holder.Get(), position, duration).SetEase(ease);
}

void CameraController::AnimateRotation(engine::Vector3 rotation, float duration, engine::RotateMode around,
                                       engine::Ease ease) {
  BindRig();
  rotationTween.Kill();
  rotationTween = engine::TransformTweens::LocalRotate(holder.Get(), rotation, duration, around).SetEase(ease);
}

void CameraController::AnimateDistance(float distance, float duration, engine::Ease ease) {
  BindRig();
  distanceTween.Kill();
  // The sign of distance is dropped, so 20 and -20 both put the camera at local z -20.
  distanceTween =
      engine::TransformTweens::LocalMove(CameraTransform(), {0, 0, -std::fabs(distance)}, duration).SetEase(ease);
}

void CameraController::AnimateShake(float power, float duration) {
  BindRig();
  shakeTween.Kill();
  // Two yoyo loops of half the duration each: from rest, power 1 over 2 seconds raises ShakePower
  // from 0 to 1 in the first second and lowers it in the second.
  shakeTween =
      engine::Tweens::To<float>([this] { return ShakePower; }, [this](const float& v) { ShakePower = v; }, power,
                                duration / 2)
          .SetEase(engine::Ease::Linear)
          .SetLoops(2, engine::LoopType::Yoyo)
          .SetTarget(this)
          .OnUpdate([this] {
            if (holder)
              holder->SetLocalPosition({engine::Random::Value() * ShakePower, engine::Random::Value() * ShakePower,
                                        engine::Random::Value() * ShakePower});
          })
          .OnComplete([this] {
            if (holder) holder->SetLocalPosition(engine::Vector3::Zero());
          });
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
  t.Field("target", &CameraController::target)
      .Field("follower", &CameraController::follower)
      .Field("holder", &CameraController::holder)
      .Field("smoothFollow", &CameraController::smoothFollow)
      .Field("follow", &CameraController::follow)
      .Field("officialFollow", &CameraController::officialFollow)
      .Field("speed", &CameraController::speed)
      .Field("ShakePower", &CameraController::ShakePower)
      .Field("followSpeed", &CameraController::followSpeed)
      .Field("vectorRotation", &CameraController::vectorRotation);
}

}  // namespace Veltor

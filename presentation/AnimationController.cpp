/*
 * Polls the music position each frame and starts one transform tween when WaitingTime is reached.
 * Start records the object's local transform, Play runs the tween and sets Done, and ResumeAt uses
 * the recorded values and the checkpoint stamp to rewind. Clearing Done is what allows Update to
 * play the animation again.
 */
#include "presentation/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/checkpoints/CrownStamp.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"

namespace Veltor {

void AnimationController::Start() {
  if (OffsetTime) {
    // Moves the start forward so that the tween ends at the given time: WaitingTime 10 with
    // Duration 2 starts at 8. A result of 0 or less leaves WaitingTime unchanged.
    if (WaitingTime - Duration > 0) {
      WaitingTime -= Duration;
    } else {
      engine::Log::Error("WaitingTime < 0f");
      // The start values are still taken: without them a revival would collapse the object.
    }
  }
  engine::Transform* t = GetTransform();
  Position = t->LocalPosition();
  Rotation = t->LocalEulerAngles();
  Scale = t->LocalScale();
  captured_ = true;
}

void AnimationController::Update() {
  if (!PlayByTime || Done) return;
  const MainLine* line = MainLine::Instance();
  if (line && line->StopAnimation) return;
  if (AudioPlayer::Instance()->PlaybackTime() < WaitingTime) return;
  Play();
}

void AnimationController::Play() {
  DoAnimation(Kind(), Target());
  Done = true;
}

void AnimationController::DoAnimation(AnimationType animationType, engine::Vector3 vector) {
  OnAnimationPlay.Invoke();
  engine::Transform* t = GetTransform();
  engine::Tween tween;
  switch (animationType) {
    case AnimationType::Position:
      tween = Local ? engine::TransformTweens::LocalMove(t, vector, Duration)
                    : engine::TransformTweens::Move(t, vector, Duration);
      break;
    case AnimationType::Rotation:
      tween = Local ? engine::TransformTweens::LocalRotate(t, vector, Duration, engine::RotateMode::Fast)
                    : engine::TransformTweens::Rotate(t, vector, Duration, engine::RotateMode::Fast);
      break;
    case AnimationType::Scale:
      tween = engine::TransformTweens::Scale(t, vector, Duration);
      break;
  }
  // The tween may outlive this component, so the callback holds a Ref and does nothing once the
  // component is gone.
  engine::Ref<AnimationController> self(this);
  tween.SetEase(Ease).SetAutoKill(true).OnComplete([self] {
    if (self) self->OnAnimationCompleted.Invoke();
  });
  Tween = tween;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(Visible);
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(Visible);
  // Stamped when the animation plays, for ResumeAt to compare with the crown being revived.
  CheckPointCount = CrownStamp::Count(CheckPointCount);
}

void AnimationController::ResetAnimation(AnimationType type) {
  // Killed before the value is restored, or the running tween would overwrite it on its next step.
  Tween.Kill(false);
  if (resume && captured_) {
    engine::Transform* t = GetTransform();
    switch (type) {
      case AnimationType::Scale:
        t->SetLocalScale(Scale);
        break;
      case AnimationType::Rotation:
        t->SetLocalEulerAngles(Rotation);
        break;
      case AnimationType::Position:
        t->SetLocalPosition(Position);
        break;
    }
  }
  Done = false;
}

void AnimationController::ResumeAt(std::int32_t crown) {
  // With a stamp of 2, reviving at crown 1 or 2 resets the animation, while crown 3 leaves it as
  // played.
  if (Done && CheckPointCount >= crown) ResetAnimation(Kind());
}

}  // namespace Veltor

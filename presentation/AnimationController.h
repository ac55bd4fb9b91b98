#pragma once
// Base of the timed animations: each waits for the music to reach WaitingTime, then tweens one
// part of its object's transform to a target. A revival can put the start value back.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "gameplay/checkpoints/Resumable.h"
#include "gameplay/environment/AnimationPlayEvent.h"
#include "presentation/AnimationType.h"

namespace Veltor {

class AnimationController : public engine::Behaviour, public Resumable, public AnimationPlayEvent {
 public:
  engine::SceneEvent OnAnimationPlay;
  engine::SceneEvent OnAnimationCompleted;
  float WaitingTime = 0;
  float Duration = 0;
  bool PlayByTime = true;
  bool OffsetTime = false;
  bool Local = false;
  engine::Ease Ease = engine::Ease::InOutSine;
  bool Visible = true;
  bool Done = false;
  bool resume = true;
  std::int32_t CheckPointCount = 0;
  engine::Tween Tween;
  // Local position, local Euler angles and local scale when the object first became active.
  engine::Vector3 Position{0, 0, 0};
  engine::Vector3 Rotation{0, 0, 0};
  engine::Vector3 Scale{0, 0, 0};

  // The part of the transform this kind drives, and its target.
  virtual AnimationType Kind() const = 0;
  virtual engine::Vector3 Target() const = 0;

  void DoAnimation(AnimationType animationType, engine::Vector3 vector);
  // Stops the tween where it is; with `resume`, puts the captured value of that part back.
  void ResetAnimation(AnimationType type);
  // Played since the crown of slot `crown` was taken: reset.
  void ResumeAt(std::int32_t crown) override;
  engine::SceneEvent& PlayEvent() override { return OnAnimationPlay; }

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<AnimationController>& t) {
    t.Field("OnAnimationPlay", &AnimationController::OnAnimationPlay)
        .Field("OnAnimationCompleted", &AnimationController::OnAnimationCompleted)
        .Field("WaitingTime", &AnimationController::WaitingTime)
        .Field("Duration", &AnimationController::Duration)
        .Field("PlayByTime", &AnimationController::PlayByTime)
        .Field("OffsetTime", &AnimationController::OffsetTime)
        .Field("Local", &AnimationController::Local)
        .Field("Ease", &AnimationController::Ease)
        .Field("Visible", &AnimationController::Visible)
        .Field("resume", &AnimationController::resume);
  }

 protected:
  // Starts now, whatever the music's time.
  void Play();

 private:
  bool captured_ = false;
};

}  // namespace Veltor

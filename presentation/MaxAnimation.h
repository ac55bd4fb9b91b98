#pragma once
// What MovingPosMax, ScaleMax and RotateRotMax share: once the running line passes through this
// trigger, the animated object goes through a list of steps (a tween to a value, then a pause), one
// after another; a revival at a crown taken before that puts the recorded start value back. Each
// kind says how a step is tweened and which value it records.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/checkpoints/Resumable.h"

namespace Veltor {

class MainLine;

class MaxAnimation : public engine::Behaviour, public Resumable {
 public:
  engine::Ref<engine::Transform> animatedObject;
  std::int32_t checkPointCount = 0;
  bool done = false;
  engine::Ref<MainLine> mainLine;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ResumeAt(std::int32_t crown) override;

 protected:
  // Plays the steps from where the object is now.
  void PlaySteps();
  // Puts the start value back at once (and stops the steps of this component).
  void RestoreStart();

  // The registered type name, for messages.
  virtual const char* KindName() const = 0;
  // Records the start value unless it is authored.
  virtual void RecordStart(engine::Transform& target) = 0;
  virtual void WriteStart(engine::Transform& target) const = 0;
  virtual void AppendSteps(engine::Sequence& sequence, engine::Transform& target) const = 0;
  // Whether a revival puts the start value back.
  virtual bool Revives() const { return true; }

  // Appends each step's tween (made by `tween`, with the step's ease) and the step's pause.
  template <class Step, class MakeTween>
  static void AppendEach(engine::Sequence& sequence, const std::vector<Step>& steps, MakeTween tween) {
    for (const Step& step : steps) {
      sequence.Append(tween(step).SetEase(step.ease));
      sequence.AppendInterval(step.WaitTime);
    }
  }

 private:
  engine::Sequence sequence_;
};

}  // namespace Veltor

#pragma once
// Starts an animator in step with the music when the line passes. Until then the animation shows
// its first frame, frozen. Crowns record its progress and rewind it on revival to the music time
// they were taken at.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class PlayAnimator : public engine::Behaviour {
 public:
  float startTime = 0;   // music time it was triggered at
  float playedTime = 0;  // normalised time recorded by a crown
  engine::Ref<engine::Animator> animator;
  bool manual = false;
  std::string clipName;  // the state to play when `manual`
  bool used = false;

  // Records the normalised time of the current state on layer 0 (a crown being taken).
  void SetPlayedTime();
  // Puts the animation where it was at the music time `audioTime` of a crown (a revival).
  void Reset(float audioTime);
  // Any crown record with an `audioTime`.
  template <class Crown>
  void Reset(const Crown& checkpoint) {
    Reset(static_cast<float>(checkpoint.audioTime));
  }

  // The line's run start: every animator on an object with a triggered PlayAnimator runs again.
  static void ResumeTriggered();
  // The line's death: every PlayAnimator's animator stops.
  static void StopAll();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<PlayAnimator>& t) {
    t.Field("animator", &PlayAnimator::animator)
        .Field("manual", &PlayAnimator::manual)
        .Field("clipName", &PlayAnimator::clipName)
        .Method("SetPlayedTime", &PlayAnimator::SetPlayedTime);
  }

 private:
  // clipName when manual, else the current clip's name.
  std::string StateName(const engine::Animator& a) const;
  void PlayFrom(engine::Animator& a, float normalizedTime, float speed);
};

}  // namespace Veltor

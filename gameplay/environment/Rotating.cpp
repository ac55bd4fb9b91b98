/*
 * Spins its object at a random constant speed until an animation on the same object starts
 * playing.
 */
#include "gameplay/environment/Rotating.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "gameplay/environment/AnimationPlayEvent.h"

namespace Veltor {

void Rotating::Start() {
  // Drawn once: a rotatingSpeed of 30 gives between -30 and 30, the sign setting the direction.
  speed = engine::Random::Range(-rotatingSpeed, rotatingSpeed);
  if (auto* animation = GetComponent<AnimationPlayEvent>())
    animation->PlayEvent().AddListener(this, &Rotating::StopRotating);
}

void Rotating::Update() {
  const float step = speed * engine::Time::DeltaTime();
  GetTransform()->Rotate({step, step, step});
}

void Rotating::StopRotating() {
  SetEnabled(false);
}

}  // namespace Veltor

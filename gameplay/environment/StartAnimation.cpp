/*
 * Plays the named clip on the referenced animation at each line contact; without an animation it
 * logs a warning naming this object instead.
 */
#include "gameplay/environment/StartAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Veltor {

void StartAnimation::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (engine::Animation* a = Animation.Get())
    a->Play(AniName);
  else
    engine::Logger("StartAnimation").Warning("no Animation set on \"" + GetGameObject()->Name() + "\"");
}

}  // namespace Veltor

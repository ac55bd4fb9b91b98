/*
 * Disables the referenced animator when the line enters, or does nothing without one.
 */
#include "gameplay/environment/AnimatorFalse.h"

#include "engine/physics/Collider.h"

namespace Veltor {

void AnimatorFalse::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (a) a->SetEnabled(false);
}

}  // namespace Veltor

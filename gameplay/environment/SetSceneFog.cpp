/*
 * Passes the authored duration and easing to the fog record on line contact.
 */
#include "gameplay/environment/SetSceneFog.h"

#include "engine/physics/Collider.h"

namespace Veltor {

void SetSceneFog::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  setting.SetFog(duration, ease);
}

}  // namespace Veltor

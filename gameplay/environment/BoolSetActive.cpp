/*
 * Applies one on/off state to a list of objects, skipping empty references.
 */
#include "gameplay/environment/BoolSetActive.h"

#include "engine/physics/Collider.h"

namespace Veltor {

void BoolSetActive::SetAll(bool active) {
  for (const auto& o : ActiveObjs)
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

void BoolSetActive::Start() {
  // With SetAcitve false the objects start on and the line's pass turns them off.
  if (Follow) SetAll(!SetAcitve);
}

void BoolSetActive::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  SetAll(SetAcitve);
}

}  // namespace Veltor

/*
 * Start looks for the crown on the direct parent, and a contact by an object tagged "line" is
 * passed on to that crown before this object's own collider is switched off.
 */
#include "gameplay/checkpoints/CheckpointTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Veltor {

void CheckpointTrigger::Start() {
  engine::Transform* parent = GetTransform()->Parent();
  _checkpoint = parent ? parent->GetGameObject()->GetComponent<Checkpoint>() : nullptr;
  if (!_checkpoint) engine::Log::Error("Crown trigger \"" + GetGameObject()->Name() + "\" has no crown above it");
}

void CheckpointTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject()->CompareTag("line")) return;
  if (_checkpoint) _checkpoint->TriggerEnter();
  // This runs even when no crown was found, so the contact is used up either way.
  if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

}  // namespace Veltor

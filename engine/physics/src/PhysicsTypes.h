#pragma once

namespace engine {

// Registers Rigidbody and BoxCollider with the document type registry (idempotent).
void RegisterPhysicsTypes();

}  // namespace engine

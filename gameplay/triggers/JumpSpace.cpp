/*
 * Applies one upward push per tagged contact, given a line with a rigidbody.
 */
#include "gameplay/triggers/JumpSpace.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void JumpSpace::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line || !line->playerRigidbody) return;
  engine::Rigidbody* body = line->playerRigidbody.Get();
  // Multiplying by mass cancels it out, so power is an acceleration: 500 over a 0.02 second step
  // adds 10 to the velocity.
  body->AddForce({0, power * body->Mass(), 0}, engine::ForceMode::Force);
}

void JumpSpace::Reflect(engine::TypeBuilder<JumpSpace>& t) {
  t.Field("power", &JumpSpace::power);
}

}  // namespace Veltor

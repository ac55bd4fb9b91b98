/*
 * Adds power straight to the vertical velocity, so a line falling at 3 with power 8 leaves rising
 * at 5, whatever its mass.
 */
#include "gameplay/triggers/Jump.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void Jump::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line || !line->playerRigidbody) return;
  line->playerRigidbody->AddForce({0, power, 0}, engine::ForceMode::VelocityChange);
}

void Jump::Reflect(engine::TypeBuilder<Jump>& t) {
  t.Field("power", &Jump::power);
}

}  // namespace Veltor

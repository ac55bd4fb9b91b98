/*
 * Hands the authored factor to the line's SetSpeed with no duration; other tags and a missing line
 * are ignored.
 */
#include "gameplay/triggers/ChangeSpeed.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void ChangeSpeed::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (MainLine* line = MainLine::Instance()) line->SetSpeed(speed);
}

void ChangeSpeed::Reflect(engine::TypeBuilder<ChangeSpeed>& t) {
  t.Field("speed", &ChangeSpeed::speed);
}

}  // namespace Veltor

/*
 * Hands the authored factor and duration to the line's SetSpeed, which does the tweening; this
 * trigger keeps no state of its own between contacts.
 */
#include "gameplay/triggers/ChangeSpeedTime.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void ChangeSpeedTime::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (MainLine* line = MainLine::Instance()) line->SetSpeed(speed, duration);
}

void ChangeSpeedTime::Reflect(engine::TypeBuilder<ChangeSpeedTime>& t) {
  t.Field("speed", &ChangeSpeedTime::speed).Field("duration", &ChangeSpeedTime::duration);
}

}  // namespace Veltor

/*
 * Copies the authored flag into the line's allowClick, which GuidelineManager also clears when the
 * line starts, so whichever writes last wins.
 */
#include "gameplay/triggers/SetLineAllowClick.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void SetLineAllowClick::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (MainLine* line = MainLine::Instance()) line->allowClick = allowClick;
}

void SetLineAllowClick::Reflect(engine::TypeBuilder<SetLineAllowClick>& t) {
  t.Field("allowClick", &SetLineAllowClick::allowClick);
}

}  // namespace Veltor

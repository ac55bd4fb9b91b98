/*
 * Passes both authored headings through the angle conversion once at start, then copies them into
 * the line on each tagged contact without touching the line's transform.
 */
#include "gameplay/triggers/ChangeDirection.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/FunctionHelperGameplay.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void ChangeDirection::Start() {
  newDirection1 = NewUI::FunctionHelperGameplay::ConvertYBetween0And360(newDirection1, true);
  newDirection2 = NewUI::FunctionHelperGameplay::ConvertYBetween0And360(newDirection2, true);
}

void ChangeDirection::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line) return;
  // The values are copied as they stand, so a heading altered after Start misses the conversion
  // done there.
  line->direction1 = newDirection1;
  line->direction2 = newDirection2;
}

void ChangeDirection::Reflect(engine::TypeBuilder<ChangeDirection>& t) {
  t.Field("newDirection1", &ChangeDirection::newDirection1)
      .Field("newDirection2", &ChangeDirection::newDirection2)
      .Field("drawDirection", &ChangeDirection::drawDirection);
}

}  // namespace Veltor

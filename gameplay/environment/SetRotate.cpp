/*
 * Applies one on/off value to the listed spinners and to those found under the listed parents,
 * skipping empty references.
 */
#include "gameplay/environment/SetRotate.h"

#include "engine/core/GameObject.h"

namespace Veltor {

void SetRotate::Set(bool toggle) {
  for (const auto& r : singles)
    if (r) r->SetEnabled(toggle);
  for (const auto& parent : parents)
    if (parent)
      for (Rotating* r : parent->GetGameObject()->GetComponentsInChildren<Rotating>(false)) r->SetEnabled(toggle);
}

}  // namespace Veltor

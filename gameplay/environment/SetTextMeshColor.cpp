/*
 * Starts a colour tween on the referenced label at each line contact, or logs a warning that names
 * this object when no label is set.
 */
#include "gameplay/environment/SetTextMeshColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Veltor {

void SetTextMeshColor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::TextMesh* label = textMesh.Get();
  if (!label) {
    engine::Logger("SetTextMeshColor").Warning("no textMesh set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // Captures the raw pointer checked above, so the Ref is resolved just once.
  engine::Tweens::To<engine::Color>([label] { return label->color; },
                                    [label](const engine::Color& c) { label->color = c; }, color, duration)
      .SetTarget(label)
      .SetAutoKill(true);
}

}  // namespace Veltor

/*
 * Starts a colour tween on the referenced image at each line contact, or logs a warning when none
 * is set.
 */
#include "gameplay/environment/SetImageColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Veltor {

void SetImageColor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::Image* img = image.Get();
  if (!img) {
    engine::Logger("SetImageColor").Warning("no image set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // The lambdas read and write the image through the raw pointer taken at contact, not through the
  // Ref.
  engine::Tweens::To<engine::Color>([img] { return img->color; }, [img](const engine::Color& c) { img->color = c; },
                                    color, duration)
      .SetEase(ease)
      .SetTarget(img)
      .SetAutoKill(true);
}

}  // namespace Veltor

/*
 * Starts up to four parallel tweens on one light when the line enters, with a shared duration and
 * easing. Without a light it logs a warning and starts none.
 */
#include "gameplay/environment/LightTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Veltor {

void LightTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::Light* light = Light.Get();
  if (!light) {
    engine::Logger("LightTrigger").Warning("no Light set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  if (enabledRotate) {
    // The angles move as a plain vector, each on its own, never the short way round.
    engine::Transform* t = light->GetTransform();
    // Going from 350 to 10 degrees therefore turns back through 340 degrees, not on through 20.
    // The tween's target is the light, not the transform it moves.
    engine::Tweens::To<engine::Vector3>([t] { return t->EulerAngles(); },
                                        [t](const engine::Vector3& e) { t->SetEulerAngles(e); }, Rotation, Time)
        .SetEase(Ease)
        .SetTarget(light);
  }
  engine::RenderTweens::LightColor(light, Color, Time).SetEase(Ease);
  engine::RenderTweens::LightIntensity(light, Intensity, Time).SetEase(Ease);
  engine::RenderTweens::LightShadowStrength(light, Strength, Time).SetEase(Ease);
}

}  // namespace Veltor

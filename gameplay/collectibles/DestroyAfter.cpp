/*
 * Start schedules the object's destruction, and Update grows it from its starting scale while its
 * sprites fade out.
 */
#include "gameplay/collectibles/DestroyAfter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace Veltor {

void DestroyAfter::Start() {
  startScale_ = GetTransform()->LocalScale();
  // A negative lifetime counts as zero.
  engine::Destroy(GetGameObject(), std::max(lifetime, 0.0f));
}

void DestroyAfter::Update() {
  age_ += engine::Time::DeltaTime();
  // A lifetime of zero or less gives t = 1, which avoids the division and makes the sprites fully
  // transparent.
  const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  // Growth is linear from the start scale: at 1.5 per second, an age of 0.4 s gives 1.6 times.
  GetTransform()->SetLocalScale(startScale_ * (1.0f + growPerSecond * age_));
  GetGameObject()->GetComponentsInChildren(sprites_, true);
  for (engine::SpriteRenderer* r : sprites_) r->color.a = 1.0f - t;
}

void DestroyAfter::Reflect(engine::TypeBuilder<DestroyAfter>& t) {
  t.Field("lifetime", &DestroyAfter::lifetime).Field("growPerSecond", &DestroyAfter::growPerSecond);
}

}  // namespace Veltor

/*
 * Awake finds the two child sprites by name and tints the outline black or white. SetColor then
 * recolours the fill, at once or through a tween held in fill_, so there is one fade at a time per
 * icon.
 */
#include "gameplay/checkpoints/CheckpointSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Veltor {
namespace {

engine::SpriteRenderer* ChildSprite(engine::Transform* t, std::string_view name) {
  engine::Transform* child = t->Find(name);
  return child ? child->GetGameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void CheckpointSprite::Awake() {
  outline = ChildSprite(GetTransform(), "Outline");
  filled = ChildSprite(GetTransform(), "Filled");
  if (!filled) engine::Log::Warning("Crown icon \"" + GetGameObject()->Name() + "\" has no \"Filled\" sprite");
  // A missing fill is logged above, but a missing outline just ends the set-up here.
  if (!outline) return;
  if (outlineColor == OutlineColor::Black)
    outline->color = engine::Color(0, 0, 0, 1);
  else if (outlineColor == OutlineColor::White)
    outline->color = engine::Color(1, 1, 1, 1);
}

void CheckpointSprite::SetColor(engine::Color color, bool animated) {
  // The old fade must stop first, or it would go on writing its own colour over the new one,
  // including one set at once.
  fill_.Kill(false);
  fill_.Reset();
  engine::SpriteRenderer* sprite = filled.Get();
  if (!sprite) return;
  if (!animated) {
    sprite->color = color;
    return;
  }
  // The closures hold a Ref and test it at each call, because the fade can outlast the sprite.
  engine::Ref<engine::SpriteRenderer> ref = sprite;
  fill_ = engine::Tweens::To<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                            [ref](const engine::Color& c) {
                                              if (ref) ref->color = c;
                                            },
                                            color, 0.7f)
              .SetEase(engine::Ease::Linear)
              .SetTarget(sprite);
}

}  // namespace Veltor

#pragma once
// The crown's icon: an outline and a fill that turns gold when the crown is taken and empties
// after the first revival there.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Veltor {

class CheckpointSprite : public engine::Behaviour {
 public:
  enum class OutlineColor : std::int32_t { Black = 0, White = 1 };

  OutlineColor outlineColor = OutlineColor::Black;
  engine::Ref<engine::SpriteRenderer> outline;
  engine::Ref<engine::SpriteRenderer> filled;

  // The fill's colour, at once or over 0.7 s (linear).
  void SetColor(engine::Color color, bool animated);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<CheckpointSprite>& t) {
    t.Field("outlineColor", &CheckpointSprite::outlineColor);
  }

 private:
  engine::Tween fill_;
};

}  // namespace Veltor

#pragma once
// Hangs a copy of a music-synchronised animator trigger under the line when it first becomes
// active, driving every animator the line starts with its run.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class AnimatorStart : public engine::Behaviour {
 public:
  // Carries a PlayAnimator.
  std::shared_ptr<engine::Template> playAnimator;

  void Start() override;

  static void Reflect(engine::TypeBuilder<AnimatorStart>& t) { t.Field("playAnimator", &AnimatorStart::playAnimator); }
};

}  // namespace Veltor

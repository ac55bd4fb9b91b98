#pragma once
// A folding column of option buttons: each press folds or unfolds it with a staggered slide (real
// time between buttons); the column's buttons and its own button are locked while it moves.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Veltor::NewUI {

class OptionsShowUp : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> option;
  engine::Ref<engine::Image> fold;
  engine::Ref<engine::Image> unfold;
  std::vector<engine::Ref<engine::Button>> options;
  // x: a button's horizontal anchor position when folded; y: when unfolded.
  engine::Vector2 positions;
  float duration = 0.3f;
  float gap = 0.05f;
  bool IsUnfolded = false;
  std::vector<engine::Tween> Tweens;

  void SetState();

  void Start() override;

  static void Reflect(engine::TypeBuilder<OptionsShowUp>& t) {
    t.Field("option", &OptionsShowUp::option)
        .Field("fold", &OptionsShowUp::fold)
        .Field("unfold", &OptionsShowUp::unfold)
        .Field("options", &OptionsShowUp::options)
        .Field("positions", &OptionsShowUp::positions)
        .Field("duration", &OptionsShowUp::duration)
        .Field("gap", &OptionsShowUp::gap)
        .Field("IsUnfolded", &OptionsShowUp::IsUnfolded)
        .Method("SetState", &OptionsShowUp::SetState);
  }

 private:
  // Staggered starts not yet due (real time).
  std::vector<engine::Sequence> pending_;
};

}  // namespace Veltor::NewUI

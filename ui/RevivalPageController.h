#pragma once
// The revival page. It owns the full-screen cover (the hider) behind which a crown resets the level.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/CheckpointPages.h"

namespace Veltor::NewUI {

class RevivalPageController : public engine::Behaviour, public CheckpointPages::Cover {
 public:
  engine::Ref<engine::Image> hider;
  engine::Ref<MainLine> Player;

  // The registered controller; searches the scene (inactive objects included) when none is.
  static RevivalPageController* Instance();

  void HideScreen(engine::Color color, float fadeInDuration, float fadeOutDuration, std::function<void()> onFadeIn,
                  std::function<void()> onFadeInFinished, std::function<void()> onFadeOutFinished) override;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<RevivalPageController>& t) {
    t.Field("hider", &RevivalPageController::hider);
  }

 private:
  static inline engine::Ref<RevivalPageController> instance;
  static const WorldResetHook resetHook_;
};

}  // namespace Veltor::NewUI

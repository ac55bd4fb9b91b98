#include "presentation/AnimatorStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "gameplay/line/MainLine.h"
#if __has_include("gameplay/environment/PlayAnimator.h")
#include "gameplay/environment/PlayAnimator.h"
#define LINEGAME_HAS_PLAY_ANIMATOR 1
#endif

namespace Veltor {

void AnimatorStart::Start() {
  const std::string& name = GetGameObject()->Name();
  MainLine* line = MainLine::Instance();
  if (!line) {
    engine::Log::ErrorF("AnimatorStart on \"{0}\": there is no line to start animators with", name);
    return;
  }
  if (!playAnimator) {
    engine::Log::ErrorF("AnimatorStart on \"{0}\" has no playAnimator", name);
    return;
  }
  const auto& animators = line->startPlayedAnimators;
  if (animators.empty()) {
    engine::Log::ErrorF("AnimatorStart on \"{0}\": the line's startPlayedAnimators is empty", name);
    return;
  }
#ifdef LINEGAME_HAS_PLAY_ANIMATOR
  engine::GameObject* copy = engine::Instantiate(*playAnimator, line->GetTransform());
  if (!copy) return;
  auto* first = copy->GetComponent<PlayAnimator>();
  if (!first) {
    engine::Log::ErrorF("AnimatorStart on \"{0}\": playAnimator carries no PlayAnimator", name);
    return;
  }
  first->animator = animators[0];
  for (std::size_t i = 1; i < animators.size(); ++i) copy->AddComponent<PlayAnimator>()->animator = animators[i];
#else
  engine::Log::ErrorF("AnimatorStart on \"{0}\": PlayAnimator is not part of this build", name);
#endif
}

}  // namespace Veltor

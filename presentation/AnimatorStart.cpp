/*
 * Clones the playAnimator template under the line and gives the copy one PlayAnimator for each
 * entry of the line's startPlayedAnimators. Start checks the line, the template and the list in
 * turn; a missing one is logged and ends the work before anything is created.
 */
#include "presentation/AnimatorStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/line/MainLine.h"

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
  // The copy's PlayAnimators take their animator in Awake: they are bound inside one batch, so they
  // wake only once every one has its animator.
  engine::World& world = engine::World::Get();
  world.BeginBatch();
  engine::GameObject* copy = engine::Instantiate(*playAnimator, line->GetTransform());
  // A null copy leaves first null too, so the binding is skipped but EndBatch is still reached.
  auto* first = copy ? copy->GetComponent<PlayAnimator>() : nullptr;
  if (first) {
    first->animator = animators[0];
    // The template's own PlayAnimator takes entry 0, so three animators mean two added components.
    for (std::size_t i = 1; i < animators.size(); ++i) copy->AddComponent<PlayAnimator>()->animator = animators[i];
  }
  world.EndBatch();
  if (copy && !first) engine::Log::ErrorF("AnimatorStart on \"{0}\": playAnimator carries no PlayAnimator", name);
}

}  // namespace Veltor

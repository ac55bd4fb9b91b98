#include "gameplay/environment/StartAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/environment/PlayAnimator.h"

namespace Veltor {

void StartAnimator::Start() {
  for (const auto& a : animators)
    if (a) a->SetEnabled(false);
}

void StartAnimator::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  for (const auto& a : animators)
    if (a) a->SetEnabled(true);
}

void StartAnimator::SetNewAni() {
  engine::GameObject* g = GetGameObject();
  // Held back so each new component wakes up with its animator already set.
  engine::World::Get().BeginBatch();
  for (engine::Animator* a : g->GetComponents<engine::Animator>()) {
    auto* p = g->AddComponent<PlayAnimator>();
    p->animator = a;
  }
  engine::World::Get().EndBatch();
  // Removing a component while the engine may be walking its object is left to the frame's end.
  engine::Destroy(this);
}

}  // namespace Veltor

/*
 * Toggles the listed objects on a line contact, and keeps a snapshot of their active flags so the
 * toggle can be undone. The snapshot and the crown stamp are separate: AddActive fills the first,
 * OnTriggerEnter the second.
 */
#include "gameplay/environment/SetActive.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/checkpoints/CrownStamp.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

std::int32_t SetActive::CrownStamp(const MainLine* line, std::int32_t previous) {
  return Veltor::CrownStamp::Count(line, previous);
}

void SetActive::Start() {
  mainLine = MainLine::Instance();
}

void SetActive::ActiveSet() {
  for (const auto& target : targets)
    if (engine::GameObject* g = target.Get()) g->SetActive(!g->ActiveSelf());
}

void SetActive::AddActive() {
  // Cleared first, so a later crown replaces the earlier snapshot instead of adding to it.
  activationObjects.clear();
  for (const auto& target : targets)
    if (engine::GameObject* g = target.Get()) activationObjects.push_back({g, g->ActiveSelf()});
}

void SetActive::ActiveReset() {
  for (const Activation& a : activationObjects) {
    if (engine::GameObject* g = a.target.Get()) g->SetActive(a.active);
    engine::Log::Info("Done");
  }
}

void SetActive::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (!mainLine) mainLine = MainLine::Instance();
  // Contacts before the run starts flip nothing.
  if (!mainLine || !mainLine->Started) return;
  ActiveSet();
  checkPointCount = CrownStamp(mainLine.Get(), checkPointCount);
}

}  // namespace Veltor

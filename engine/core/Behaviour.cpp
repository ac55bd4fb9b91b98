/*
 * Forwards enabling, routines and delayed calls to World and Routines with this object as owner;
 * only the enabled flag is kept here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (behaviourEnabled_ == enabled) return;
  // Changed before the world is told, so code run by that call sees the new state.
  behaviourEnabled_ = enabled;
  World::Get().EnabledChanged(this, enabled);
}

bool Behaviour::IsActiveAndEnabled() const {
  return behaviourEnabled_ && Component::IsActiveAndEnabled();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Routines::Start(std::move(routine), this);
}
void Behaviour::StopRoutine(const RoutineHandle& handle) {
  handle.Stop();
}
void Behaviour::StopAllRoutines() {
  Routines::StopAllOf(this);
}

void Behaviour::ScheduleCall(const MethodKey& key, std::function<void()> call, float delay, float repeat) {
  // The delay becomes an absolute game time: 0.5 asked for at 12.0 is due at 12.5.
  World::Get().ScheduleCall(this, key, std::move(call), Time::GameTime() + delay, repeat);
}
void Behaviour::CancelCalls(const MethodKey& key, bool all) {
  World::Get().CancelCalls(key, all);
}
bool Behaviour::HasCall(const MethodKey& key, bool all) const {
  return World::Get().HasCall(key, all);
}

}  // namespace engine

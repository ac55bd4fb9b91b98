/*
 * Answers tap and UI pointer questions from the current touch state, and builds small objects for
 * gameplay code. IsPointedOnUI asks the event system first and falls back to the raycast helper.
 * Nothing is kept here between calls.
 */
#include "gameplay/line/FunctionHelperGameplay.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace Veltor::NewUI {

bool FunctionHelperGameplay::Tap() {
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool FunctionHelperGameplay::IsPointedOnUI() {
  if (engine::Input::TouchCount() != 1) return false;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return false;
  // A key standing in for a tap points at nothing on the screen.
  if (touch.fromKey) return false;
  // Either test is enough: with no current event system the raycast alone decides.
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events && events->IsPointerOverGameObject(touch.fingerId)) return true;
  return CheckRaycastObjects(touch.position);
}

bool FunctionHelperGameplay::CheckRaycastObjects(engine::Vector2 position) {
  return engine::UiRaycaster::HitsAny(position);
}

engine::GameObject* FunctionHelperGameplay::CreateEmptyObject(const std::string& name, engine::Vector3 position,
                                                              bool local, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent ? parent->GetGameObject()->GetScene() : nullptr);
  engine::Transform* t = object->GetTransform();
  // Parented before it is placed, since a local position only has meaning relative to the parent.
  t->SetParent(parent);
  if (local)
    t->SetLocalPosition(position);
  else
    t->SetPosition(position);
  return object;
}

engine::Vector3 FunctionHelperGameplay::ConvertYBetween0And360(engine::Vector3 target, bool positive) {
  // For y = -90, floor(-0.25) is -1, so one turn is added and positive gives 270; for y = 450 with
  // positive false, one turn is taken off and 90 is left.
  const int turns = std::abs(static_cast<int>(std::floor(target.y / 360.0f)));
  target.y += (positive ? 360.0f : -360.0f) * static_cast<float>(turns);
  return target;
}

void FunctionHelperGameplay::Play(const std::shared_ptr<engine::AudioClip>& clip, engine::Transform* parent) {
  if (!clip) {
    engine::Log::Error("FunctionHelper.Play: no clip to play");
    return;
  }
  engine::GameObject* object = engine::GameObject::Create("One shot for " + clip->Name(),
                                                          parent ? parent->GetGameObject()->GetScene() : nullptr);
  auto* source = object->AddComponent<engine::AudioSource>();
  engine::Transform* t = object->GetTransform();
  t->SetParent(parent);
  t->SetLocalPosition(engine::Vector3::Zero());
  source->SetClip(clip);
  source->SetVolume(1.0f);
  source->Play();
  // The delayed destroy lets the clip finish, then removes the object, so callers have nothing to
  // clean up.
  engine::Destroy(object, clip->Length());
}

}  // namespace Veltor::NewUI

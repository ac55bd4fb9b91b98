/*
 * Answers name, tag, transform and activity from the scene object the component sits on, with a
 * harmless fallback while gameObject_ is null.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() {
  MarkDead();
}

Transform* Component::GetTransform() const {
  return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

// Name returns a reference, so the empty fallback must outlive the call.
static const std::string emptyName;

const std::string& Component::Name() const {
  return gameObject_ ? gameObject_->Name() : emptyName;
}
void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}
const std::string& Component::Tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->Tag() : untagged;
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
  // Behaviour's override adds its own flag to this test.
  return IsAlive() && gameObject_ && gameObject_->ActiveInHierarchy();
}

}  // namespace engine

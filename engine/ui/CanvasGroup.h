#pragma once
// Fades and gates a UI subtree: alpha multiplies the alpha of everything below (nested groups
// multiply); a group that is not interactable or does not block ray casts passes that down too.
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one have no effect below it.
  bool ignoreParentGroups = false;

  CanvasGroup();
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;
  ~CanvasGroup() override;

  // Product of the alphas of the enabled groups on the object and above it.
  static float GroupAlpha(const GameObject& object);
  static bool GroupBlocksRaycasts(const GameObject& object);
  static bool GroupInteractable(const GameObject& object);
  // False while no enabled group anywhere is uninteractable: then no control needs the walk up.
  static bool AnyGroupBlocksInteraction();

  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine

/*
 * Pairs scene objects with the active state that Start gives them. The component and its entry
 * type both describe their fields through Reflect, so the list can be filled from scene data.
 */
#pragma once
// Objects shown or hidden on phones, set once when the level starts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class MobileActive : public engine::Behaviour {
 public:
  struct PlatformActiveObject {
    engine::Ref<engine::GameObject> sceneObject;
    // An entry that leaves this at its default switches its object off.
    bool active = false;

    static void Reflect(engine::TypeBuilder<PlatformActiveObject>& t) {
      t.Field("sceneObject", &PlatformActiveObject::sceneObject).Field("active", &PlatformActiveObject::active);
    }
  };

  std::vector<PlatformActiveObject> objects;

  void Start() override;

  static void Reflect(engine::TypeBuilder<MobileActive>& t) { t.Field("objects", &MobileActive::objects); }
};

}  // namespace Veltor::NewUI

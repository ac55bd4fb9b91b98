#pragma once
// Switches a list of objects on or off, in list order, when it first becomes active.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class ActiveStart : public engine::Behaviour {
 public:
  struct SingleObject {
    engine::Ref<engine::GameObject> target;
    bool active = false;
    static void Reflect(engine::TypeBuilder<SingleObject>& t) {
      t.Field("target", &SingleObject::target).Field("active", &SingleObject::active);
    }
  };

  std::vector<SingleObject> objects;

  void Start() override;

  static void Reflect(engine::TypeBuilder<ActiveStart>& t) { t.Field("objects", &ActiveStart::objects); }
};

}  // namespace Veltor

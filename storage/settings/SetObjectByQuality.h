#pragma once
// Simplifies scenery below a quality level when the level starts: hides an object, freezes a water
// surface or drops a mesh, optionally showing a cheaper replacement.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class SetObjectByQuality : public engine::Behaviour {
 public:
  enum class Quality { Medium = 1, High = 2, Ultra = 3 };
  enum class ObjectType { WholeObject = 0, WaterSurface = 1, MeshOnly = 2 };
  enum class Method { SetDisplay = 0, Replace = 1 };

  struct QualityObject {
    Quality lowestQuality = Quality::Medium;
    engine::Ref<engine::GameObject> targetObject;
    ObjectType type = ObjectType::WholeObject;
    Method method = Method::SetDisplay;
    engine::Ref<engine::GameObject> replacer;

    static void Reflect(engine::TypeBuilder<QualityObject>& t) {
      t.Field("lowestQuality", &QualityObject::lowestQuality)
          .Field("targetObject", &QualityObject::targetObject)
          .Field("type", &QualityObject::type)
          .Field("method", &QualityObject::method)
          .Field("replacer", &QualityObject::replacer);
    }
  };

  std::vector<QualityObject> qualityObjects;

  void Start() override;

  static void Reflect(engine::TypeBuilder<SetObjectByQuality>& t) {
    t.Field("qualityObjects", &SetObjectByQuality::qualityObjects);
  }

 private:
  static void Simplify(const QualityObject& entry);
};

}  // namespace Veltor::NewUI

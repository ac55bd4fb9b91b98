#pragma once
// Properties that keyframe clips and sequencer tracks can drive, by component type name and property
// name. The transform's local position, Euler angles and scale (".x/.y/.z") and the object's active flag
// ("GameObject" / "m_IsActive" or "active") are built in; other modules register theirs:
//   AnimatableProperties::RegisterColor("Light", "m_Color", getter, setter);   // binds m_Color.r/.g/.b/.a
//   AnimatableProperties::Register("Light", "m_Intensity", getter, setter);
// Getters and setters receive the object the curve is bound to and do nothing when it lacks the component.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {

class AnimatableProperties {
 public:
  using FloatGetter = std::function<float(GameObject&)>;
  using FloatSetter = std::function<void(GameObject&, float)>;
  using ColorGetter = std::function<Color(GameObject&)>;
  using ColorSetter = std::function<void(GameObject&, const Color&)>;

  struct Accessor {
    FloatGetter get;
    FloatSetter set;
  };

  // A later registration of the same pair replaces the earlier one.
  static void Register(std::string componentType, std::string property, FloatGetter getter, FloatSetter setter);
  static void RegisterColor(std::string componentType, std::string property, ColorGetter getter, ColorSetter setter);
  // None when nothing is registered under the pair.
  static const Accessor* Find(std::string_view componentType, std::string_view property);
};

}  // namespace engine

#pragma once
// One animated value on one object, and writing a set of them with each transform touched once.
#include <string_view>
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct PropertyChannel {
  enum class Kind { None, Position, Euler, Scale, Active, Custom };
  Ref<GameObject> object;
  Kind kind = Kind::None;
  int axis = 0;
  const AnimatableProperties::Accessor* accessor = nullptr;

  // Kind::None when the pair names nothing animatable.
  static PropertyChannel Resolve(GameObject* object, std::string_view componentType, std::string_view property);
  bool Valid() const { return kind != Kind::None && object; }
  float Read() const;
  // Direct write of this channel alone.
  void Write(float value) const;
  bool SameAs(const PropertyChannel& o) const {
    return object.Get() == o.object.Get() && kind == o.kind && axis == o.axis && accessor == o.accessor;
  }
};

struct ChannelValue {
  const PropertyChannel* channel;
  float value;
};

// Writes the values: the vector parts of a transform are gathered and set once per transform.
void WriteChannels(const std::vector<ChannelValue>& values);

}  // namespace engine

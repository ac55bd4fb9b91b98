#pragma once
// Base of the UI components: a behaviour that hears about its rectangle changing size. The UI
// update calls OnRectTransformDimensionsChange after layout, once per frame at most, on every
// UiBehaviour of an object whose rectangle size changed.
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Behaviour {
 public:
  virtual void OnRectTransformDimensionsChange() {}
  // The object's RectTransform, added when missing.
  RectTransform* GetRectTransform() const;
};

}  // namespace engine

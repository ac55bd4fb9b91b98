#pragma once
// Base of the UI components: a behaviour that hears about its rectangle changing. The UI update
// calls OnRectTransformDimensionsChange, at most twice a frame (before and after layout), on every
// UiBehaviour of an object whose rectangle changed size or pivot.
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

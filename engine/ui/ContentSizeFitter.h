#pragma once
// Sizes its own rectangle to the min or preferred size of what is on its object (a text, a layout
// group), per axis, keeping the anchors.
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class ContentSizeFitter final : public UiBehaviour, public ILayoutSelfController, public ILayoutWatch {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool LayoutFieldsChanged() override {
    bool changed = horizontalFit != seen_[0] || verticalFit != seen_[1] || !seenOnce_;
    seen_[0] = horizontalFit;
    seen_[1] = verticalFit;
    seenOnce_ = true;
    return changed;
  }

  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

 private:
  void Fit(int axis);
  FitMode seen_[2] = {};
  bool seenOnce_ = false;
};

}  // namespace engine

/*
 * Hands its public fields to the layout as they are, negative values included; the code that
 * combines elements has to skip those. Since the fields can be written directly,
 * LayoutFieldsChanged finds changes by comparing them with a stored copy.
 */
#pragma once
// Overrides the sizes the object asks layout for (values below 0 leave them to the other
// components), or takes the object out of its parent's layout group.
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class LayoutElement final : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer, public ILayoutWatch {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  // With 1, a size set here wins over one from an element of priority 0, even if it is smaller.
  int layoutPriority = 1;

  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
  bool IgnoreLayout() const override { return ignoreLayout; }
  bool LayoutFieldsChanged() override {
    const float now[8] = {minWidth,
                          minHeight,
                          preferredWidth,
                          preferredHeight,
                          flexibleWidth,
                          flexibleHeight,
                          static_cast<float>(layoutPriority),
                          ignoreLayout ? 1.0f : 0.0f};
    bool changed = false;
    // There is no early exit: all eight slots must be stored, or a second change would be reported
    // again on the next call. A new field needs a slot in both arrays and a higher loop bound.
    for (int i = 0; i < 8; ++i) {
      if (now[i] != seen_[i]) changed = true;
      seen_[i] = now[i];
    }
    return changed;
  }

  static void Reflect(TypeBuilder<LayoutElement>& t);

 private:
  // The ignoreLayout slot is 0 or 1 and so differs from -2, which makes the first call report a
  // change.
  float seen_[8] = {-2, -2, -2, -2, -2, -2, -2, -2};
};

}  // namespace engine

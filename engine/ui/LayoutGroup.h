#pragma once
// Base of the layout groups: places the object's active children that do not ignore layout
// inside its rectangle less the padding, and reports the sizes the arrangement needs. Children are
// anchored to the top-left corner; positions along y run downwards from the top edge.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutController, public ILayoutWatch {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  const std::vector<RectTransform*>& RectChildren() const { return children_; }
  bool LayoutFieldsChanged() override;

  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  // The subclass's own fields, compared like LayoutFieldsChanged.
  virtual bool OwnFieldsChanged() { return false; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Where content of this size starts along the axis, by the padding and the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0 start (left or top), 0.5 middle, 1 end along the axis.
  float AlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1) const;
  void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale = 1) const;
  Vector2 OwnSize() const;
  float TotalMin(int axis) const { return totalMin_[axis]; }
  float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
  float TotalFlexible(int axis) const { return totalFlexible_[axis]; }

 private:
  std::vector<RectTransform*> children_;
  RectOffset seenPadding_{-1, -1, -1, -1};
  TextAnchor seenAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace engine

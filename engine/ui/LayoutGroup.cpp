/*
 * Shared groundwork for layout groups: collects the children to arrange, stores the totals a
 * subclass computes, and turns start offsets and sizes into anchored rectangles. Axis 0 is
 * horizontal and axis 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "src/Roles.h"
#include "src/UiPass.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared before the check, so a group without a rectangle ends up with no children instead of
  // old pointers.
  children_.clear();
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  for (RectTransform* rt : ui_internal::ChildRects(*self))
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) children_.push_back(rt);
}

bool LayoutGroup::LayoutFieldsChanged() {
  // Called first and unconditionally, so the subclass can store its values even when the padding
  // has changed too.
  bool changed = OwnFieldsChanged();
  const RectOffset& p = padding;
  const RectOffset& s = seenPadding_;
  if (p.left != s.left || p.right != s.right || p.top != s.top || p.bottom != s.bottom ||
      childAlignment != seenAlignment_)
    changed = true;
  seenPadding_ = padding;
  seenAlignment_ = childAlignment;
  return changed;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The anchors count row by row, three to a row: value 5 gives 5 % 3 = 2, so 1 across, and 5 / 3
  // = 1, so 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

Vector2 LayoutGroup::OwnSize() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->GetRect().Size() : Vector2{};
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  // Negative when the content is too large; centred content then sticks out on both sides.
  float surplus = OwnSize()[axis] - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) const {
  // With pos 10, size 100, pivot 0.5 and scale 1 this gives 60 across and -60 down, as anchored y
  // grows upwards.
  float position = axis == 0 ? pos + size * child.pivot.x * scale : -pos - size * (1 - child.pivot.y) * scale;
  // Writing the same values again must not make every rectangle check itself again.
  if (child.anchorMin.x == 0 && child.anchorMin.y == 1 && child.anchorMax.x == 0 && child.anchorMax.y == 1 &&
      child.sizeDelta[axis] == size && child.anchoredPosition[axis] == position)
    return;
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  child.sizeDelta[axis] = size;
  child.anchoredPosition[axis] = position;
  ui_internal::Touch();
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale) const {
  SetChildAlongAxis(child, axis, pos, child.sizeDelta[axis], scale);
}

}  // namespace engine

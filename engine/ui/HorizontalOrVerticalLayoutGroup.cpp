/*
 * Measures a row or column of children and then places them. CalcAlongAxis stores the group's min,
 * preferred and flexible totals for an axis, and SetChildrenAlongAxis reads those totals back, so
 * it must run after it for the same axis. Both take each child's figures from ChildSizes and apply
 * the same scale and spacing, which keeps the measured total and the placed positions in
 * agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An uncontrolled child reports its sizeDelta as both min and preferred, so its slot never shrinks
// below it. Force expand still gives it a flexible size of at least 1: the slot grows while the
// child keeps its size.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
  if (!control) {
    min = child.sizeDelta[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Asking also stores the current values, so a change is reported once. Seen starts with spacing
// -1, which makes the first call report a change for the default spacing of 0.
bool HorizontalOrVerticalLayoutGroup::OwnFieldsChanged() {
  Seen now{spacing,
           {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight, childScaleWidth,
            childScaleHeight, reverseArrangement}};
  bool changed = !(now == seen_);
  seen_ = now;
  return changed;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the arrangement: a row on axis 1 gives false != true, a column
  // on axis 1 gives true != true.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = RectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    float scale = useScale ? child->GetTransform()->LocalScale()[axis] : 1;
    if (alongOtherAxis) {
      totalMin = std::max(min * scale + combinedPadding, totalMin);
      totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min * scale + spacing;
      totalPreferred += preferred * scale + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, one too many. Three children of min 50 with spacing 5
  // and padding 10 come to 10 + 165 - 5 = 170.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Placement interpolates between the two totals and relies on preferred not being below min.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = OwnSize()[axis];
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = RectChildren();
  int count = static_cast<int>(children.size());
  // Reversal changes only which child is visited at each step; positions still advance from the
  // left or top.
  auto childAt = [&](int i) { return children[reverseArrangement ? count - 1 - i : i]; };
  if (alongOtherAxis) {
    float inner = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    for (int i = 0; i < count; ++i) {
      RectTransform* child = childAt(i);
      float min, preferred, flexible;
      ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
      float scale = useScale ? child->GetTransform()->LocalScale()[axis] : 1;
      // With size 100, inner 80, min 20 and preferred 50, a child gets 50, or 80 if it is
      // flexible. With inner 10 it keeps its min of 20 and overflows. The inner max keeps the
      // upper bound from falling below the lower one, which std::clamp requires.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required * scale);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required, scale);
      } else {
        // The child is aligned within its slot: a slot of 80, a child of 50 and alignment 0.5
        // shift it by 15.
        float offsetInCell = (required - child->sizeDelta[axis]) * alignment;
        SetChildPositionAlongAxis(*child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - TotalPreferred(axis);
  // Space beyond the preferred total goes to the flexible children: size 400, preferred 300 and a
  // flexible total of 2 give 50 for each unit. If nothing is flexible, the children keep their
  // preferred sizes and the whole run is shifted by the alignment.
  if (surplus > 0) {
    if (TotalFlexible(axis) == 0)
      pos = GetStartOffset(
          axis, TotalPreferred(axis) - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical()));
    else
      itemFlexibleMultiplier = surplus / TotalFlexible(axis);
  }
  float minMaxLerp = 0;
  // The test avoids dividing zero by zero. With totals 100 and 300 and size 150 the factor is
  // 0.25, so a child with min 20 and preferred 60 gets 30. Below the total min it stays 0 and the
  // children overflow.
  if (TotalMin(axis) != TotalPreferred(axis))
    minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  for (int i = 0; i < count; ++i) {
    RectTransform* child = childAt(i);
    float min, preferred, flexible;
    ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    float scale = useScale ? child->GetTransform()->LocalScale()[axis] : 1;
    float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - child->sizeDelta[axis]) * alignment;
      SetChildPositionAlongAxis(*child, axis, pos + offsetInCell, scale);
    }
    pos += childSize * scale + spacing;
  }
}

}  // namespace engine

#pragma once
// Lays the children out in a row or a column: along the main axis each child gets its min size,
// then a share of the space up to its preferred size, then the rest by flexible size; across, the
// full inner size (flexible) or its preferred size. Children keep their own size along an axis the
// group does not control.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  bool OwnFieldsChanged() override;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                  float& flexible) const;
  struct Seen {
    float spacing = -1;
    bool flags[7] = {};
    bool operator==(const Seen&) const = default;
  } seen_;
};

}  // namespace engine

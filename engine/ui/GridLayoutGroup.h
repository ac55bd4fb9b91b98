#pragma once
// Lays the children out in cells of one size, filling rows (or columns) from a start corner; the
// number of columns or rows is fixed or as many as fit.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

 protected:
  bool OwnFieldsChanged() override;

 private:
  struct Seen {
    Corner corner{};
    Axis axis{};
    Vector2 cell{-1, -1}, spacing{};
    Constraint constraint{};
    int count = -1;
    bool operator==(const Seen& o) const {
      return corner == o.corner && axis == o.axis && cell.x == o.cell.x && cell.y == o.cell.y &&
             spacing.x == o.spacing.x && spacing.y == o.spacing.y && constraint == o.constraint && count == o.count;
    }
  } seen_;
  void SetCellsAlongAxis(int axis);
  int Count() const { return static_cast<int>(RectChildren().size()); }
  int ConstraintCount() const { return constraintCount > 0 ? constraintCount : 1; }
};

}  // namespace engine

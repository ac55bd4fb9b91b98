/*
 * Lays children out in cells of one fixed size, wrapping along a chosen axis. The horizontal pass
 * reports widths and later sets child sizes; the vertical pass reports a height that depends on
 * the final width, then places the children on both axes. The passes must therefore run horizontal
 * first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "src/UiPass.h"

namespace engine {
namespace {
// Rounds up, so 7 items in rows of 3 need 3 rows. Adding the remainder separately avoids the
// overflow of a + b - 1 when Fit returned INT_MAX.
int CeilDiv(int a, int b) {
  return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a;
}
// How many cells of `cell` with `gap` between them fit in `space`; at least 1.
int Fit(float space, float cell, float gap) {
  // Cells that take up no room would divide by zero or less, so the count is treated as unlimited.
  if (cell + gap <= 0) return INT_MAX;
  // The extra gap stands for the one missing after the last cell: space 320, cell 100 and gap 10
  // give 330 / 110 = 3. The small addition absorbs float error at an exact fit.
  double n = std::floor((space + gap + 0.001) / (cell + gap));
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(INT_MAX)));
}
}  // namespace

bool GridLayoutGroup::OwnFieldsChanged() {
  Seen now{startCorner, startAxis, cellSize, spacing, constraint, constraintCount};
  bool changed = !(now == seen_);
  // Stored on each call, so a change is reported once.
  seen_ = now;
  return changed;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = ConstraintCount();
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(Count(), ConstraintCount());
  } else {
    // Aims for a roughly square grid: 10 children prefer 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(Count()))));
  }
  // Counts a gap for each cell and takes the last one off: 3 cells of 100 with spacing 10 and
  // padding 20 need 340.
  auto space = [&](int n) { return padding.Horizontal() + (cellSize.x + spacing.x) * n - spacing.x; };
  SetLayoutInputForAxis(space(minColumns), space(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(Count(), ConstraintCount());
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = ConstraintCount();
  } else {
    int columns = Fit(OwnSize().x - padding.Horizontal(), cellSize.x, spacing.x);
    minRows = CeilDiv(Count(), columns);
  }
  float space = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = RectChildren();
  int count = Count();
  if (axis == 0) {
    // Sizes first, so children that lay out their own children see their final width.
    for (RectTransform* child : children) {
      // Children already set up are skipped, so an unchanged grid does not call Touch.
      if (child->anchorMin.x == 0 && child->anchorMin.y == 1 && child->anchorMax.x == 0 && child->anchorMax.y == 1 &&
          child->sizeDelta.x == cellSize.x && child->sizeDelta.y == cellSize.y)
        continue;
      child->anchorMin = {0, 1};
      child->anchorMax = {0, 1};
      child->sizeDelta = cellSize;
      ui_internal::Touch();
    }
    return;
  }
  Vector2 size = OwnSize();
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = ConstraintCount();
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = ConstraintCount();
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = Fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    cellsY = Fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
  // The corner's value holds two choices: its remainder mirrors columns and its half mirrors rows,
  // so 3 mirrors both.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  int n = std::max(count, 1);
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  actualY = std::max(actualY, 1);
  actualX = std::max(actualX, 1);
  // Measures the cells in use rather than those that would fit, so alignment offsets apply to the
  // visible block.
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used columns: with 4 of them, column 0 becomes 3.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace engine

// Layout groups, size fitters and layout elements against hand-computed rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/core/Objects.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::UiScene;

namespace {

class LayoutGroupTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    canvas_ = Canvas();
  }
  // A 400x100 panel with its bottom-left corner at the screen origin.
  RectTransform* Panel(Vector2 size = {400, 100}) {
    return Element(canvas_, "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
  }
  static LayoutElement* Child(RectTransform* parent, float minW, float prefW, float flexW, float prefH = -1) {
    RectTransform* rt = Element(parent->GetGameObject(), "Child");
    auto* e = rt->GetGameObject()->AddComponent<LayoutElement>();
    e->minWidth = minW;
    e->preferredWidth = prefW;
    e->flexibleWidth = flexW;
    e->preferredHeight = prefH;
    return e;
  }
  static Rect R(LayoutElement* e) { return e->GetRectTransform()->ScreenRect(); }
  GameObject* canvas_ = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalGroupSharesWidthByMinPreferredThenFlexible) {
  struct Case {
    float panelWidth;
    float a, b, c;  // widths given to the three children
  };
  // Children: (min 50, pref 100, flex 0), (min 20, pref 60, flex 1), (min 30, pref 40, flex 3);
  // padding 10 + 10, spacing 5: totals min 10+50+20+30+10+5+5 = 130, preferred 230.
  const Case cases[] = {
      {130, 50, 20, 30},   // min sizes
      {180, 75, 40, 35},   // halfway from min to preferred
      {230, 100, 60, 40},  // preferred
      {270, 100, 70, 70},  // 40 surplus: 1/4 and 3/4 by flexible
      {100, 50, 20, 30},   // too narrow: min sizes overflow
  };
  for (const Case& c : cases) {
    RectTransform* panel = Panel({c.panelWidth, 100});
    auto* group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 5;
    group->childForceExpandWidth = false;
    LayoutElement* a = Child(panel, 50, 100, 0);
    LayoutElement* b = Child(panel, 20, 60, 1);
    LayoutElement* d = Child(panel, 30, 40, 3);
    UiUpdate::Run();
    EXPECT_NEAR(R(a).width, c.a, 1e-3f) << c.panelWidth;
    EXPECT_NEAR(R(b).width, c.b, 1e-3f) << c.panelWidth;
    EXPECT_NEAR(R(d).width, c.c, 1e-3f) << c.panelWidth;
    EXPECT_NEAR(R(a).x, 10, 1e-3f);
    EXPECT_NEAR(R(b).x, 10 + c.a + 5, 1e-3f);
    EXPECT_NEAR(R(d).x, 10 + c.a + 5 + c.b + 5, 1e-3f);
    // Heights: forced to expand, so the inner height 100 - 5 - 5, from 5 below the top.
    EXPECT_NEAR(R(a).height, 90, 1e-3f);
    EXPECT_NEAR(R(a).YMax(), 95, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetMinWidth(*panel), 130, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*panel), 230, 1e-3f);
    DestroyImmediate(panel->GetGameObject());
  }
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesLeftoverSpaceAndIgnoredChildrenStayPut) {
  RectTransform* panel = Panel({400, 100});
  auto* group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::LowerRight;
  LayoutElement* a = Child(panel, 0, 100, 0, 40);
  LayoutElement* ignored = Child(panel, 0, 500, 0);
  ignored->ignoreLayout = true;
  ignored->GetRectTransform()->anchoredPosition = {3, 4};
  LayoutElement* b = Child(panel, 0, 50, 0, 20);
  UiUpdate::Run();
  EXPECT_RECT_NEAR(R(a), 250, 0, 100, 40);  // 250 free on the left; bottom-aligned
  EXPECT_RECT_NEAR(R(b), 350, 0, 50, 20);
  EXPECT_NEAR(ignored->GetRectTransform()->anchoredPosition.x, 3, 1e-4f);
  EXPECT_NEAR(ignored->GetRectTransform()->sizeDelta.x, 100, 1e-4f);

  // An inactive child takes no room.
  a->GetGameObject()->SetActive(false);
  UiUpdate::Run();
  EXPECT_RECT_NEAR(R(b), 350, 0, 50, 20);
  group->reverseArrangement = true;
  a->GetGameObject()->SetActive(true);
  UiUpdate::Run();
  EXPECT_RECT_NEAR(R(b), 250, 0, 50, 20);
  EXPECT_RECT_NEAR(R(a), 300, 0, 100, 40);
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopAndControlsWidth) {
  RectTransform* panel = Panel({200, 300});
  auto* group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  LayoutElement* a = Child(panel, 0, 80, 0, 50);
  LayoutElement* b = Child(panel, 0, 80, 0, 70);
  UiUpdate::Run();
  EXPECT_RECT_NEAR(R(a), 0, 250, 200, 50);
  EXPECT_RECT_NEAR(R(b), 0, 170, 200, 70);
  // Not controlling width: the child keeps its own, aligned in the column.
  group->childControlWidth = false;
  group->childAlignment = TextAnchor::UpperCenter;
  b->GetRectTransform()->sizeDelta = {60, 70};
  UiMesh unused;
  UiUpdate::MarkLayoutForRebuild(*panel);
  UiUpdate::Run();
  EXPECT_RECT_NEAR(R(b), 70, 170, 60, 70);
}

TEST_F(LayoutGroupTest, GridFillsCellsFromItsStartCorner) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    Vector2 fourth;  // bottom-left of the 4th child (index 3)
  };
  using G = GridLayoutGroup;
  // 330x230 panel, cells 100x100, spacing 10: 3 columns x 2 rows fit.
  const Case cases[] = {
      {G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, {0, 20}},     // row 2, column 1
      {G::Corner::UpperLeft, G::Axis::Vertical, G::Constraint::Flexible, 0, {110, 20}},     // column 2, row 2
      {G::Corner::UpperRight, G::Axis::Horizontal, G::Constraint::Flexible, 0, {220, 20}},  // mirrored in x
      {G::Corner::LowerLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, {0, 130}},    // rows from the bottom
      {G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, {110, 20}},
  };
  for (const Case& c : cases) {
    RectTransform* panel = Panel({330, 230});
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->constraint = c.constraint;
    if (c.count) grid->constraintCount = c.count;
    LayoutElement* children[5];
    for (auto*& child : children) child = Child(panel, -1, -1, -1);
    UiUpdate::Run();
    EXPECT_RECT_NEAR(R(children[3]), c.fourth.x, c.fourth.y, 100, 100);
    DestroyImmediate(panel->GetGameObject());
  }
  // Fixed columns report the size the rows need.
  RectTransform* panel = Panel({10, 10});
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->padding = {1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) Child(panel, -1, -1, -1);
  auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  UiUpdate::Run();
  EXPECT_NEAR(panel->GetRect().width, 3 + 200, 1e-3f);
  EXPECT_NEAR(panel->GetRect().height, 7 + 300, 1e-3f);
  // No cell size at all is no infinite loop and no division by zero.
  grid->cellSize = {0, 0};
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  UiUpdate::Run();
  EXPECT_TRUE(std::isfinite(panel->GetRect().width));
}

TEST_F(LayoutGroupTest, FitterGrowsAListAsItemsAreAdded) {
  RectTransform* list = Element(canvas_, "List", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
  auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  group->spacing = 4;
  auto* fitter = list->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Child(list, 0, 0, 0, 30);
  Frame();
  EXPECT_NEAR(list->GetRect().height, 30, 1e-3f);
  Child(list, 0, 0, 0, 50);
  Frame();
  EXPECT_NEAR(list->GetRect().height, 84, 1e-3f);
  EXPECT_NEAR(list->ScreenRect().YMax(), 1080, 1e-3f);  // grows downwards from its top pivot
  // A layout element of higher priority wins over a lower one on the same object.
  auto* e = list->GetGameObject()->AddComponent<LayoutElement>();
  e->preferredHeight = 500;
  e->layoutPriority = 2;
  Frame();
  EXPECT_NEAR(list->GetRect().height, 500, 1e-3f);
}

}  // namespace

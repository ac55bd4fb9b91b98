// Rectangles against hand-computed values: anchors, pivots, nesting, the scaler, rotation and scale,
// the offset and edge helpers, and which changes a rectangle's stamp notices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "UiTestScene.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::UiScene;

namespace {

class RectTransformTest : public UiScene {};

TEST_F(RectTransformTest, ScalerFitsTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float factor;
  };
  const Case cases[] = {
      {1920, 1080, 0, 1},      {3840, 2160, 0, 2},       {1280, 720, 1, 2.0f / 3},
      {1920, 540, 0, 1},       {1920, 540, 1, 0.5f},     {3840, 540, 0.5f, 1},  // log-space blend of 2 and 0.5
      {960, 2160, 0.5f, 1.0f}, {1080, 1920, 0, 0.5625f},
  };
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    GameObject* canvas = Canvas(0, 1920, 1080, c.match);
    auto* rt = canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->ScaleFactor(), c.factor, 1e-5f) << c.w << "x" << c.h;
    // The root covers the screen in canvas units.
    EXPECT_RECT_NEAR(rt->ScreenRect(), 0, 0, c.w, c.h);
    EXPECT_NEAR(rt->GetRect().width * c.factor, c.w, 1e-2f);
    DestroyImmediate(canvas);
  }
}

TEST_F(RectTransformTest, NestedElementsPlaceThemselvesInsideTheirParents) {
  // 1920x1080 screen with a 960x540 reference: every canvas unit is two pixels.
  GameObject* canvas = Canvas(0, 960, 540);
  // A panel stretched over the canvas with 10-unit margins, pivot at its bottom-left.
  RectTransform* panel = Element(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20});
  EXPECT_RECT_NEAR(panel->GetRect(), 0, 0, 940, 520);
  EXPECT_RECT_NEAR(panel->ScreenRect(), 20, 20, 1880, 1040);
  // Top-right corner of the panel, 50x20, pivot at its top-right, 5 units in from both edges.
  RectTransform* badge = Element(panel->GetGameObject(), "Badge", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20});
  EXPECT_RECT_NEAR(badge->GetRect(), -50, -20, 50, 20);
  EXPECT_RECT_NEAR(badge->ScreenRect(), 2 * (10 + 940 - 5 - 50), 2 * (10 + 520 - 5 - 20), 100, 40);
  // Stretched horizontally only: width follows the parent, height is sizeDelta.
  RectTransform* bar = Element(panel->GetGameObject(), "Bar", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 30});
  EXPECT_RECT_NEAR(bar->GetRect(), -450, -15, 900, 30);
  EXPECT_RECT_NEAR(bar->ScreenRect(), 2 * (10 + 20), 2 * (10 + 260 - 15), 1800, 60);

  // Changing the parent moves the children at the next read.
  panel->sizeDelta = {-120, -20};
  EXPECT_RECT_NEAR(bar->GetRect(), -400, -15, 800, 30);
  // So does a new screen size.
  Screen(960, 540);
  EXPECT_RECT_NEAR(badge->ScreenRect(), 10 + 840 - 5 - 50, 10 + 520 - 5 - 20, 50, 20);
}

TEST_F(RectTransformTest, RotationAndScaleTurnAboutThePivot) {
  GameObject* canvas = Canvas();
  RectTransform* e = Element(canvas, "E", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  e->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  std::array<Vector3, 4> c;
  e->GetWorldCorners(c);
  // A left-handed z rotation of 90 degrees turns +x towards -y... or +y: read it from the engine's own
  // quaternion, and check the corners stay the pivot-centred rectangle turned by it.
  Vector3 x = Quaternion::Euler({0, 0, 90}) * Vector3{200, 0, 0};
  EXPECT_NEAR(c[0].x, 100, 1e-3f);
  EXPECT_NEAR(c[0].y, 100, 1e-3f);
  EXPECT_NEAR(c[3].x, 100 + x.x, 1e-3f);
  EXPECT_NEAR(c[3].y, 100 + x.y, 1e-3f);
  e->GetTransform()->SetLocalEulerAngles({0, 0, 0});
  e->GetTransform()->SetLocalScale({0.5f, 2, 1});
  EXPECT_RECT_NEAR(e->ScreenRect(), 100, 100, 100, 200);
  // A point hits by the rectangle as drawn, not as authored.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*e, {150, 280}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*e, {250, 150}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*e, {150, 280}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, 90, 1e-3f);
  // A rectangle scaled to nothing hits nothing.
  e->GetTransform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*e, {100, 100}, local));
}

TEST_F(RectTransformTest, OffsetsAndEdgeHelpersKeepTheOtherCornerStill) {
  GameObject* canvas = Canvas();
  RectTransform* e = Element(canvas, "E", {0.2f, 0.2f}, {0.8f, 0.8f}, {0.25f, 0.75f}, {10, -10}, {40, 20});
  Rect before = e->ScreenRect();
  e->SetOffsetMin(e->OffsetMin() + Vector2{-30, 5});
  Rect after = e->ScreenRect();
  EXPECT_NEAR(after.XMax(), before.XMax(), 1e-3f);
  EXPECT_NEAR(after.YMax(), before.YMax(), 1e-3f);
  EXPECT_NEAR(after.XMin(), before.XMin() - 30, 1e-3f);
  EXPECT_NEAR(after.YMin(), before.YMin() + 5, 1e-3f);
  e->SetOffsetMax(e->OffsetMax() + Vector2{7, -3});
  Rect last = e->ScreenRect();
  EXPECT_NEAR(last.XMin(), after.XMin(), 1e-3f);
  EXPECT_NEAR(last.XMax(), after.XMax() + 7, 1e-3f);

  // 30 wide, 12 in from the right edge of a 1920-wide canvas.
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 12, 30);
  EXPECT_NEAR(e->ScreenRect().XMax(), 1920 - 12, 1e-3f);
  EXPECT_NEAR(e->ScreenRect().width, 30, 1e-3f);
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 4, 50);
  EXPECT_NEAR(e->ScreenRect().YMax(), 1080 - 4, 1e-3f);
  EXPECT_NEAR(e->ScreenRect().height, 50, 1e-3f);
  // With stretched anchors the size is what the rectangle ends up as, not sizeDelta.
  RectTransform* s = Element(canvas, "S", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(s->GetRect().width, 100, 1e-3f);
  EXPECT_NEAR(s->sizeDelta.x, 100 - 960, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject* canvas = Canvas();
  RectTransform* e = Element(canvas, "E", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  EXPECT_RECT_NEAR(e->ScreenRect(), 955, 535, 10, 10);
  Vector3 p = e->GetTransform()->LocalPosition();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  e->GetTransform()->SetLocalPosition({p.x + 20, p.y - 5, p.z});
  // The field catches up at the next read of the rectangle (or UI update).
  EXPECT_RECT_NEAR(e->ScreenRect(), 975, 530, 10, 10);
  EXPECT_NEAR(e->anchoredPosition.x, 20, 1e-4f);
  EXPECT_NEAR(e->anchoredPosition.y, -5, 1e-4f);
  // And the Transform follows the field the other way.
  e->anchoredPosition = {-100, 0};
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_NEAR(e->GetTransform()->LocalPosition().x, -100, 1e-4f);
}

TEST_F(RectTransformTest, TheStampChangesOnlyWhenTheRectangleDoes) {
  GameObject* canvas = Canvas();
  RectTransform* parent = Element(canvas, "P");
  RectTransform* child = Element(parent->GetGameObject(), "C", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  uint64_t s0 = child->Stamp();
  EXPECT_EQ(child->Stamp(), s0);
  parent->anchoredPosition = parent->anchoredPosition;  // same value written again
  EXPECT_EQ(child->Stamp(), s0);
  parent->anchoredPosition = {1, 0};  // the child moves with its parent
  uint64_t s1 = child->Stamp();
  EXPECT_NE(s1, s0);
  child->GetTransform()->SetLocalScale({2, 2, 1});
  EXPECT_NE(child->Stamp(), s1);
}

}  // namespace

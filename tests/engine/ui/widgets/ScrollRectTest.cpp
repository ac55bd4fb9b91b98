// Scroll views: drags with the rubber band, spring back, clamping, inertia, the wheel, scrollbars,
// and a drag that starts on a button inside.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace widgettest {
namespace {

// A 200 x 200 view at (100,100) with 600 px tall content hanging from its top edge.
class ScrollRectTest : public WidgetScene {
 protected:
  void Build(ScrollMovement movement, bool inertia) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view = Box(canvas, "View", {100, 100, 200, 200});
    view->GetGameObject()->AddComponent<Image>();
    view->GetGameObject()->AddComponent<RectMask>();
    scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = movement;
    scroll->inertia = inertia;
    content = Box(view->GetGameObject(), "Content", {0, 0, 200, 600});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 600};
    scroll->content = content;
    button = MakeButton(content->GetGameObject(), "Item", {0, 0, 200, 50});
    button->GetRectTransform()->anchorMin = button->GetRectTransform()->anchorMax = {0, 1};
    button->GetRectTransform()->pivot = {0, 1};
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  float Y() const { return content->anchoredPosition.y; }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndADragStartedOnAButtonDoesNotClickIt) {
  Build(ScrollMovement::Elastic, false);
  Drag({200, 280}, {200, 310});  // starts on the item, moves the list up by 30
  EXPECT_NEAR(Y(), 30, 1e-3f);
  EXPECT_EQ(clicks, 0);
  Click({200, 320});  // the item's top part is outside the view now: masked away
  EXPECT_EQ(clicks, 0);
  Click({200, 290});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, PastTheEdgeTheRubberBandLagsThenSpringsBack) {
  Build(ScrollMovement::Elastic, false);
  Press({200, 200});
  Input::InjectMouseMove({200, 100}, 0);  // 100 px down: beyond the top edge
  Frame();
  // Shown: the rubber band of 100 px over a 200 px view: (1 - 1 / 1.275) * 200.
  EXPECT_NEAR(Y(), -43.137f, 0.01f);
  Release({200, 100});
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_LE(Y(), 0);  // it springs back without overshooting
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheRange) {
  Build(ScrollMovement::Clamped, false);
  Drag({200, 200}, {200, 100});
  EXPECT_FLOAT_EQ(Y(), 0);
  Drag({200, 110}, {200, 290});
  Drag({200, 110}, {200, 290});
  Drag({200, 110}, {200, 290});
  EXPECT_FLOAT_EQ(Y(), 400);  // 600 content - 200 view
}

TEST_F(ScrollRectTest, ReleasedWhileMovingItGlidesOnAndSlowsDown) {
  Build(ScrollMovement::Elastic, true);
  Drag({200, 110}, {200, 250}, 4);
  const float released = Y();
  Frame();
  const float v1 = scroll->Velocity().y;
  EXPECT_GT(v1, 0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GT(Y(), released);
  EXPECT_LT(scroll->Velocity().y, v1);
}

TEST_F(ScrollRectTest, WheelAndScrollbarMoveTheListAndFollowIt) {
  Build(ScrollMovement::Clamped, false);
  RectTransform* barRt = Box(scroll->GetGameObject(), "Bar", {190, 0, 10, 200});
  barRt->GetGameObject()->AddComponent<Image>();
  auto* bar = barRt->GetGameObject()->AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::BottomToTop;
  bar->handleRect = Stretch(barRt->GetGameObject(), "Handle");
  scroll->verticalScrollbar = bar;
  Frame();
  EXPECT_NEAR(bar->Size(), 1.0f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(bar->Value(), 1);  // at the top
  MoveTo({150, 200});
  Input::InjectScroll({0, -2});  // two steps towards the user: further down the list
  Frame();
  EXPECT_FLOAT_EQ(Y(), 2 * ScrollRect::kUnitsPerWheelStep);
  EXPECT_NEAR(bar->Value(), 1 - 40.0f / 400, 1e-4f);
  bar->SetValue(0);  // the bottom end
  EXPECT_NEAR(Y(), 400, 0.01f);
}

}  // namespace
}  // namespace widgettest

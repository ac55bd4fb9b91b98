// Toggles and their groups, sliders and scrollbars: values, events, visuals and pointer/keyboard input.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetScene.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace widgettest {
namespace {

class ToggleSliderTest : public WidgetScene {
 protected:
  // State and group are written straight to the fields before the listener is added, so building a
  // toggle logs nothing. The listener keeps the name as a bare pointer: pass a string that
  // outlives the toggle, such as a literal.
  Toggle* MakeToggle(GameObject* parent, const char* name, Rect r, ToggleGroup* g, bool on) {
    RectTransform* rt = Box(parent, name, r);
    rt->GetGameObject()->AddComponent<Image>();
    auto* t = rt->GetGameObject()->AddComponent<Toggle>();
    t->isOn = on;
    t->group = g;
    RectTransform* check = Box(rt->GetGameObject(), "Check", {0, 0, 10, 10});
    t->graphic = check->GetGameObject()->AddComponent<Image>();
    t->valueChanged.Add([this, name](bool v) { events.push_back(std::string(name) + (v ? "+" : "-")); });
    return t;
  }
  std::vector<std::string> events;
};

TEST_F(ToggleSliderTest, ToggleGroupKeepsExactlyOneOnAndReportsEachChange) {
  GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle(canvas, "A", {0, 0, 50, 50}, group, true);
  Toggle* b = MakeToggle(canvas, "B", {100, 0, 50, 50}, group, false);
  Toggle* c = MakeToggle(canvas, "C", {200, 0, 50, 50}, group, false);
  Frame();
  Click({125, 25});
  // The toggle that loses its place reports off before the clicked one reports on.
  EXPECT_EQ(events, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_FALSE(a->isOn);
  EXPECT_TRUE(b->isOn);
  events.clear();
  Click({125, 25});  // the only one on cannot be clicked off
  EXPECT_TRUE(b->isOn);
  EXPECT_TRUE(events.empty());
  group->allowSwitchOff = true;
  Click({125, 25});
  EXPECT_FALSE(b->isOn);
  EXPECT_FALSE(group->AnyTogglesOn());
  // A silent change adds no log entry, yet the check mark must still follow it.
  c->SetIsOnWithoutNotify(true);
  EXPECT_EQ(events, (std::vector<std::string>{"B-"}));
  // The check mark shows the state: faded in for on, out for off.
  Frame(1);
  EXPECT_FLOAT_EQ(c->graphic->CanvasRendererColor().a, 1);
  EXPECT_FLOAT_EQ(a->graphic->CanvasRendererColor().a, 0);
}

// No click or setter is involved: the group itself turns A on during the first frame.
TEST_F(ToggleSliderTest, GroupWithNoneOnSwitchesTheFirstOnAtStart) {
  GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle(canvas, "A", {0, 0, 50, 50}, group, false);
  Toggle* b = MakeToggle(canvas, "B", {100, 0, 50, 50}, group, false);
  Frame();
  EXPECT_TRUE(a->isOn);
  EXPECT_FALSE(b->isOn);
}

// A horizontal slider 200 px wide at x 100..300: a handle area with the handle, and a fill.
class SliderTest : public WidgetScene {
 protected:
  // All parts are wired before the one Frame, and the listener is already in place, so a change
  // reported in that frame lands in values too. The handle's pivot is its centre, which therefore
  // sits on the anchor the slider moves.
  Slider* MakeSlider(Slider::Direction d, float min, float max, bool whole) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas, "Slider", {100, 100, 200, 20});
    rt->GetGameObject()->AddComponent<Image>();
    auto* s = rt->GetGameObject()->AddComponent<Slider>();
    s->direction = d;
    s->minValue = min;
    s->maxValue = max;
    s->wholeNumbers = whole;
    RectTransform* area = Stretch(rt->GetGameObject(), "Handle Area");
    RectTransform* handle = Box(area->GetGameObject(), "Handle", {0, 0, 10, 20});
    handle->pivot = {0.5f, 0.5f};
    handle->GetGameObject()->AddComponent<Image>();
    s->handleRect = handle;
    RectTransform* fillArea = Stretch(rt->GetGameObject(), "Fill Area");
    s->fillRect = Stretch(fillArea->GetGameObject(), "Fill");
    s->valueChanged.Add([this](float v) { values.push_back(v); });
    Frame();
    return s;
  }
  std::vector<float> values;
};

TEST_F(SliderTest, PressingAlongTheSliderSetsTheValueAndMovesFillAndHandle) {
  struct Case {
    Slider::Direction direction;
    float min, max;
    bool whole;
    float x;   // pressed at this x, y in the middle,
    float to;  // and let go here
    float expected;
  };
  // The track runs from x 100 to 300, so a press at 150 is (150 - 100) / 200 = 0.25 along it, or
  // 0.75 counted from the right. Letting go at 400 gives 1.5, cut to 1, and at 20 gives -0.4, cut
  // to 0: the ends of -1..1.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 0, 1, false, 150, 150, 0.25f},
      {Slider::Direction::RightToLeft, 0, 1, false, 150, 150, 0.75f},
      {Slider::Direction::LeftToRight, 0, 10, true, 163, 163, 3},   // 3.15 rounds to 3
      {Slider::Direction::LeftToRight, -1, 1, false, 200, 400, 1},  // dragged past the end: clamped
      {Slider::Direction::LeftToRight, -1, 1, false, 200, 20, -1},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh world, though values keeps growing across them. The SetUp after the
    // loop gives the framework's own TearDown a world to take down.
    SetUp();
    Slider* s = MakeSlider(c.direction, c.min, c.max, c.whole);
    Drag({c.x, 110}, {c.to, 110});
    EXPECT_FLOAT_EQ(s->Value(), c.expected) << c.x << " to " << c.to;
    const float n = s->NormalizedValue();
    const bool reversed = c.direction == Slider::Direction::RightToLeft;
    // Anchors count from the left whatever the direction. Right to left at 0.75, the handle is at
    // 0.25, which is x 150 where it was pressed, and the fill reaches from there to the right end.
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, reversed ? 1 - n : n);
    EXPECT_FLOAT_EQ(reversed ? s->fillRect->anchorMin.x : s->fillRect->anchorMax.x, reversed ? 1 - n : n);
    TearDown();
  }
  SetUp();
}

TEST_F(SliderTest, DraggingTheHandleKeepsWhereItWasGrabbedAndArrowsStep) {
  Slider* s = MakeSlider(Slider::Direction::LeftToRight, 0, 1, false);
  s->SetValue(0.5f);
  Frame();
  values.clear();
  // The handle is centred on x 200; grabbed 3 px right of its centre and moved 50 px.
  Drag({203, 110}, {253, 110});
  // The 3 px grab offset is kept, so the centre ends at 250: (250 - 100) / 200 = 0.75. Jumping to
  // the pointer would give 0.765.
  EXPECT_NEAR(s->Value(), 0.75f, 1e-4f);
  EXPECT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.75f, 1e-4f);
  // The drag's press selected the slider, so the arrow steps it by a tenth of its range.
  Key(KeyCode::LeftArrow);
  EXPECT_NEAR(s->Value(), 0.65f, 1e-4f);
  s->SetValueWithoutNotify(0.1f);
  EXPECT_NEAR(values.back(), 0.65f, 1e-4f);
}

// NaN fails every ordered comparison, so a plain clamp can let it through. Infinity also reads
// back as the lower end 2, not the upper end 4.
TEST_F(SliderTest, NonFiniteValuesAreKeptInRange) {
  Slider* s = MakeSlider(Slider::Direction::LeftToRight, 2, 4, false);
  s->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(s->Value(), 2);
  s->SetValue(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(s->Value(), 2);
}

TEST_F(ToggleSliderTest, ScrollbarHandleCoversItsShareAndSnapsToSteps) {
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = Box(canvas, "Bar", {0, 0, 20, 200});
  rt->GetGameObject()->AddComponent<Image>();
  auto* bar = rt->GetGameObject()->AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::BottomToTop;
  RectTransform* area = Stretch(rt->GetGameObject(), "Sliding Area");
  RectTransform* handle = Stretch(area->GetGameObject(), "Handle");
  handle->GetGameObject()->AddComponent<Image>();
  bar->handleRect = handle;
  bar->size = 0.25f;
  bar->value = 1;
  Frame();
  // The handle's low edge is value * (1 - size) = 1 * 0.75, and its high edge lies size above
  // that.
  EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.75f);
  EXPECT_FLOAT_EQ(handle->anchorMax.y, 1);
  // Pressing below the handle pages down by its size.
  Click({10, 20});
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  bar->numberOfSteps = 3;
  bar->SetValue(0.3f);
  // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // Dragging the handle (now 75..125 px high, centre 100) down by 75 px reaches the bottom.
  Drag({10, 100}, {10, 25});
  // A 50 px handle leaves 150 px of travel, so 75 px down is half the range: 0.5 - 0.5 = 0.
  EXPECT_FLOAT_EQ(bar->Value(), 0);
}

}  // namespace
}  // namespace widgettest

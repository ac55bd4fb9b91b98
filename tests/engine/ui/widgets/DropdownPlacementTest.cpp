// An open drop-down list stays inside its canvas: it opens on the other side when the authored side
// has no room, and is cut at the edge (its scroll view reaching the rest) when neither side has.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace widgettest {
namespace {

const std::vector<std::string> kLanguages = {"English",    "简体中文",         "繁體中文",
                                             "Tiếng Việt", "Bahasa Indonesia", "Українська"};

// On the 800 x 600 canvas: a drop-down whose template (relative to the drop-down's lower-left
// corner) holds a masked viewport, content hanging from its top and one item.
struct Layout {
  const char* name;
  Rect dropdown;
  Rect templ;
  float item;
  Rect expected;  // the open list on screen
};
void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.name;
}

class DropdownPlacementTest : public WidgetScene, public ::testing::WithParamInterface<Layout> {
 protected:
  Dropdown* Build(const Layout& l, bool scrollView) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas, "Language", l.dropdown);
    rt->GetGameObject()->AddComponent<Image>();
    auto* d = rt->GetGameObject()->AddComponent<Dropdown>();
    d->colors.fadeDuration = 0;
    d->captionText = Label(rt->GetGameObject(), "Caption", {0, 0, l.dropdown.width, l.dropdown.height});
    RectTransform* templ = Box(rt->GetGameObject(), "Template", l.templ);
    templ->GetGameObject()->AddComponent<Image>();
    RectTransform* viewport = Stretch(templ->GetGameObject(), "Viewport");
    viewport->GetGameObject()->AddComponent<RectMask>();
    RectTransform* content = Stretch(viewport->GetGameObject(), "Content");
    content->anchorMin = {0, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, l.item};
    RectTransform* item = Box(content->GetGameObject(), "Item", {0, 0, l.templ.width, l.item});
    item->anchorMin = item->anchorMax = item->pivot = {0, 1};
    item->GetGameObject()->AddComponent<Image>();
    item->GetGameObject()->AddComponent<Toggle>()->colors.fadeDuration = 0;
    d->itemText = Label(item->GetGameObject(), "Item Label", {0, 0, l.templ.width, l.item});
    if (scrollView) {
      auto* scroll = templ->GetGameObject()->AddComponent<ScrollRect>();
      scroll->horizontal = false;
      scroll->movementType = ScrollMovement::Clamped;
      scroll->inertia = false;
      scroll->viewport = viewport;
      scroll->content = content;
    }
    d->templateRect = templ;
    d->AddOptions(kLanguages);
    Frame();
    return d;
  }
  static Rect ListRect(const Dropdown& d) {
    GameObject* list = d.Items().front()->GetTransform()->Parent()->Parent()->Parent()->GetGameObject();
    EXPECT_EQ(list->Name(), "Dropdown List");
    return list->GetComponent<RectTransform>()->ScreenRect();
  }
};

// Six items of 30 fill a 180 tall list exactly; six of 80 overflow the cut lists.
INSTANTIATE_TEST_SUITE_P(
    Placements, DropdownPlacementTest,
    ::testing::Values(
        // Room below: opens as authored.
        Layout{"Middle", {100, 300, 200, 40}, {0, -180, 200, 180}, 30, {100, 120, 200, 180}},
        Layout{"NearTop", {100, 540, 200, 40}, {0, -180, 200, 180}, 30, {100, 360, 200, 180}},
        // Past the bottom edge: above the drop-down instead.
        Layout{"NearBottom", {100, 20, 200, 40}, {0, -180, 200, 180}, 30, {100, 60, 200, 180}},
        // Authored above, past the top edge: below instead.
        Layout{"AboveNearTop", {100, 540, 200, 40}, {0, 40, 200, 180}, 30, {100, 360, 200, 180}},
        // Wider than the room to the right: hangs to the left, mirrored about the drop-down.
        Layout{"NearRightEdge", {650, 300, 100, 40}, {0, -180, 200, 180}, 30, {550, 120, 200, 180}},
        // Taller than the room on either side: the bigger side (above: 290 .. 600), cut at the edge.
        Layout{"TallerThanEitherSide", {100, 250, 200, 40}, {0, -400, 200, 400}, 80, {100, 290, 200, 310}},
        // Below has more room (0 .. 320): cut at the bottom edge.
        Layout{"TallerBelow", {100, 320, 200, 40}, {0, -400, 200, 400}, 80, {100, 0, 200, 320}}),
    [](const ::testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

TEST_P(DropdownPlacementTest, TheOpenListStaysInsideTheCanvasAndItsLastItemCanBeChosen) {
  const Layout& l = GetParam();
  Dropdown* d = Build(l, true);
  const Vector2 centre = d->GetRectTransform()->ScreenRect().Center();
  Click(centre);
  ASSERT_TRUE(d->IsExpanded());
  const Rect list = ListRect(*d);
  EXPECT_NEAR(list.x, l.expected.x, 0.01f);
  EXPECT_NEAR(list.y, l.expected.y, 0.01f);
  EXPECT_NEAR(list.width, l.expected.width, 0.01f);
  EXPECT_NEAR(list.height, l.expected.height, 0.01f);
  const Rect screen = Canvas::ScreenRect();
  EXPECT_GE(list.XMin(), screen.XMin());
  EXPECT_GE(list.YMin(), screen.YMin());
  EXPECT_LE(list.XMax(), screen.XMax());
  EXPECT_LE(list.YMax(), screen.YMax());
  // The items keep their order, top to bottom, whichever side the list opened on.
  const Rect first = d->Items().front()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(first.YMax(), list.YMax(), 0.01f);

  // Scroll to the end of the list (a no-op when it shows whole) and click its last item.
  MoveTo(list.Center());
  Input::InjectScroll({0, -20});
  Frame();
  const Rect last = d->Items().back()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(last.YMin(), list.YMin(), 0.01f);
  Click(last.Center());
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->Value(), static_cast<int>(kLanguages.size()) - 1);
  Frame();
  EXPECT_EQ(d->captionText->text, "Українська");
}

}  // namespace
}  // namespace widgettest

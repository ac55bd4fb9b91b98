// Pointer routing through canvases, groups and masks; enter/exit, press, click, drag; selection and navigation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/core/Objects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"

namespace widgettest {
namespace {

using EventSystemTest = WidgetScene;

// Records the pointer events an object gets, as "enter", "down", "up", "click", "begin", "drag", "end".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Shared so the exits sent when the world is torn down still have somewhere to go.
  std::shared_ptr<std::vector<std::string>> log;
  void Add(const char* what) { log->push_back(GetGameObject()->Name() + ":" + what); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
};

TEST_F(EventSystemTest, ClicksReachTheFrontMostTargetThroughCanvasesGroupsAndMasks) {
  // A back button covering the screen, and a front one at (100,100)-(300,300) in a second canvas.
  struct Case {
    const char* name;
    int frontOrder;
    bool frontBlocks;
    bool frontInteractable;
    bool maskFront;  // a mask over the front button's left half only
    Vector2 at;
    const char* clicked;  // none: ""
  };
  const Case cases[] = {
      {"front canvas on top", 1, true, true, false, {200, 200}, "Front"},
      {"front canvas sorted below", -1, true, true, false, {200, 200}, "Back"},
      {"group lets rays through", 1, false, true, false, {200, 200}, "Back"},
      {"non-interactable still blocks", 1, true, false, false, {200, 200}, ""},
      {"inside the mask", 1, true, true, true, {150, 200}, "Front"},
      {"masked away", 1, true, true, true, {250, 200}, "Back"},
      {"outside the front button", 1, true, true, false, {500, 200}, "Back"},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string clicked;
    GameObject* back = MakeCanvas(0);
    MakeButton(back, "Back", {0, 0, 800, 600})->onClick.AddListener([&] { clicked = "Back"; });
    GameObject* front = MakeCanvas(c.frontOrder);
    GameObject* holder = front;
    if (c.maskFront) {
      RectTransform* m = Box(front, "Mask", {100, 100, 100, 200});
      m->GetGameObject()->AddComponent<RectMask>();
      holder = m->GetGameObject();
    }
    RectTransform* groupRt = Stretch(holder, "Group");
    auto* group = groupRt->GetGameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.frontBlocks;
    group->interactable = c.frontInteractable;
    Button* fb = MakeButton(groupRt->GetGameObject(), "Front", {0, 0, 200, 200});
    // Inside the mask the button's own box is relative to the mask: keep it at (100,100).
    if (!c.maskFront) fb->GetRectTransform()->anchoredPosition = {100, 100};
    fb->onClick.AddListener([&] { clicked = "Front"; });
    Frame();
    Click(c.at);
    EXPECT_EQ(clicked, c.clicked) << c.name;
    TearDown();
  }
  SetUp();
}

TEST_F(EventSystemTest, EnterExitDownUpClickInOrderAndOnlyOnRelease) {
  auto log = std::make_shared<std::vector<std::string>>();
  GameObject* canvas = MakeCanvas();
  RectTransform* outer = Box(canvas, "Outer", {0, 0, 400, 400});
  outer->GetGameObject()->AddComponent<Image>();
  outer->GetGameObject()->AddComponent<Recorder>()->log = log;
  RectTransform* inner = Box(outer->GetGameObject(), "Inner", {100, 100, 100, 100});
  inner->GetGameObject()->AddComponent<Image>();
  inner->GetGameObject()->AddComponent<Recorder>()->log = log;
  Frame();
  MoveTo({50, 50});
  MoveTo({150, 150});  // into the child: the parent stays entered
  Click({150, 150});
  MoveTo({50, 50});
  MoveTo({600, 500});
  EXPECT_EQ(*log, (std::vector<std::string>{"Outer:enter", "Inner:enter", "Inner:down", "Inner:up", "Inner:click",
                                            "Inner:exit", "Outer:exit"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
  int clicks = 0;
  GameObject* canvas = MakeCanvas();
  MakeButton(canvas, "A", {0, 0, 100, 100})->onClick.AddListener([&] { ++clicks; });
  Frame();
  Press({50, 50});
  Release({300, 300});
  EXPECT_EQ(clicks, 0);
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThreshold) {
  auto log = std::make_shared<std::vector<std::string>>();
  GameObject* canvas = MakeCanvas();
  RectTransform* area = Box(canvas, "Area", {0, 0, 400, 400});
  area->GetGameObject()->AddComponent<Image>();
  area->GetGameObject()->AddComponent<Recorder>()->log = log;
  Frame();
  Drag({100, 100}, {108, 100}, 2);  // 8 px: below the default 10
  EXPECT_EQ(*log, (std::vector<std::string>{"Area:enter", "Area:down", "Area:up", "Area:click"}));
  log->clear();
  Drag({100, 100}, {100, 140}, 2);
  // The object that takes the drag took the press too: it is still clicked (a drag taken by a parent
  // cancels the press instead: see the scroll view tests).
  EXPECT_EQ(*log, (std::vector<std::string>{"Area:down", "Area:begin", "Area:drag", "Area:drag", "Area:up",
                                            "Area:click", "Area:end"}));
}

TEST_F(EventSystemTest, StatesFollowThePointerAndTheSelection) {
  using S = Selectable::SelectionState;
  GameObject* canvas = MakeCanvas();
  Button* b = MakeButton(canvas, "B", {0, 0, 100, 100});
  b->colors.pressedColor = Color(1, 0, 0, 1);
  Frame();
  EXPECT_EQ(b->CurrentState(), S::Normal);
  MoveTo({50, 50});
  EXPECT_EQ(b->CurrentState(), S::Highlighted);
  Press({50, 50});
  EXPECT_EQ(b->CurrentState(), S::Pressed);
  EXPECT_EQ(b->targetGraphic->CanvasRendererColor(), Color(1, 0, 0, 1));
  Release({50, 50});
  EXPECT_EQ(b->CurrentState(), S::Selected);  // a press selects
  Click({500, 500});                          // pressing nothing clears the selection
  EXPECT_EQ(b->CurrentState(), S::Normal);
  EXPECT_EQ(Selected(), nullptr);
  b->interactable = false;  // written directly: seen in the same frame's late update
  Frame();
  EXPECT_EQ(b->CurrentState(), S::Disabled);
  EXPECT_EQ(b->targetGraphic->CanvasRendererColor(), b->colors.disabledColor);
}

TEST_F(EventSystemTest, SpriteSwapShowsEachStatesPictureAndTheImagesOwnWhenNormal) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  auto sprite = [&] { return Sprite::Create(texture, {0, 0, 4, 4}); };
  GameObject* canvas = MakeCanvas();
  Button* b = MakeButton(canvas, "B", {0, 0, 100, 100});
  b->transition = Selectable::Transition::SpriteSwap;
  b->spriteState.highlightedSprite = sprite();
  b->spriteState.pressedSprite = sprite();
  b->spriteState.disabledSprite = sprite();
  Image* image = b->TargetImage();
  ASSERT_NE(image, nullptr);
  Frame();
  EXPECT_EQ(image->overrideSprite, nullptr);
  MoveTo({50, 50});
  EXPECT_EQ(image->overrideSprite, b->spriteState.highlightedSprite);
  Press({50, 50});
  EXPECT_EQ(image->overrideSprite, b->spriteState.pressedSprite);
  Release({50, 50});
  EXPECT_EQ(image->overrideSprite, nullptr);  // selected: no selected sprite, the image's own
  b->SetInteractable(false);
  EXPECT_EQ(image->overrideSprite, b->spriteState.disabledSprite);
}

TEST_F(EventSystemTest, ArrowsTabEnterMoveAndSubmitTheSelection) {
  // Two rows of three: A B C over D E F.
  GameObject* canvas = MakeCanvas();
  std::string pressed;
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  std::vector<Button*> buttons;
  for (int i = 0; i < 6; ++i) {
    Button* b =
        MakeButton(canvas, names[i], {100.0f + 150.0f * static_cast<float>(i % 3), i < 3 ? 400.0f : 200.0f, 100, 50});
    b->onClick.AddListener([&pressed, n = names[i]] { pressed = n; });
    buttons.push_back(b);
  }
  Frame();
  auto selected = [&] { return Selected() ? Selected()->Name() : std::string("-"); };
  Key(KeyCode::RightArrow);  // nothing selected yet: the first in reading order
  EXPECT_EQ(selected(), "A");
  Key(KeyCode::RightArrow);
  EXPECT_EQ(selected(), "B");
  Key(KeyCode::DownArrow);
  EXPECT_EQ(selected(), "E");
  Key(KeyCode::GamepadDpadRight);
  EXPECT_EQ(selected(), "F");
  Key(KeyCode::RightArrow);  // no wrap: stays
  EXPECT_EQ(selected(), "F");
  Key(KeyCode::Tab);  // reading order wraps from the last to the first
  EXPECT_EQ(selected(), "A");
  Input::InjectKey(KeyCode::LeftShift, true, 0);
  Key(KeyCode::Tab);
  Input::InjectKey(KeyCode::LeftShift, false, 0);
  EXPECT_EQ(selected(), "F");
  Key(KeyCode::Return);
  EXPECT_EQ(pressed, "F");
  buttons[4]->interactable = false;  // E is skipped by navigation
  Frame();
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(selected(), "D");
}

TEST_F(EventSystemTest, WrapAroundComesBackInAtTheOtherEnd) {
  GameObject* canvas = MakeCanvas();
  Button* a = MakeButton(canvas, "A", {100, 100, 50, 50});
  MakeButton(canvas, "B", {200, 100, 50, 50});
  Button* c = MakeButton(canvas, "C", {300, 100, 50, 50});
  c->navigation.wrapAround = true;
  Frame();
  EXPECT_EQ(c->FindSelectableOnRight(), a);
  EXPECT_EQ(a->FindSelectableOnLeft(), nullptr);
}

TEST_F(EventSystemTest, KeyboardTapsAndDestroyedTargetsNeverClick) {
  int clicks = 0;
  GameObject* canvas = MakeCanvas();
  // Covers the screen centre, where Space puts its stand-in tap.
  Button* b = MakeButton(canvas, "Centre", {300, 200, 200, 200});
  b->onClick.AddListener([&] { ++clicks; });
  Frame();
  Key(KeyCode::Space);
  EXPECT_EQ(clicks, 0);
  Destroy(b->GetGameObject());
  Frame();
  Click({400, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events_->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, PointerOverUiIsReportedForTheFingerThatIsOverIt) {
  GameObject* canvas = MakeCanvas();
  MakeButton(canvas, "B", {0, 0, 100, 100});
  Frame();
  Input::InjectTouch(3, TouchPhase::Began, {50, 50}, 0);
  Input::InjectTouch(4, TouchPhase::Began, {500, 500}, 0);
  Frame();
  EXPECT_TRUE(events_->IsPointerOverGameObject(3));
  EXPECT_FALSE(events_->IsPointerOverGameObject(4));
  EXPECT_TRUE(UiRaycaster::HitsAny({50, 50}));
  EXPECT_FALSE(UiRaycaster::HitsAny({500, 500}));
}

}  // namespace
}  // namespace widgettest

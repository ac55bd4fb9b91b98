// Overlay canvases seen through the null backend: what is drawn, where, in which order, how faded.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// The box and colour of each quad the canvases draw, in drawing order.
struct DrawnQuad {
  Rect rect;
  Color32 color;
};
// Rebuilds boxes from the draw list: four vertices in a row make one quad, and v and v + 2 are its
// opposite corners. Taking the minimum and maximum of the two gives the same box whichever corner
// comes first. The colour is the first vertex's, so a quad with differing corners would report
// just that one.
std::vector<DrawnQuad> Quads() {
  const UiDrawList& list = UiRenderer::CollectOverlay();
  std::vector<DrawnQuad> out;
  // Adding 3 to v, instead of subtracting from the unsigned size, keeps an empty list from
  // wrapping round to a huge bound.
  for (size_t v = 0; v + 3 < list.vertices.size(); v += 4) {
    Vector2 a = list.vertices[v].position, b = list.vertices[v + 2].position;
    out.push_back({Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)),
                   list.vertices[v].color});
  }
  return out;
}

class UiOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    // Kept beneath the wrapper so that a test can reset and read the counters of what reached the
    // backend.
    inner_ = RenderBackend::CreateNull();
    Renderer::Install(UiRenderer::WrapBackend(inner_));
    Renderer::SetScreenSize(320, 240);
  }
  void TearDown() override {
    Renderer::Uninstall();
    FrameLoop::ResetWorld();
  }
  static GameObject* MakeCanvas(int order = 0) {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  static Image* MakeImage(GameObject* parent, Color c, Vector2 size) {
    GameObject* go = GameObject::Create("Image");
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* image = go->AddComponent<Image>();
    image->color = c;
    image->GetRectTransform()->sizeDelta = size;
    return image;
  }
  std::shared_ptr<RenderBackend> inner_;
};

// On each axis the size is the anchor span plus sizeDelta, and the lower edge is the anchor point
// plus the offset minus pivot x size. Second case in x: 0.5 x 200 + 10 - 0.5 x 20 = 100. Stretched
// case in x: the width is 200 - 20 = 180 and the left edge 100 - 90 = 10.
TEST(RectInParentTest, PlacesItselfByAnchorsPivotAndOffset) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Rect parent{0, 0, 200, 100};
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0, 200, 100}},  // full-screen cover
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {20, 10}, {100, 40, 20, 10}},
      {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {5, 5, 10, 10}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},  // stretched with margins
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 20}, {170, 80, 30, 20}},
  };
  for (const Case& c : cases) {
    // Built on its own, with no GameObject, so RectIn has to work from these fields and the given
    // parent rectangle.
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    Rect r = rt.RectIn(parent);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

TEST_F(UiOverlayTest, ImagesDrawOverTheFrameFadedByTheirGroups) {
  GameObject* canvas = MakeCanvas();
  Image* cover = MakeImage(canvas, {1, 0, 0, 0.8f}, {320, 240});
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].rect.width, 320);
  EXPECT_FLOAT_EQ(quads[0].rect.height, 240);
  EXPECT_FLOAT_EQ(quads[0].rect.x, 0);
  // The group's alpha ends up in the vertex colour: 0.4 x 255 = 102.
  EXPECT_EQ(quads[0].color.a, 102);  // 0.8 x 0.5

  // Clears the counters so that the numbers below belong to this one frame.
  inner_->ResetStats();
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(inner_->Stats().views, 0);  // no camera: the UI alone
  EXPECT_EQ(inner_->Stats().drawCalls, 1);

  // Transparent, disabled or inactive graphics are not drawn.
  cover->color.a = 1;
  // The colour is opaque by now, so an empty list comes from the disabled component and not from
  // alpha.
  cover->SetEnabled(false);
  EXPECT_TRUE(Quads().empty());
  cover->SetEnabled(true);
  // The image is enabled again first; here it is the inactive parent that hides it.
  canvas->SetActive(false);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(UiOverlayTest, CanvasesDrawBySortingOrderThenHierarchy) {
  // The canvas with the higher order is created first, so creation order alone would put red at
  // the front of the list and fail the checks.
  GameObject* top = MakeCanvas(5);
  GameObject* bottom = MakeCanvas(-1);
  MakeImage(top, Color::Red(), {10, 10});
  MakeImage(bottom, Color::Green(), {10, 10});
  Image* child = MakeImage(bottom, Color::Blue(), {10, 10});
  auto* nested = MakeImage(child->GetGameObject(), Color::Yellow(), {4, 4});
  nested->GetRectTransform()->anchoredPosition = {3, 0};
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].color, Color32(Color::Green()));
  EXPECT_EQ(quads[1].color, Color32(Color::Blue()));
  EXPECT_EQ(quads[2].color, Color32(Color::Yellow()));
  EXPECT_EQ(quads[3].color, Color32(Color::Red()));
  // A child is placed inside its parent's rectangle (centred on screen, then offset).
  EXPECT_FLOAT_EQ(quads[2].rect.x, 160 - 2 + 3);
  // The parent is centred at (160, 120), so the 4 x 4 child starts at 160 - 2 + 3 = 161 across and
  // 120 - 2 = 118 up.
  EXPECT_FLOAT_EQ(quads[2].rect.y, 120 - 2);
}

TEST_F(UiOverlayTest, GroupsMultiplyAndCanStopTheWalkUp) {
  GameObject* canvas = MakeCanvas();
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* image = MakeImage(canvas, Color::White(), {1, 1});
  auto* inner = image->GetGameObject()->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*image->GetGameObject()), 0.25f);
  // The walk now ends at the inner group, leaving its own 0.5 without the canvas's factor.
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*image->GetGameObject()), 0.5f);
  // A disabled group loses both its alpha and its ignoreParentGroups, so this 0.5 is the canvas's.
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*image->GetGameObject()), 0.5f);
  // With the inner group disabled, the answer comes from the ancestor. The flags are separate:
  // turning off raycast blocking leaves the image interactable.
  canvas->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::GroupBlocksRaycasts(*image->GetGameObject()));
  EXPECT_TRUE(CanvasGroup::GroupInteractable(*image->GetGameObject()));
}

}  // namespace

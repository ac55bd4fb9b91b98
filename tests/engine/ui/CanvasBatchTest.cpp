// What the canvases hand to the backend: batches by texture and clip, masks, groups, sorting,
// rebuilding only what changed, in-place mesh edits, the blur element and the GUI pass after all.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/core/Objects.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBlur.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Keeps every UI list the frame draws, in order.
class RecordingBackend final : public RenderBackend {
 public:
  std::string Name() const override { return "Recording"; }
  void BeginFrame(int, int, int) override { lists.clear(); }
  void DrawView(const RenderView&, const RenderEnvironment&) override {}
  void DrawUi(const UiDrawList& list) override { lists.push_back(list); }
  void EndFrame() override { ++ended; }
  bool ReadFrame(int&, int&, std::vector<uint8_t>&) override { return false; }
  std::vector<UiDrawList> lists;
  int ended = 0;
};

// Counts how often it is populated.
class CountingGraphic final : public Graphic {
 public:
  int populated = 0;
  void OnPopulateMesh(UiMesh& m) override {
    ++populated;
    Graphic::OnPopulateMesh(m);
  }
};

class RedTopRight final : public Behaviour, public IMeshModifier {
 public:
  void ModifyMesh(UiMesh& m) override { m.Vertices()[2].color = Color32(255, 0, 0, 255); }
};

class LeftHalfOnly final : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 p) const override { return p.x < 960; }
};

class GuiWriter final : public Behaviour {
 public:
  void OnGUI() override {
    UiMesh m;
    Rect r = GuiPass::GuiToScreen({10, 20, 30, 40});
    m.AddQuad(r.Min(), r.Max(), Color32(1, 2, 3, 4), {0, 0}, {1, 1});
    GuiPass::AddMesh(m, nullptr);
  }
};

class CanvasBatchTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    recorder_ = std::make_shared<RecordingBackend>();
    Renderer::Install(UiRenderer::WrapBackend(recorder_));
    canvas_ = Canvas();
    a_ = std::make_shared<Texture2D>(8, 8, "A");
    b_ = std::make_shared<Texture2D>(8, 8, "B");
  }
  Image* Sprited(GameObject* parent, std::shared_ptr<Texture2D> t, Vector2 pos = {0, 0}, Vector2 size = {100, 100}) {
    Image* image = ImageOn(Element(parent, "I", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size));
    image->sprite = Sprite::Create(std::move(t), {0, 0, 8, 8});
    return image;
  }
  const UiDrawList& Drawn() { return UiRenderer::CollectOverlay(); }
  std::shared_ptr<RecordingBackend> recorder_;
  GameObject* canvas_ = nullptr;
  std::shared_ptr<Texture2D> a_, b_;
};

TEST_F(CanvasBatchTest, NeighboursWithOneTextureShareACommandAndMasksClip) {
  Sprited(canvas_, a_);
  Sprited(canvas_, a_);
  Sprited(canvas_, b_);
  Sprited(canvas_, a_);
  const UiDrawList& l = Drawn();
  ASSERT_EQ(l.commands.size(), 3u);
  EXPECT_EQ(l.commands[0].texture, a_.get());
  EXPECT_EQ(l.commands[0].indexCount, 12u);
  EXPECT_EQ(l.commands[1].texture, b_.get());
  EXPECT_EQ(l.commands[2].firstIndex, 18u);

  // A rect mask of 200x100 at the centre, and inside it a mask of 60x60 offset to the right.
  RectTransform* outer = Element(canvas_, "Outer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  outer->GetGameObject()->AddComponent<RectMask>();
  Image* clipped = Sprited(outer->GetGameObject(), a_, {0, 0}, {400, 400});
  RectTransform* inner =
      Element(outer->GetGameObject(), "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {60, 60});
  Image* maskGraphic = ImageOn(inner);
  inner->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Image* deep = Sprited(inner->GetGameObject(), a_, {0, 0}, {400, 400});
  const UiDrawList& m = Drawn();
  ASSERT_EQ(m.commands.size(), 5u);
  const UiDrawCommand& c1 = m.commands[3];
  EXPECT_TRUE(c1.clip);
  EXPECT_EQ(c1.clipX, 860);
  EXPECT_EQ(c1.clipY, 490);
  EXPECT_EQ(c1.clipWidth, 200);
  EXPECT_EQ(c1.clipHeight, 100);
  const UiDrawCommand& c2 = m.commands[4];  // the intersection: x 1010..1060 (cut by the outer), y 510..570
  EXPECT_EQ(c2.clipX, 1010);
  EXPECT_EQ(c2.clipWidth, 50);
  EXPECT_EQ(c2.clipY, 510);
  EXPECT_EQ(c2.clipHeight, 60);
  EXPECT_EQ(c2.indexCount, 6u);  // the hidden mask graphic adds nothing
  // Hits follow the clipping too.
  EXPECT_TRUE(clipped->Raycast({870, 500}));
  EXPECT_FALSE(clipped->Raycast({850, 500}));
  EXPECT_TRUE(deep->Raycast({1050, 540}));
  EXPECT_FALSE(deep->Raycast({1000, 540}));
  EXPECT_TRUE(maskGraphic->Raycast({1050, 540}));  // hidden, yet still catches the pointer
}

TEST_F(CanvasBatchTest, NothingIsRebuiltWhileNothingChanges) {
  auto* g = Element(canvas_, "G")->GetGameObject()->AddComponent<CountingGraphic>();
  Sprited(canvas_, a_);
  Frame();
  uint64_t rebuilds = UiUpdate::RebuildCount();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(UiUpdate::RebuildCount(), rebuilds);
  EXPECT_EQ(g->populated, 1);

  g->color = Color(0, 1, 0, 1);
  Frame();
  EXPECT_EQ(g->populated, 2);
  EXPECT_EQ(Drawn().vertices[0].color, Color32(0, 255, 0, 255));
  // Moving an element re-batches without repopulating: its mesh lives in its own space.
  g->GetRectTransform()->anchoredPosition = {10, 0};
  Frame();
  EXPECT_EQ(g->populated, 2);
  EXPECT_FLOAT_EQ(Drawn().vertices[0].position.x, 920);
  // A new size repopulates.
  g->GetRectTransform()->sizeDelta = {50, 50};
  Frame();
  EXPECT_EQ(g->populated, 3);
}

TEST_F(CanvasBatchTest, InPlaceEditsAndModifiersReachTheDrawList) {
  auto* g = Element(canvas_, "G")->GetGameObject()->AddComponent<CountingGraphic>();
  g->GetGameObject()->AddComponent<RedTopRight>();
  Frame();
  EXPECT_EQ(Drawn().vertices[2].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(Drawn().vertices[0].color, Color32(255, 255, 255, 255));

  g->EditableMesh().Vertices()[0].color = Color32(0, 0, 255, 128);
  g->EditableMesh().Vertices()[0].position.y -= 7;
  g->PushMesh();
  Frame();
  EXPECT_EQ(g->populated, 1);
  EXPECT_EQ(Drawn().vertices[0].color, Color32(0, 0, 255, 128));
  EXPECT_FLOAT_EQ(Drawn().vertices[0].position.y, 490 - 7);
  // An edit without a push is not drawn until pushed.
  g->EditableMesh().Vertices()[0].color = Color32(9, 9, 9, 9);
  Frame();
  EXPECT_EQ(Drawn().vertices[0].color, Color32(0, 0, 255, 128));
}

TEST_F(CanvasBatchTest, GroupsFadeVerticesAndNestedCanvasesSortByTheirOwnOrder) {
  Image* low = Sprited(canvas_, a_);
  auto* group = canvas_->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  EXPECT_EQ(Drawn().vertices[0].color.a, 128);
  group->alpha = 0;
  EXPECT_TRUE(Drawn().commands.empty());
  group->alpha = 1;

  GameObject* top = Canvas(10);
  Sprited(top, b_);
  // A nested canvas that overrides sorting draws above the canvas of order 10.
  RectTransform* nested = Element(canvas_, "Nested");
  auto* nc = nested->GetGameObject()->AddComponent<engine::Canvas>();
  nc->overrideSorting = true;
  nc->sortingOrder = 20;
  Image* over = Sprited(nested->GetGameObject(), a_);
  over->color = Color::Red();
  const UiDrawList& l = Drawn();
  ASSERT_EQ(l.vertices.size(), 12u);
  EXPECT_EQ(l.vertices[0].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(l.vertices[8].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(low->Depth(), 0);
  std::vector<engine::Canvas*> order;
  engine::Canvas::CanvasesInDrawOrder(order);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[2], nc);
  EXPECT_EQ(order[2]->GraphicsInDrawOrder().size(), 1u);
}

TEST_F(CanvasBatchTest, RaycastsHonourGroupsFiltersAndDestruction) {
  Image* image = Sprited(canvas_, a_, {0, 0}, {400, 200});
  EXPECT_TRUE(image->Raycast({960, 540}));
  EXPECT_FALSE(image->Raycast({1200, 540}));
  canvas_->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(image->Raycast({960, 540}));
  canvas_->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  image->GetGameObject()->AddComponent<LeftHalfOnly>();
  EXPECT_TRUE(image->Raycast({950, 540}));
  EXPECT_FALSE(image->Raycast({970, 540}));
  image->raycastTarget = false;
  EXPECT_FALSE(image->Raycast({950, 540}));

  Frame();
  auto* c = canvas_->GetComponent<engine::Canvas>();
  ASSERT_EQ(c->GraphicsInDrawOrder().size(), 1u);
  Destroy(image->GetGameObject());
  Frame();  // destroyed at the end of this frame, after the UI update
  EXPECT_TRUE(c->GraphicsInDrawOrder().empty());
}

TEST_F(CanvasBatchTest, BlurAndTheGuiPassDrawAfterWhatIsBehindThem) {
  Sprited(canvas_, a_);
  auto* blur = Element(canvas_, "Blur")->GetGameObject()->AddComponent<UiBlur>();
  blur->blurRadius = 12;
  Sprited(canvas_, a_);
  canvas_->AddComponent<GuiWriter>();
  Frame();
  ASSERT_EQ(recorder_->lists.size(), 2u);  // the canvases, then the GUI pass
  const UiDrawList& canvases = recorder_->lists[0];
  ASSERT_EQ(canvases.commands.size(), 3u);
  EXPECT_EQ(canvases.commands[1].kind, UiDrawKind::Blur);
  EXPECT_FLOAT_EQ(canvases.commands[1].blurRadius, 12);
  EXPECT_EQ(canvases.commands[2].kind, UiDrawKind::Triangles);
  const UiDrawList& gui = recorder_->lists[1];
  ASSERT_EQ(gui.vertices.size(), 4u);
  // GUI rectangle (10, 20, 30, 40) from the top-left corner of a 1080-high screen.
  EXPECT_FLOAT_EQ(gui.vertices[0].position.x, 10);
  EXPECT_FLOAT_EQ(gui.vertices[0].position.y, 1080 - 60);
  EXPECT_EQ(recorder_->ended, 1);
  // The pass forgets its labels once drawn: the next frame has only what OnGUI adds again.
  canvas_->GetComponent<GuiWriter>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(recorder_->lists.size(), 1u);
  EXPECT_EQ(recorder_->ended, 2);
}

TEST_F(CanvasBatchTest, CrossFadesBlendTheTintOverTime) {
  Image* image = Sprited(canvas_, a_);
  image->CrossFadeColor(Color(0, 0, 0, 1), 0.5f, false, false);
  for (int i = 0; i < 15; ++i) FrameLoop::RunFrame(1.0 / 60);  // 0.25 s
  EXPECT_NEAR(Drawn().vertices[0].color.r, 128, 2);
  for (int i = 0; i < 30; ++i) FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(Drawn().vertices[0].color.r, 0);
  image->CrossFadeAlpha(0.25f, 0, true);  // at once
  EXPECT_EQ(Drawn().vertices[0].color.a, 64);
  EXPECT_EQ(image->color, Color::White());  // the authored colour is untouched
}

}  // namespace

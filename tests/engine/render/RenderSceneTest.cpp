// The renderer's scene work, seen through the null backend: no GL needed.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// Renderer, FrameLoop, SceneManager, RenderSettings and QualitySettings are all reached through
// static calls, so what one test sets would carry over to the next. SetUp therefore gives each
// test a fresh world with one scene and a null backend that counts its work, and TearDown takes
// the renderer, the world and the render settings back.
class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    backend_ = RenderBackend::CreateNull();
    Renderer::Install(backend_);
    Renderer::SetScreenSize(320, 240);
    // Set for each test, because TearDown does not put the quality level back.
    QualitySettings::SetQualityLevel(2);
  }
  void TearDown() override {
    Renderer::Uninstall();
    FrameLoop::ResetWorld();
    RenderSettings::Reset();
  }
  std::shared_ptr<RenderBackend> backend_;
};

// A headless game's null backend asks for no draw lists: the frame runs, no camera's work is done.
TEST_F(RenderSceneTest, ANullBackendThatCountsNothingIsGivenNothing) {
  // SetUp has already installed a counting backend; it has to make way for one created with false.
  Renderer::Uninstall();
  backend_ = RenderBackend::CreateNull(false);
  Renderer::Install(backend_);
  auto scene = rendertest::BuildFogScene();
  FrameLoop::RunFrame(1.0 / 60);
  // The frame itself is still counted, which shows that only the camera work was left out.
  EXPECT_EQ(backend_->Stats().frames, 1);
  EXPECT_EQ(backend_->Stats().views, 0);
  EXPECT_EQ(backend_->Stats().drawCalls, 0);
  // Visibility is found while a camera's view is worked out, so with no view done the boxes stay
  // invisible, even those in front of the camera.
  for (auto* b : scene.boxes) EXPECT_FALSE(b->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderSceneTest, NullBackendRendersTheFogSceneHeadless) {
  auto scene = rendertest::BuildFogScene();
  // The counters add up over frames: one camera gives 2 views in two frames, four boxes give 8
  // draws, and a cube is 12 triangles. The box at z = 50 lies past the fog's end at 40 but inside
  // the far clip at 100, so it is drawn too.
  FrameLoop::RunFrame(1.0 / 60);
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(backend_->Stats().frames, 2);
  EXPECT_EQ(backend_->Stats().views, 2);
  EXPECT_EQ(backend_->Stats().drawCalls, 8);
  EXPECT_EQ(backend_->Stats().triangles, 8 * 12);
  for (auto* b : scene.boxes) EXPECT_TRUE(b->GetComponent<MeshRenderer>()->IsVisible());

  // The capture has to exist before the call whose message it is to catch. A null backend has no
  // pixels, so the screenshot reports failure instead of writing a file.
  LogCapture cap;
  EXPECT_FALSE(Screenshot::Capture(::testing::TempDir() + "none.png"));
  EXPECT_TRUE(cap.ContainsSubstring("[Screenshot] no frame to save"));
}

TEST_F(RenderSceneTest, OnlyWhatTheCameraSeesIsDrawn) {
  auto scene = rendertest::BuildFogScene();
  // The camera is never moved or turned, so it looks along +z from the origin. Each of the five
  // boxes added here is ruled out for a different reason.
  GameObject* behind = rendertest::AddBox({0, 0, -5}, 1, scene.material);
  GameObject* far = rendertest::AddBox({0, 0, 150}, 1, scene.material);  // past the far clip
  GameObject* hidden = rendertest::AddBox({1, 0, 8}, 1, scene.material);
  hidden->SetActive(false);
  GameObject* disabled = rendertest::AddBox({-1, 0, 8}, 1, scene.material);
  disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
  GameObject* otherLayer = rendertest::AddBox({0, 1, 8}, 1, scene.material);
  otherLayer->SetLayer(5);
  // Clears bit 5 alone, matching SetLayer(5) above; the boxes on other layers stay in the mask.
  scene.camera->cullingMask = LayerMask::Everything & ~(1u << 5);

  FrameLoop::RunFrame(1.0 / 60);
  // Nine boxes exist, and the four from BuildFogScene are the ones left to draw.
  EXPECT_EQ(backend_->Stats().drawCalls, 4);
  EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->IsVisible());
  EXPECT_FALSE(far->GetComponent<MeshRenderer>()->IsVisible());
  EXPECT_FALSE(otherLayer->GetComponent<MeshRenderer>()->IsVisible());
  EXPECT_TRUE(scene.boxes[0]->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderSceneTest, EveryEnabledCameraDrawsAndMainPrefersTheTag) {
  GameObject* a = GameObject::Create("A");
  Camera* first = a->AddComponent<Camera>();
  GameObject* b = GameObject::Create("B");
  Camera* tagged = b->AddComponent<Camera>();
  // With no tagged camera, the one created first is the main one.
  EXPECT_EQ(Camera::Main(), first);
  b->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  // The tag counts only on an enabled camera, so the choice falls back to the first.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  a->SetActive(false);
  // One camera is disabled and the other sits on an inactive object, so Main gives null; callers
  // have to allow for that.
  EXPECT_EQ(Camera::Main(), nullptr);
  tagged->SetEnabled(true);
  a->SetActive(true);
  FrameLoop::RunFrame(1.0 / 60);
  // The view count runs on through the test: 2 after this frame, 4 after the next, which still
  // draws both cameras, and 5 once B is gone.
  EXPECT_EQ(backend_->Stats().views, 2);
  Destroy(b);  // at the end of the next frame, which still draws it
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(Camera::Main(), first);
  EXPECT_EQ(backend_->Stats().views, 4);
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(backend_->Stats().views, 5);
}

TEST_F(RenderSceneTest, SharedMaterialRecoloursAllUsersAndMaterialGivesACopy) {
  auto m = std::make_shared<Material>();
  GameObject* a = rendertest::AddBox({0, 0, 5}, 1, m);
  GameObject* b = rendertest::AddBox({1, 0, 5}, 1, m);
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  // The change goes through ra but lands on m itself, which rb also holds.
  ra->SharedMaterial()->SetMainColor(Color::Red());
  EXPECT_EQ(rb->SharedMaterial()->MainColor(), Color::Red());

  // Asking for the material, rather than the shared one, gives this renderer a copy of its own.
  // From here on, changes to own reach neither m nor rb.
  auto own = ra->GetMaterial();
  EXPECT_NE(own, m);
  EXPECT_EQ(own, ra->GetMaterial());  // one copy, kept
  EXPECT_EQ(own->Name(), m->Name() + " (Instance)");
  own->SetMainColor(Color::Blue());
  own->EnableKeyword("_EMISSION");
  EXPECT_EQ(m->MainColor(), Color::Red());
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(rb->SharedMaterial(), m);
}

TEST_F(RenderSceneTest, TransparentDrawsComeAfterOpaqueFarthestFirst) {
  // A recording backend shows the order handed over.
  struct Recorder : RenderBackend {
    // Views are stored by value, so they can be examined after the frame has ended.
    std::vector<RenderView> views;
    std::string Name() const override { return "Recorder"; }
    void BeginFrame(int, int, int) override {}
    void DrawView(const RenderView& v, const RenderEnvironment&) override { views.push_back(v); }
    void EndFrame() override {}
    bool ReadFrame(int&, int&, std::vector<uint8_t>&) override { return false; }
  };
  auto rec = std::make_shared<Recorder>();
  Renderer::Install(rec);
  GameObject* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>();
  auto glass = std::make_shared<Material>("Unlit");
  glass->SetTransparent(true);
  // The near box is made before the far one, so handing the draws over in creation order would
  // fail the test.
  GameObject* nearGlass = rendertest::AddBox({0, 0, 4}, 1, glass);
  GameObject* farGlass = rendertest::AddBox({0, 0, 9}, 1, glass);
  rendertest::AddBox({0, 0, 6}, 1, std::make_shared<Material>());
  FrameLoop::RunFrame(1.0 / 60);
  // ASSERT stops the test here if no view came, before views[0] is read.
  ASSERT_EQ(rec->views.size(), 1u);
  const RenderView& v = rec->views[0];
  ASSERT_EQ(v.opaque.size(), 1u);
  ASSERT_EQ(v.transparent.size(), 2u);
  // The model matrix carries the box's position, which tells the draws apart: z = 9 has to come
  // first, then z = 4.
  EXPECT_NEAR(v.transparent[0].model.GetPosition().z, farGlass->GetTransform()->Position().z, 1e-4);
  EXPECT_NEAR(v.transparent[1].model.GetPosition().z, nearGlass->GetTransform()->Position().z, 1e-4);
  Renderer::Install(backend_);
}

TEST_F(RenderSceneTest, PostProcessVolumesGiveTheirEnabledEffectsByPriority) {
  GameObject* g = GameObject::Create("Volumes");
  // This volume keeps the default priority, and the second one on the same object outranks it with
  // 5.
  auto* low = g->AddComponent<PostProcessVolume>();
  low->profile = std::make_shared<PostProcessProfile>("Low");
  low->profile->AddSettings<Bloom>()->intensity = 1.0f;
  low->profile->AddSettings<Vignette>()->intensity = 0.3f;
  auto* high = g->AddComponent<PostProcessVolume>();
  high->priority = 5;
  high->profile = std::make_shared<PostProcessProfile>("High");
  high->profile->AddSettings<Bloom>()->intensity = 4.0f;
  high->profile->AddSettings<Vignette>()->enabled = false;

  PostProcessStack s = PostProcessVolume::Resolve();
  ASSERT_TRUE(s.bloom);
  // Both profiles hold a Bloom, and the one from the volume with priority 5 wins: 4.0, neither 1.0
  // nor a mix.
  EXPECT_FLOAT_EQ(s.bloom->intensity, 4.0f);
  EXPECT_FALSE(s.vignette);  // the higher volume switches it off
  // Neither profile has this effect, so it stays unset.
  EXPECT_FALSE(s.colorGrading);

  // Without the higher volume both effects come from the lower one, including the vignette that
  // had been switched off.
  high->SetEnabled(false);
  s = PostProcessVolume::Resolve();
  ASSERT_TRUE(s.bloom);
  EXPECT_FLOAT_EQ(s.bloom->intensity, 1.0f);
  ASSERT_TRUE(s.vignette);
  low->SetEnabled(false);
  EXPECT_FALSE(PostProcessVolume::Resolve().Any());
}

TEST_F(RenderSceneTest, SpriteAndTextRenderersBuildTheirQuads) {
  auto tex = std::make_shared<Texture2D>(200, 100, "Pic");
  auto sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), {0.5f, 0.0f});
  GameObject* s = GameObject::Create("Sprite");
  auto* sr = s->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sr->WorldBounds().Size(), Vector3::Zero());  // no sprite: nothing to draw
  sr->SetSprite(sprite);
  // At the default scale 100 pixels make one unit, so the 200 by 100 picture measures 2 by 1.
  Bounds b = sr->WorldBounds();
  EXPECT_NEAR(b.Size().x, 2.0f, 1e-5);
  EXPECT_NEAR(b.Size().y, 1.0f, 1e-5);
  EXPECT_NEAR(b.Min().y, 0.0f, 1e-5);  // pivot at the bottom edge

  GameObject* t = GameObject::Create("Label");
  auto* tm = t->AddComponent<TextMesh>();
  tm->text = "HI\nTHERE";
  tm->anchor = TextAnchor::MiddleCenter;
  Bounds tb = tm->WorldBounds();
  EXPECT_GT(tb.Size().x, 0.5f);
  EXPECT_NEAR(tb.center.x, 0.0f, 0.15f);
  EXPECT_NEAR(tb.center.y, 0.0f, 0.15f);
  // The bounds follow the public fields at once, with no frame run in between; twice the character
  // size gives twice the width.
  tm->characterSize = 2;
  EXPECT_NEAR(tm->WorldBounds().Size().x, tb.Size().x * 2, 1e-3);
  tm->text.clear();
  // Empty text gives no mesh at all, not an empty one, so the pointer has to be checked before
  // use.
  EXPECT_EQ(tm->TextMeshData(), nullptr);
}

}  // namespace

// The UI pass through a real GL context (SDL's offscreen driver over Mesa): what the geometry
// tests cannot see — scissor clipping, texture sampling, the radial fill as drawn, the blur of
// what is behind, and the GUI pass on top.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../support/OffscreenGL.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBlur.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"

// The GL driver keeps allocations until the process ends; the leak check stays off for this
// program only (address and undefined-behaviour checks stay on).
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // 0..255 red, green, blue at screen pixel (x, y) from the bottom-left.
  std::array<int, 3> At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

class UiGLPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { skip_ = test_support::OpenOffscreenGL(kWidth, kHeight, window_, backend_); }
  static void TearDownTestSuite() { test_support::CloseOffscreenGL(window_, backend_); }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    FrameLoop::ResetWorld();
    UiModule::Install();
    SceneManager::CreateScene("Test");
    Renderer::Install(UiRenderer::WrapBackend(backend_));
    Renderer::SetScreenSize(kWidth, kHeight);
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  void TearDown() override {
    if (skip_.empty()) FrameLoop::ResetWorld();
  }
  // An element with its bottom-left corner at (x, y) of the screen.
  static RectTransform* At(GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create("E");
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return rt;
  }
  static Frame Render() {
    FrameLoop::RunFrame(1.0 / 60);
    Frame f;
    EXPECT_TRUE(Renderer::Backend()->ReadFrame(f.width, f.height, f.rgba));
    return f;
  }
  GameObject* canvas_ = nullptr;
  static inline Window* window_ = nullptr;
  static inline std::shared_ptr<RenderBackend> backend_;
  static inline std::string skip_;
};

TEST_F(UiGLPixels, MasksClipAndTexturesSample) {
  RectTransform* mask = At(canvas_, 100, 100, 50, 40);
  mask->GetGameObject()->AddComponent<RectMask>();
  GameObject* big = At(mask->GetGameObject(), -100, -100, 300, 300)->GetGameObject();
  big->AddComponent<Image>()->color = Color::Green();
  // A picture black on the left, white on the right, sampled without smoothing.
  auto texture = std::make_shared<Texture2D>(2, 1, "Halves");
  texture->SetPixel(0, 0, Color::Black());
  texture->SetPixel(1, 0, Color::White());
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  Image* halves = At(canvas_, 200, 20, 100, 50)->GetGameObject()->AddComponent<Image>();
  halves->sprite = Sprite::Create(texture, {0, 0, 2, 1});
  halves->color = Color(1, 0, 0, 1);  // tints: black stays black, white turns red

  Frame f = Render();
  ASSERT_EQ(f.width, kWidth);
  EXPECT_EQ(f.At(101, 101), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(f.At(148, 138), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(f.At(98, 120), (std::array<int, 3>{0, 0, 0}));   // left of the mask
  EXPECT_EQ(f.At(120, 141), (std::array<int, 3>{0, 0, 0}));  // above it
  EXPECT_EQ(f.At(210, 40), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(f.At(290, 40), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(UiGLPixels, ARadialFillShowsItsShareOnScreen) {
  Image* pie = At(canvas_, 60, 20, 200, 200)->GetGameObject()->AddComponent<Image>();
  pie->type = Image::Type::Filled;
  pie->fillMethod = Image::FillMethod::Radial360;
  pie->fillOrigin = 0;  // from the bottom, clockwise: the lower-left quarter first
  pie->fillAmount = 0.25f;
  Frame f = Render();
  EXPECT_EQ(f.At(100, 60)[0], 255);   // lower left
  EXPECT_EQ(f.At(220, 60)[0], 0);     // lower right
  EXPECT_EQ(f.At(100, 180)[0], 0);    // upper left
  EXPECT_EQ(f.At(159, 118)[0], 255);  // just inside, next to the centre
}

TEST_F(UiGLPixels, BlurSoftensWhatIsBehindAndTheGuiPassDrawsOnTop) {
  // A white left half behind a blur element over the middle of the screen.
  At(canvas_, 0, 0, 160, 240)->GetGameObject()->AddComponent<Image>();
  auto* blur = At(canvas_, 100, 60, 120, 120)->GetGameObject()->AddComponent<UiBlur>();
  blur->blurRadius = 20;
  struct Label : Behaviour {
    void OnGUI() override {
      UiMesh m;
      Rect r = GuiPass::GuiToScreen({10, 10, 20, 20});  // top-left corner, y downwards
      m.AddQuad(r.Min(), r.Max(), Color32(0, 0, 255, 255), {0, 0}, {1, 1});
      GuiPass::AddMesh(m, nullptr);
    }
  };
  canvas_->AddComponent<Label>();
  Frame f = Render();
  int nearEdgeLeft = f.At(156, 120)[0], nearEdgeRight = f.At(164, 120)[0];
  EXPECT_GT(nearEdgeLeft, 120);
  EXPECT_LT(nearEdgeLeft, 250);
  EXPECT_GT(nearEdgeRight, 5);
  EXPECT_LT(nearEdgeRight, 140);
  EXPECT_EQ(f.At(60, 120)[0], 255);  // outside the blur the picture is as it was
  EXPECT_EQ(f.At(260, 120)[0], 0);
  EXPECT_EQ(f.At(20, kHeight - 20), (std::array<int, 3>{0, 0, 255}));  // over the white half
}

}  // namespace

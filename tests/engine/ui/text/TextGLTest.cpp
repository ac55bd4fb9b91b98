// Labels as real pixels: the glyph atlas reaches the GPU the right way up and in the right place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../../support/OffscreenGL.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Brightness at screen coordinates from the bottom-left.
  float At(float fx, float fy) const {
    // Clamping makes a probe beyond the edge read the nearest border pixel instead of memory
    // outside the buffer.
    const int x = std::clamp(static_cast<int>(fx), 0, width - 1);
    const int y = std::clamp(static_cast<int>(fy), 0, height - 1);
    // Rows are stored from the top down, so y is flipped: in a 240-pixel-high frame, y = 0 reads
    // row 239.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return (p[0] + p[1] + p[2]) / (3 * 255.0f);
  }
};

class TextGLTest : public ::testing::Test {
 protected:
  // One window and backend serve the whole suite. A non-empty result is the reason why no context
  // could be opened, and each test then skips.
  static void SetUpTestSuite() { skipReason_ = test_support::OpenOffscreenGL(kWidth, kHeight, window_, backend_); }
  static void TearDownTestSuite() { test_support::CloseOffscreenGL(window_, backend_); }
  void SetUp() override {
    // The skip returns from SetUp before anything is installed. TearDown still runs after a skip,
    // which is why it checks the reason again.
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    Font::Install();
    // The root has to be set before FullScreenLabel loads its font by relative path.
    Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    Renderer::Install(UiRenderer::WrapBackend(backend_));
    Renderer::SetScreenSize(kWidth, kHeight);
  }
  void TearDown() override {
    if (skipReason_.empty()) FrameLoop::ResetWorld();
  }
  static Frame Render() {
    FrameLoop::RunFrame(1.0 / 60);
    Frame f;
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a Frame.
    EXPECT_TRUE(backend_->ReadFrame(f.width, f.height, f.rgba));
    return f;
  }
  // A label filling the screen, its local origin at the screen's bottom-left corner.
  static Text* FullScreenLabel(const std::string& text, int size) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Label");
    go->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto* label = go->AddComponent<Text>();
    label->font = Resources::Load<Font>("Fonts/General_Bold");
    label->fontSize = size;
    label->text = text;
    label->alignment = TextAnchor::MiddleCenter;
    RectTransform* rt = label->GetRectTransform();
    rt->sizeDelta = {kWidth, kHeight};
    // The anchors stay at the screen's centre (160, 120), and the offset of (-160, -120) brings
    // the lower-left pivot to (0, 0). Glyph corners in label space can therefore be passed to
    // Frame::At as they are.
    rt->pivot = {0, 0};
    rt->anchoredPosition = {-kWidth / 2.0f, -kHeight / 2.0f};
    return label;
  }
  static inline Window* window_ = nullptr;
  static inline std::shared_ptr<RenderBackend> backend_;
  static inline std::string skipReason_;
};

TEST_F(TextGLTest, AGlyphIsDrawnUprightInsideItsQuad) {
  Text* label = FullScreenLabel("T", 160);
  // Lays the text out now, so that characters[0] exists before the first frame runs.
  label->ForceMeshUpdate();
  const TextCharacterInfo& t = label->GetTextInfo().characters[0];
  const Frame f = Render();
  ASSERT_EQ(f.width, kWidth);
  const float x0 = t.bottomLeft.x, x1 = t.topRight.x, y0 = t.bottomLeft.y, y1 = t.topRight.y;
  const float cx = (x0 + x1) / 2, w = x1 - x0, h = y1 - y0;
  // The stem is centred, so this probe would also pass on a flipped glyph. The bar probe and the
  // two empty bottom corners are what tell upright from upside down.
  EXPECT_GT(f.At(cx, y0 + h * 0.2f), 0.8f);              // the stem
  EXPECT_GT(f.At(x0 + w * 0.1f, y1 - h * 0.05f), 0.8f);  // the bar, at the top
  EXPECT_LT(f.At(x0 + w * 0.1f, y0 + h * 0.1f), 0.2f);   // nothing at the bottom corners
  EXPECT_LT(f.At(x1 - w * 0.1f, y0 + h * 0.1f), 0.2f);
  EXPECT_LT(f.At(x0 - 10, (y0 + y1) / 2), 0.05f);  // outside the quad
}

TEST_F(TextGLTest, LabelsInEveryLanguageLeaveInk) {
  // Escaped bytes reach the label unchanged, whatever encoding the compiler assumes for the
  // source.
  const char* samples[] = {
      "Quick fox",
      "\xE5\xBF\xAB\xE9\x80\x9F\xE7\x9A\x84\xE7\x8B\x90\xE7\x8B\xB8",
      "\xE6\x95\x8F\xE6\x8D\xB7\xE7\x9A\x84\xE7\x8B\x90\xE7\x8B\xB8",
      "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t",
      "Selamat datang",
      "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD0\xB0",
  };
  for (const char* sample : samples) {
    // Starts each sample in an empty world, so ink from the previous label cannot count for this
    // one.
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    Text* label = FullScreenLabel(sample, 40);
    label->ForceMeshUpdate();
    const Frame f = Render();
    // Every visible character has ink at some pixel of its quad.
    for (const TextCharacterInfo& c : label->GetTextInfo().characters) {
      // Characters without a visible glyph, such as a space, would fail the ink check.
      if (!c.isVisible) continue;
      float ink = 0;
      // Steps through the quad one pixel at a time and keeps the brightest value, so a glyph
      // passes on its best pixel and an empty quad stays at 0.
      for (float y = c.bottomLeft.y; y < c.topRight.y; y += 1)
        for (float x = c.bottomLeft.x; x < c.topRight.x; x += 1) ink = std::max(ink, f.At(x, y));
      EXPECT_GT(ink, 0.7f) << sample << " U+" << std::hex << static_cast<unsigned>(c.character);
    }
  }
}

}  // namespace

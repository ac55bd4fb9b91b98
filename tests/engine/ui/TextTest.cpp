// Labels on an overlay canvas seen through the null backend: their glyph quads, per-character edits
// pushed back without a new layout, and the caret geometry input fields use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// Lays out labels on an overlay canvas and reads back the draw list, atlas textures and text info
// that result. MakeLabel only fills in fields; the layout happens later, when a test collects the
// overlay, runs a frame or forces a mesh update. The null backend sits behind the UI wrapper, so
// everything can be checked without a graphics device. Quads arrive as four consecutive vertices
// per visible character, which is why the tests index vertices in steps of four.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Font::Install();
    Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    // Kept as a member so that a test can swap in a backend that does not draw and later wrap this
    // one again.
    inner_ = RenderBackend::CreateNull();
    Renderer::Install(UiRenderer::WrapBackend(inner_));
    Renderer::SetScreenSize(320, 240);
  }
  void TearDown() override {
    Renderer::Uninstall();
    FrameLoop::ResetWorld();
  }
  // Puts the label under a canvas of its own, with the regular font at size 20. Callers may still
  // change any field before the first layout, since nothing has been laid out on return.
  Text* MakeLabel(const std::string& content, Vector2 size = {200, 100}) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Label");
    go->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto* label = go->AddComponent<Text>();
    label->font = Resources::Load<Font>("Fonts/General_Regular");
    label->fontSize = 20;
    label->text = content;
    label->GetRectTransform()->sizeDelta = size;
    return label;
  }
  std::shared_ptr<RenderBackend> inner_;
};

TEST_F(TextTest, DrawsOneQuadPerVisibleCharacterInsideItsRectangle) {
  Text* label = MakeLabel("Hi <b>there</b>");
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 7u * 4);  // "Hithere"; the space has no quad
  ASSERT_EQ(list.commands.size(), 1u);
  const Texture* atlas = list.commands[0].texture;
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas, label->MainTexture());
  // The label's box is centred on the 320 x 240 screen: 60..260 by 70..170; text starts top-left.
  for (const UiDrawVertex& v : list.vertices) {
    EXPECT_GE(v.position.x, 60);
    EXPECT_LE(v.position.x, 260);
    EXPECT_GE(v.position.y, 70);
    EXPECT_LE(v.position.y, 170);
  }
  // The first glyph starts within 5 pixels of the box's left edge at 60, and its top is within 20
  // pixels of the box's top at 170.
  EXPECT_LT(list.vertices[0].position.x, 65);
  EXPECT_GT(list.vertices[1].position.y, 150);
  // The atlas texture is white with the coverage in alpha.
  auto* pixels = dynamic_cast<const Texture2D*>(atlas);
  ASSERT_NE(pixels, nullptr);
  int covered = 0;
  for (int y = 0; y < pixels->Height(); ++y)
    for (int x = 0; x < pixels->Width(); ++x) {
      const Color32 p = pixels->GetPixel32(x, y);
      EXPECT_EQ(p.r, 255);
      covered += p.a > 0;
    }
  EXPECT_GT(covered, 50);
}

// A renderer that never draws (a headless game) gets no copy of the atlas pages; once one that
// draws is installed, the page's real pixels are there.
TEST_F(TextTest, AtlasPixelsAreCopiedOnlyForARendererThatDraws) {
  Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateNull(false)));
  Text* label = MakeLabel("Quiet");
  UiRenderer::CollectOverlay();
  // A texture is still handed out so that the draw list has something to refer to, but it carries
  // no pixel data.
  auto* standIn = dynamic_cast<const Texture2D*>(label->MainTexture());
  ASSERT_NE(standIn, nullptr);
  EXPECT_TRUE(standIn->Data().empty());

  Renderer::Install(UiRenderer::WrapBackend(inner_));
  // The text is unchanged and no overlay is collected in between: asking for the texture after the
  // switch is enough to get the real pixels.
  auto* pixels = dynamic_cast<const Texture2D*>(label->MainTexture());
  ASSERT_NE(pixels, nullptr);
  EXPECT_GT(pixels->Width(), 1);
  int covered = 0;
  for (int y = 0; y < pixels->Height(); ++y)
    for (int x = 0; x < pixels->Width(); ++x) covered += pixels->GetPixel32(x, y).a > 0;
  EXPECT_GT(covered, 50);
}

TEST_F(TextTest, GlyphsAddedWhileNothingDrawsReachTheAtlasTextureOnceABackendDraws) {
  // A size no other label uses: a fresh atlas.
  Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateNull(false)));
  Text* label = MakeLabel("Hi");
  // Replaces the size 20 from MakeLabel before any layout has run, so the label's glyphs are only
  // ever requested at size 23.
  label->fontSize = 23;
  // The first frame lays out "Hi"; the second adds t, h, e and r to an atlas already in use. Both
  // happen while nothing draws, so neither set of glyphs has been copied to a texture yet.
  FrameLoop::RunFrame(1.0 / 60);
  label->text = "Hi there";
  FrameLoop::RunFrame(1.0 / 60);
  Renderer::Install(UiRenderer::WrapBackend(inner_));
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 7u * 4);
  ASSERT_EQ(list.commands.size(), 1u);
  auto* atlas = dynamic_cast<const Texture2D*>(list.commands[0].texture);
  ASSERT_NE(atlas, nullptr);
  ASSERT_GT(atlas->Width(), 0);
  // The buffer must hold the full page before the loops below read single pixels from it.
  ASSERT_EQ(atlas->Data().size(),
            static_cast<std::size_t>(atlas->Width()) * atlas->Height() * Texture2D::BytesPerPixel(atlas->Format()));
  // Every glyph quad samples coverage: the glyphs of both texts are in the pixels.
  for (std::size_t q = 0; q < list.vertices.size(); q += 4) {
    // Vertices 0 and 2 of a quad are opposite corners. The loops take the minimum and maximum of
    // each axis, so they work whichever way the texture coordinates run, and scale by the page
    // size: u = 0.5 on a page 256 wide is column 128.
    const Vector2 a = list.vertices[q].uv, c = list.vertices[q + 2].uv;
    int covered = 0;
    for (int y = static_cast<int>(std::min(a.y, c.y) * atlas->Height());
         y < static_cast<int>(std::max(a.y, c.y) * atlas->Height()); ++y)
      for (int x = static_cast<int>(std::min(a.x, c.x) * atlas->Width());
           x < static_cast<int>(std::max(a.x, c.x) * atlas->Width()); ++x)
        covered += atlas->GetPixel32(x, y).a > 0;
    EXPECT_GT(covered, 0) << "glyph quad " << q / 4;
  }
}

TEST_F(TextTest, GlyphsLandOnWholeScreenPixelsWhereverTheLabelSits) {
  Text* label = MakeLabel("Sharp");
  // The fractions would show without snapping: the box's left edge moves from 60 to 70.3 and its
  // top from 170 to 165.4.
  label->GetRectTransform()->anchoredPosition = {10.3f, -4.6f};
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 20u);
  for (const UiDrawVertex& v : list.vertices) {
    EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f);
    EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f);
  }
}

TEST_F(TextTest, GlyphsOfTwoSizesDrawFromTheirOwnAtlases) {
  Text* label = MakeLabel("a<size=40>b</size>c");
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 12u);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_NE(list.commands[0].texture, list.commands[1].texture);
  // Each quad takes 6 indices, so three characters need 18: 12 for 'a' and 'c' at size 20, and 6
  // for 'b' at size 40.
  EXPECT_EQ(list.commands[0].indexCount + list.commands[1].indexCount, 18u);
  // The mesh of the label's own size comes first and holds 'a' and 'c'.
  EXPECT_EQ(list.commands[0].texture, label->MainTexture());
  EXPECT_EQ(list.commands[0].indexCount, 12u);
}

TEST_F(TextTest, GlyphsAddedLaterReachTheTexture) {
  Text* label = MakeLabel("i");
  // Collecting once puts the atlas texture into use with only the 'i', so the W has to arrive as
  // an update to it.
  UiRenderer::CollectOverlay();
  label->SetText("iW");
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 8u);
  auto* atlas = dynamic_cast<const Texture2D*>(list.commands[0].texture);
  ASSERT_NE(atlas, nullptr);
  // Coverage inside the new glyph's texture rectangle (vertices 4..7 are the W).
  const Vector2 uv0 = list.vertices[4].uv, uv1 = list.vertices[6].uv;
  // Only pixels more than half covered count, which a faint edge from a neighbouring glyph would
  // hardly reach.
  int covered = 0;
  for (int y = static_cast<int>(uv0.y * atlas->Height()); y < static_cast<int>(uv1.y * atlas->Height()); ++y)
    for (int x = static_cast<int>(uv0.x * atlas->Width()); x < static_cast<int>(uv1.x * atlas->Width()); ++x)
      covered += atlas->GetPixel32(x, y).a > 128;
  EXPECT_GT(covered, 20);
}

TEST_F(TextTest, ALabelWithoutAFontUsesTheDefaultFont) {
  Text* label = MakeLabel("ok");
  label->font = nullptr;
  EXPECT_EQ(UiRenderer::CollectOverlay().vertices.size(), 8u);
  EXPECT_EQ(Font::Default(), Resources::Load<Font>("Fonts/General_Regular"));
}

TEST_F(TextTest, TextWrittenDirectlyIsLaidOutAtTheNextUpdate) {
  Text* label = MakeLabel("ab");
  EXPECT_EQ(UiRenderer::CollectOverlay().vertices.size(), 8u);
  // A plain field write makes no call that could announce the change, so the next collection has
  // to notice it by itself.
  label->text = "abcd";
  EXPECT_EQ(UiRenderer::CollectOverlay().vertices.size(), 16u);
  // Empty text must also remove the old quads, not leave the last mesh on display.
  label->SetText("");
  EXPECT_TRUE(UiRenderer::CollectOverlay().vertices.empty());
}

TEST_F(TextTest, EditedCharactersAreDrawnWithoutANewLayoutUntilTheTextChanges) {
  Text* label = MakeLabel("ab");
  // Character info exists only after a layout, and the edit below needs its indices.
  label->ForceMeshUpdate();
  ASSERT_EQ(label->GetTextInfo().CharacterCount(), 2);
  const TextCharacterInfo& b = label->GetTextInfo().characters[1];
  ASSERT_TRUE(b.isVisible);
  // A character names its mesh and its first vertex there; its quad is that vertex and the next
  // three. The references stay usable below because the text does not change until the edits have
  // been checked.
  TextMeshInfo& mesh = label->EditableTextInfo().meshes[b.meshIndex];
  // In the overlay 'a' owns vertices 0 to 3, so vertex 4 is the first corner of 'b'. Its x is
  // noted before the edit to show later that only y and colour moved.
  const float restX = UiRenderer::CollectOverlay().vertices[4].position.x;
  for (int v = 0; v < 4; ++v) {
    mesh.vertices[b.vertexIndex + v].y += 30;
    mesh.colors[b.vertexIndex + v] = Color32(255, 0, 0, 0);
  }
  // Hands the edited arrays on for drawing. A new layout here would recompute the vertices and
  // lose the edit.
  label->UpdateVertexData();
  FrameLoop::RunFrame(1.0 / 60);
  const UiDrawList& list = UiRenderer::CollectOverlay();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[4].position.x, restX);
  EXPECT_EQ(list.vertices[4].color, Color32(255, 0, 0, 0));
  EXPECT_EQ(list.vertices[0].color, Color32(255, 255, 255, 255));
  const float raised = list.vertices[4].position.y;
  FrameLoop::RunFrame(1.0 / 60);  // nothing changed: the edit stays
  EXPECT_EQ(UiRenderer::CollectOverlay().vertices[4].position.y, raised);
  // New text forces a layout, which rebuilds every vertex and colour, so the red with zero alpha
  // is gone from the second character.
  label->SetText("ba");
  EXPECT_EQ(UiRenderer::CollectOverlay().vertices[4].color, Color32(255, 255, 255, 255));
}

TEST_F(TextTest, CaretPositionsFollowTheCharactersAndLines) {
  Text* label = MakeLabel("ab\ncd");
  label->ForceMeshUpdate();
  const TextInfo& info = label->GetTextInfo();
  ASSERT_EQ(info.LineCount(), 2);
  // Each case gives a caret index, the line it should stand on and its expected x. The text has
  // five characters counting the line feed: a, b, line feed, c, d at 0 to 4, so the valid carets
  // run from 0 to 5 and 99 must act like 5.
  struct Case {
    int index;
    int line;
    float x;
  } cases[] = {
      {0, 0, info.characters[0].origin},
      {1, 0, info.characters[1].origin},
      {2, 0, info.characters[1].origin + info.characters[1].advance},  // before the line feed
      {3, 1, info.lines[1].x},
      {5, 1, info.characters[4].origin + info.characters[4].advance},  // after the last character
      {99, 1, info.characters[4].origin + info.characters[4].advance},
  };
  for (const Case& c : cases) {
    // The caret is as tall as its line, from descender to ascender, whatever character it stands
    // beside.
    const Rect r = label->CaretRect(c.index);
    EXPECT_FLOAT_EQ(r.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(r.y, info.lines[c.line].descender) << c.index;
    EXPECT_FLOAT_EQ(r.YMax(), info.lines[c.line].ascender) << c.index;
    // Clicking on the caret's own place finds it again (the end of the text clamps to 5).
    const int back = label->CaretIndexAt(r.Center());
    EXPECT_EQ(back, std::min(c.index, 5)) << c.index;
  }
  // Far right of the first line: before its line feed, not after it.
  EXPECT_EQ(label->CaretIndexAt({500, info.lines[0].baseline}), 2);
}

TEST_F(TextTest, ASizeFitterGivesTheLabelItsTextsSizeAndFollowsNewText) {
  // The starting box is far too small, so a matching size afterwards can only come from the
  // fitter.
  Text* label = MakeLabel("short", {10, 10});
  auto* fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Collecting the overlay also runs the layout pass, in which the fitter resizes the rectangle.
  UiRenderer::CollectOverlay();
  const Rect r1 = label->GetRectTransform()->GetRect();
  // Lays the text out again inside the fitted rectangle, so that the line count below reflects the
  // new width.
  label->ForceMeshUpdate();
  EXPECT_NEAR(r1.width, label->GetTextInfo().preferredSize.x, 0.01f);
  EXPECT_NEAR(r1.height, label->GetTextInfo().preferredSize.y, 0.01f);
  EXPECT_EQ(label->GetTextInfo().LineCount(), 1);  // fitted to its text, it needs no wrapping
  label->SetText("a much longer label");
  UiRenderer::CollectOverlay();
  EXPECT_GT(label->GetRectTransform()->GetRect().width, r1.width + 40);
}

TEST_F(TextTest, PreferredSizeIsTheTextsOwnSize) {
  Text* label = MakeLabel("wide enough text", {20, 20});
  // The preferred width ignores the 20-unit box and measures the text on one line.
  EXPECT_GT(label->PreferredWidth(), 100);
  // Wrapped at its 20-unit width the text needs several lines.
  EXPECT_GT(label->PreferredHeight(), 3 * 20);
}

}  // namespace

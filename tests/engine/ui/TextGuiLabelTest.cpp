// Immediate-mode labels: their natural size and where their glyphs land on the screen.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/GuiPass.h"

using namespace engine;

namespace {

// Measures and draws immediate-mode labels with a real font from the game's assets, then inspects
// the vertices they leave behind. GuiLabel::Draw adds to the draw list of GuiPass, which is shared
// by the whole process, so it is cleared before and after each test; otherwise one test's glyphs
// would widen the bounds seen by the next.
class TextGuiLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Font::Install();
    Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    Renderer::SetScreenSize(1280, 720);
    GuiPass::Clear();
    style.font = Resources::Load<Font>("Fonts/General_Bold");
    style.fontSize = 25;
    style.alignment = TextAnchor::MiddleCenter;
    style.textColor = Color(0, 0, 0, 0.6f);
  }
  void TearDown() override { GuiPass::Clear(); }
  // Bounds of everything the GUI pass will draw, in screen pixels (y up).
  static Rect DrawnBounds() {
    const UiDrawList& list = GuiPass::DrawList();
    // The bounds start inside out, so the first vertex replaces all four values.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiDrawVertex& v : list.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }
  GuiStyle style;
};

TEST_F(TextGuiLabelTest, ABottomCentredLabelDrawsAtTheBottomCentreOfTheScreen) {
  const std::string text = "Alpha test doesn't represent the final quality";
  const Vector2 size = style.CalcSize(text);
  EXPECT_GT(size.x, 300);
  EXPECT_GT(size.y, 25);
  // One line at font size 25 is taller than 25 but stays under 50, the height of two such lines
  // set solid.
  EXPECT_LT(size.y, 50);
  // GUI coordinates: 10 pixels above the bottom edge.
  const Rect gui((1280 - size.x) / 2, 720 - size.y - 10, size.x, size.y);
  GuiLabel::Draw(gui, text, style);
  const Rect drawn = DrawnBounds();
  EXPECT_GE(drawn.x, gui.x - 1);
  EXPECT_LE(drawn.XMax(), gui.XMax() + 1);
  EXPECT_GE(drawn.y, 10 - 1);  // screen y is up: the bottom edge is y = 0
  // The rectangle ends 10 pixels above the screen's bottom, so in screen coordinates it spans 10
  // to 10 + size.y; one pixel of slack allows for rounding.
  EXPECT_LE(drawn.YMax(), 10 + size.y + 1);
  EXPECT_NEAR(drawn.Center().x, 640, 3);
  const UiDrawList& list = GuiPass::DrawList();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_NE(list.commands[0].texture, nullptr);
  // An alpha of 0.6 becomes 0.6 * 255 = 153 in the byte colour.
  EXPECT_EQ(list.vertices[0].color, Color32(0, 0, 0, 153));
}

TEST_F(TextGuiLabelTest, GuiYRunsDownFromTheTopOfTheScreen) {
  style.alignment = TextAnchor::UpperLeft;
  GuiLabel::Draw(Rect(20, 0, 400, 60), "Top", style);
  const Rect drawn = DrawnBounds();
  // GUI y = 0 is screen y = 720, so text at the top of the rectangle must reach above 680. Without
  // the flip it would sit near screen y = 0 to 60.
  EXPECT_GT(drawn.YMax(), 720 - 40);
  EXPECT_LE(drawn.YMax(), 720);
  EXPECT_GE(drawn.x, 20);
  EXPECT_LT(drawn.x, 30);
}

TEST_F(TextGuiLabelTest, CjkWatermarksMeasureAndDraw) {
  const std::string text = "\xE5\x86\x85\xE9\x83\xA8\xE6\xB5\x8B\xE8\xAF\x95";  // 内部测试
  const Vector2 size = style.CalcSize(text);
  EXPECT_NEAR(size.x, 4 * 25, 4);  // ideographs are one em wide
  GuiLabel::Draw(Rect(0, 0, size.x, size.y), text, style);
  // Four ideographs at four vertices each; the twelve UTF-8 bytes must not be taken for twelve
  // characters.
  EXPECT_EQ(GuiPass::DrawList().vertices.size(), 16u);
}

TEST_F(TextGuiLabelTest, WordWrapUsesTheRectangleWidth) {
  style.wordWrap = true;
  const float one = style.CalcHeight("one two three four", 1000);
  const float wrapped = style.CalcHeight("one two three four", 60);
  // More than 2.5 times the single-line height means that the narrow width gave at least three
  // lines.
  EXPECT_GT(wrapped, 2.5f * one);
}

}  // namespace

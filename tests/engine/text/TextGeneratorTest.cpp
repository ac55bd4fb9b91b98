/*
 * Checks how text is laid out. From a string and its settings, TextGenerator fills a TextInfo with
 * characters, lines and meshes, and it can also measure the size a text would like to have. The
 * fixture holds one of each: a test changes the settings, lays out a text and reads the result,
 * which the next layout overwrites. Expected widths are mostly measured with the same generator
 * instead of written as numbers, so the checks rest on proportions and not on exact glyph sizes.
 * Noto Sans and Noto Sans CJK SC have to be installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/TextGenerator.h"

namespace engine {
namespace {

// Built at the first call and shared by the tests after it. Latin text finds its glyphs in the
// first family, and ideographs fall through to the second.
std::shared_ptr<Font> TestFont() {
  static auto font = std::make_shared<Font>("Test", std::vector<std::string>{"Noto Sans", "Noto Sans CJK SC"}, 400);
  return font;
}

// Gives each test its own settings, generator and result. The box is 400 by 200 with its origin at
// the top left, so x runs from 0 to 400 and y from 0 down to -200.
class TextLayout : public ::testing::Test {
 protected:
  TextLayout() {
    s.font = TestFont();
    s.fontSize = 20;
    s.extents = {400, 200};
    s.pivot = {0, 1};  // local origin at the top-left corner: x right, y up (negative inside the box)
  }
  // Returns the fixture's own info, so anything needed from one layout has to be copied before the
  // next call.
  const TextInfo& Lay(const std::string& text) {
    gen.Populate(text, s, info);
    return info;
  }
  // Measures with the settings as they stand, so a changed font size or scale changes the answer.
  float Width(const std::string& text) { return gen.PreferredSize(text, s).x; }
  // The displayed characters of each line, as UTF-8 of ASCII texts.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> out;
    for (const TextLineInfo& l : info.lines) {
      std::string t;
      // A line's range includes its trailing space or line feed, so these appear in the expected
      // strings too.
      for (int i = l.firstCharacterIndex; i < l.firstCharacterIndex + l.characterCount; ++i)
        t.push_back(static_cast<char>(info.characters[i].character));
      out.push_back(t);
    }
    return out;
  }
  TextGenerationSettings s;
  TextGenerator gen;
  TextInfo info;
};

TEST_F(TextLayout, EachDisplayedCharacterHasItsQuadInItsMesh) {
  s.color = Color(1, 0.5f, 0, 1);
  Lay("<b>A</b>b c\nd");
  ASSERT_EQ(info.CharacterCount(), 6);  // tags are not characters; space and line feed are
  const char32_t expected[] = {U'A', U'b', U' ', U'c', U'\n', U'd'};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(info.characters[i].character, expected[i]);
  EXPECT_FALSE(info.characters[2].isVisible);
  EXPECT_FALSE(info.characters[4].isVisible);
  for (int i : {0, 1, 3, 5}) {
    const TextCharacterInfo& c = info.characters[i];
    ASSERT_TRUE(c.isVisible) << i;
    ASSERT_GE(c.meshIndex, 0);
    // meshIndex picks the mesh, and vertexIndex is the first of the character's four vertices in
    // it, hence a multiple of 4.
    const TextMeshInfo& m = info.meshes[c.meshIndex];
    ASSERT_EQ(c.vertexIndex % 4, 0);
    const Vector3* v = &m.vertices[c.vertexIndex];
    // bottom left, top left, top right, bottom right
    EXPECT_EQ(v[0].x, c.bottomLeft.x);
    EXPECT_EQ(v[0].y, c.bottomLeft.y);
    EXPECT_EQ(v[1].x, c.bottomLeft.x);
    EXPECT_EQ(v[1].y, c.topRight.y);
    EXPECT_EQ(v[2].x, c.topRight.x);
    EXPECT_EQ(v[2].y, c.topRight.y);
    EXPECT_EQ(v[3].x, c.topRight.x);
    EXPECT_EQ(v[3].y, c.bottomLeft.y);
    EXPECT_GT(c.topRight.x, c.bottomLeft.x);
    EXPECT_GT(c.topRight.y, c.bottomLeft.y);
    // The label's colour becomes bytes with rounding: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(m.colors[c.vertexIndex], Color32(255, 128, 0, 255));
    EXPECT_LT(m.uvs[c.vertexIndex].y, m.uvs[c.vertexIndex + 1].y);  // texture rows run bottom-up
  }
  ASSERT_EQ(info.LineCount(), 2);
  EXPECT_EQ(info.characters[5].lineIndex, 1);
  // y points up, so the second line has the smaller baseline.
  EXPECT_LT(info.characters[5].baseline, info.characters[0].baseline);
}

TEST_F(TextLayout, KerningPullsPairsTogether) {
  // The margin of half a unit keeps a mere rounding difference from passing as kerning.
  EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
  EXPECT_LT(Width("To"), Width("T") + Width("o") - 0.5f);
}

TEST_F(TextLayout, WrapsAtSpacesThenInsideWordsThatDoNotFit) {
  const float a3 = Width("aaa");
  // A space at a break stays at the end of its line, even where it would not fit. A line feed
  // belongs to the line it ends, and one at the very end opens an empty last line. "well-known"
  // breaks after its hyphen although "well-kn" would fit.
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", Width("aaa bbb") + 1, {"aaa bbb ", "ccc"}},
      {"aaa bbb ccc", Width("bbb") + 1, {"aaa ", "bbb ", "ccc"}},
      {"aaaaaaaaaa", a3 + 0.5f, {"aaa", "aaa", "aaa", "a"}},
      {"aa\n\nbb", 400, {"aa\n", "\n", "bb"}},
      {"aa\n", 400, {"aa\n", ""}},
      {"well-known", Width("well-kn"), {"well-", "known"}},
  };
  for (const Case& c : cases) {
    // The widths in the table were measured when it was built, before this line narrows the box.
    s.extents.x = c.width;
    Lay(c.text);
    EXPECT_EQ(LineTexts(), c.lines) << c.text;
  }
}

TEST_F(TextLayout, IdeographsBreakAnywhereButNotBeforeClosingPunctuation) {
  // 一二三四，五 : the comma never starts a line.
  const std::string text = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xEF\xBC\x8C\xE4\xBA\x94";
  s.extents.x = Width("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B") + 1;  // four ideographs
  Lay(text);
  ASSERT_EQ(info.LineCount(), 2);
  // Four ideographs fit but the comma after them does not. As it may not start a line, the fourth
  // goes down with it, leaving three above.
  EXPECT_EQ(info.lines[0].characterCount, 3);
  EXPECT_EQ(info.characters[info.lines[1].firstCharacterIndex].character, U'\u56DB');
}

TEST_F(TextLayout, AlignmentPlacesLinesInTheBox) {
  const float w = Width("Hello");
  for (int a = 0; a < 9; ++a) {
    // The values 0 to 8 run through the nine anchors.
    s.alignment = static_cast<TextAnchor>(a);
    Lay("Hello");
    ASSERT_EQ(info.LineCount(), 1);
    const TextLineInfo& l = info.lines[0];
    // The anchor shares out the free width and the result is rounded to whole units: for a centred
    // line, half of 400 - w.
    const float expectedX = std::round((400 - w) * TextAnchorX(s.alignment));
    EXPECT_NEAR(l.x, expectedX, 0.01f) << a;
    const float height = l.ascender - l.descender;
    // TextAnchorY counts from the bottom, hence the 1 - below: an anchor of 1 puts the line's top
    // at 0, and an anchor of 0 puts it the whole free height lower.
    const float freeY = 200 - height;
    // Top of the line below the top of the box (y = 0).
    const float expectedTop = -std::round(freeY * (1 - TextAnchorY(s.alignment)));
    EXPECT_NEAR(l.ascender, expectedTop, 1.0f) << a;
  }
}

TEST_F(TextLayout, PivotMovesTheLocalOrigin) {
  s.pivot = {0.5f, 0.5f};
  Lay("x");
  // With the origin in the middle of the 400 by 200 box, the left edge is at -200 and the top at
  // 100.
  EXPECT_NEAR(info.lines[0].x, -200, 0.01f);
  EXPECT_NEAR(info.lines[0].ascender, 100, 1.0f);
}

TEST_F(TextLayout, LineSpacingScalesTheDistanceBetweenBaselines) {
  Lay("a\nb");
  // Kept as a number, because the next layout overwrites info.
  const float single = info.lines[0].baseline - info.lines[1].baseline;
  s.lineSpacing = 2;
  Lay("a\nb");
  const float twice = info.lines[0].baseline - info.lines[1].baseline;
  EXPECT_NEAR(twice, 2 * single, 1.0f);
  EXPECT_GT(single, 20);  // Noto Sans lines are taller than the em
}

TEST_F(TextLayout, TruncateDropsLinesThatDoNotFitAndOverflowKeepsThem) {
  Lay("a");
  const float lineHeight = info.lines[0].ascender - info.lines[0].descender;
  // Room for two and a half lines, so the third fits only in part and is dropped whole.
  s.extents.y = lineHeight * 2.5f;
  Lay("1\n2\n3\n4");
  EXPECT_EQ(info.LineCount(), 2);
  EXPECT_TRUE(info.truncated);
  // Index 6 is the "4", since the line feeds count as characters. Dropped characters stay in the
  // list, marked with line -1 and invisible, so indices still match the text.
  EXPECT_EQ(info.characters[6].lineIndex, -1);
  EXPECT_FALSE(info.characters[6].isVisible);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Lay("1\n2\n3\n4");
  EXPECT_EQ(info.LineCount(), 4);
  EXPECT_FALSE(info.truncated);
  EXPECT_TRUE(info.characters[6].isVisible);
}

TEST_F(TextLayout, HorizontalOverflowNeverWraps) {
  s.extents.x = 10;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  Lay("one two three");
  EXPECT_EQ(info.LineCount(), 1);
  // The line runs past the box, and its width is reported in full, not cut to 10.
  EXPECT_GT(info.lines[0].width, 10);
}

TEST_F(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  const std::string text = "best fit takes the largest size that fits the box";
  s.extents = {300, 60};
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 6;
  s.resizeTextMaxSize = 60;
  Lay(text);
  const int fitted = info.fontSizeUsed;
  // Strictly between the two limits, so the size came from the fit and not from a bound.
  EXPECT_GT(fitted, 6);
  EXPECT_LT(fitted, 60);
  EXPECT_FALSE(info.truncated);
  s.resizeTextForBestFit = false;
  // The same box with best fit off and one size more has to cut the text, which proves that no
  // larger size would have fitted.
  s.fontSize = fitted + 1;
  Lay(text);
  EXPECT_TRUE(info.truncated) << "size " << fitted + 1 << " should not fit";
}

TEST_F(TextLayout, BestFitFallsBackToTheSmallestSize) {
  s.extents = {5, 5};
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 8;
  s.resizeTextMaxSize = 30;
  Lay("does not fit");
  // Nothing fits a box of 5 by 5, so the lower limit of 8 is used instead of shrinking further or
  // giving up.
  EXPECT_EQ(info.fontSizeUsed, 8);
}

TEST_F(TextLayout, RichTextSetsColoursAlphaAndSizes) {
  s.color = Color(1, 1, 1, 0.5f);
  Lay("a<color=#FF0000>b</color><alpha=#10>c<size=60>a</size>");
  auto colorOf = [&](int i) {
    const auto& c = info.characters[i];
    return info.meshes[c.meshIndex].colors[c.vertexIndex];
  };
  // Plain text takes the label's alpha, 0.5 as 128. A colour tag without alpha brings its own 255
  // in place of it, and <alpha=#10> sets 16 while leaving the label's white.
  EXPECT_EQ(colorOf(0), Color32(255, 255, 255, 128));
  EXPECT_EQ(colorOf(1), Color32(255, 0, 0, 255));
  EXPECT_EQ(colorOf(2), Color32(255, 255, 255, 16));
  const auto& small = info.characters[0];
  const auto& big = info.characters[3];
  // The same letter at 60 and at 20 rises three times as far above its baseline.
  EXPECT_NEAR((big.topRight.y - big.baseline) / (small.topRight.y - small.baseline), 3.0f, 0.3f);
  EXPECT_FLOAT_EQ(big.pointSize, 60);
  // Another size is another atlas, so another mesh.
  EXPECT_NE(big.meshIndex, small.meshIndex);
  EXPECT_EQ(info.meshCount, 2);
}

TEST_F(TextLayout, AnUnknownFontTagFallsBackToTheLabelFont) {
  Font::Install();
  Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
  LogCapture log;
  // Laid out twice to show that the missing font is reported once and not at every layout.
  Lay("a<font=\"NoSuchSpecialFont\">b</font>");
  Lay("a<font=\"NoSuchSpecialFont\">b</font>");
  ASSERT_EQ(info.CharacterCount(), 2);
  EXPECT_TRUE(info.characters[1].isVisible);
  EXPECT_EQ(log.CountOf("[Text] Font \"NoSuchSpecialFont\" not found; the label's own font is used"), 1);
}

TEST_F(TextLayout, AFontTagDrawsWithTheNamedFont) {
  Font::Install();
  Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
  LogCapture log;
  // The lyrics' special units: their font exists in the font table.
  Lay("m<font=\"YourSpecialFont-SDF\"><b>m</b></font>");
  ASSERT_EQ(info.CharacterCount(), 2);
  // Another font means another mesh, which proves that the tag took effect and did not fall back
  // to the label's font.
  EXPECT_NE(info.characters[0].meshIndex, info.characters[1].meshIndex);
  EXPECT_GT(info.characters[1].advance, info.characters[0].advance);  // bold
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(TextLayout, StackedVietnameseMarksAreDrawnAndDecomposedInputComposes) {
  Lay("e\xE1\xBB\x87");  // e ệ
  const auto& e = info.characters[0];
  const auto& marked = info.characters[1];
  EXPECT_GT(marked.topRight.y, e.topRight.y + 2);      // circumflex above
  EXPECT_LT(marked.bottomLeft.y, e.bottomLeft.y - 1);  // dot below
  // The size is copied out here because e and marked refer into info, which the next layout
  // overwrites.
  const Vector2 size(marked.topRight.x - marked.bottomLeft.x, marked.topRight.y - marked.bottomLeft.y);
  Lay("ee\xCC\xA3\xCC\x82");  // e, then e + combining dot below + combining circumflex
  // Composing does not shorten the list: both marks keep their entries, so indices still match the
  // input, and the base letter at index 1 carries the whole composed glyph.
  ASSERT_EQ(info.CharacterCount(), 4);
  const auto& composed = info.characters[1];
  EXPECT_TRUE(composed.isVisible);
  EXPECT_NEAR(composed.topRight.x - composed.bottomLeft.x, size.x, 1.01f);
  EXPECT_NEAR(composed.topRight.y - composed.bottomLeft.y, size.y, 1.01f);
}

TEST_F(TextLayout, BoldIsWiderThanRegular) {
  EXPECT_GT(Width("<b>mmmm</b>"), Width("mmmm") + 1);
  // CJK has no bold face at this weight's family list? It does: the bold face is real.
  EXPECT_GT(Width("<b>\xE4\xB8\x80</b>"), 0);
}

TEST_F(TextLayout, EmptyTextHasNoCharactersAndNoLines) {
  Lay("");
  EXPECT_EQ(info.CharacterCount(), 0);
  // Not even one empty line, unlike a text that ends in a line feed.
  EXPECT_EQ(info.LineCount(), 0);
  EXPECT_EQ(info.meshCount, 0);
}

TEST_F(TextLayout, GlyphsAreRasterisedAtTheDrawnSize) {
  const float w1 = Width("Scaled text");
  // The glyphs are now made for 40 pixels, but positions and sizes are still given in label units,
  // so the width hardly changes.
  s.scaleFactor = 2;
  const float w2 = Width("Scaled text");
  EXPECT_NEAR(w1, w2, 1.0f);  // same size in label units
  Lay("S");
  // The size is reported as the label's 20, not the 40 that was rasterised.
  EXPECT_FLOAT_EQ(info.characters[0].pointSize, 20);
  const auto& c = info.characters[0];
  const float heightUnits = c.topRight.y - c.bottomLeft.y;
  // Quads of a 40-pixel glyph land on half units.
  EXPECT_FLOAT_EQ(heightUnits * 2, std::round(heightUnits * 2));
}

TEST_F(TextLayout, PreferredSizeIgnoresWrappingAndTruncation) {
  s.extents = {10, 10};
  Lay("two words\nand more");
  // The box of 10 by 10 would wrap and cut this text; the preferred width is still that of the
  // wider of its two written lines.
  EXPECT_NEAR(info.preferredSize.x, std::max(Width("two words"), Width("and more")), 0.01f);
  // Two lines, each taller than the font size of 20.
  EXPECT_GT(info.preferredSize.y, 40);
}

}  // namespace
}  // namespace engine

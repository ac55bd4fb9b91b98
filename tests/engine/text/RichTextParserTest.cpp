/*
 * Checks that the parser turns marked-up UTF-8 into a flat list of characters, each with an index
 * into a list of styles. Parse is given the text, whether tags count, and the label's font size,
 * and fills a RichText. The tests read that back through two helpers, one spelling out the
 * characters and one following a character to its style. A tag that cannot be used is kept as
 * visible text, so a typing mistake shows up in the label and loses nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/RichTextParser.h"

namespace engine {
namespace {

// The displayed characters as UTF-8-free ASCII (every test text here is ASCII).
std::string Shown(const RichText& r) {
  std::string s;
  for (const auto& c : r.chars) s.push_back(static_cast<char>(c.codepoint));
  return s;
}

// Goes from character to style index to style. Neither index is checked, so i has to be below the
// character count; the reference points into r and lasts only as long as its style list is left
// alone.
const RichTextStyle& StyleAt(const RichText& r, std::size_t i) {
  return r.styles[r.chars[i].style];
}

TEST(RichTextParser, BrokenOrUnknownTagsAreShownAsText) {
  // A valid tag that is never closed still counts as a tag, so "a<b>b" shows "ab". An unusable one
  // is shown whole, angle brackets included.
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"a<b", "a<b"},
      {"a<b>b", "ab"},
      {"</b>x", "</b>x"},              // closes nothing
      {"<b>x</i>", "x</i>"},           // closes the wrong kind
      {"<size=>x", "<size=>x"},        // no value
      {"<size=abc>x", "<size=abc>x"},  // not a number
      {"<size=0>x", "<size=0>x"},      // not a usable size
      {"<color=#12>x", "<color=#12>x"},
      {"<color=#GGGGGG>x", "<color=#GGGGGG>x"},
      {"<color=nocolor>x", "<color=nocolor>x"},
      {"<alpha=#F>x", "<alpha=#F>x"},
      {"<font=>x", "<font=>x"},
      {"<wave>x</wave>", "<wave>x</wave>"},
      {"<<b>>", "<>"},  // the inner tag is a tag; the outer angle brackets are text
      {"<>", "<>"},
      {"<b", "<b"},
      {"<", "<"},
      {">", ">"},
  };
  for (const Case& c : cases) {
    RichText r;
    RichTextParser::Parse(c.text, true, 20, r);
    EXPECT_EQ(Shown(r), c.shown) << c.text;
  }
}

TEST(RichTextParser, TagsSetTheStyleOfTheCharactersTheyEnclose) {
  RichText r;
  // The tags overlap instead of nesting: </b> closes bold while italic is still open, so d is
  // italic only.
  RichTextParser::Parse("a<b>b<i>c</b>d</i>e", true, 20, r);
  ASSERT_EQ(Shown(r), "abcde");
  EXPECT_FALSE(StyleAt(r, 0).Bold());
  EXPECT_TRUE(StyleAt(r, 1).Bold());
  EXPECT_TRUE(StyleAt(r, 2).Bold() && StyleAt(r, 2).Italic());
  EXPECT_TRUE(!StyleAt(r, 3).Bold() && StyleAt(r, 3).Italic());
  EXPECT_FALSE(StyleAt(r, 4).Bold() || StyleAt(r, 4).Italic());
}

TEST(RichTextParser, SizesResolveAgainstTheLabelSizeAndNest) {
  RichText r;
  // Percentages and offsets refer to the label's 20, not to the enclosing size: 50% inside 60
  // gives 10, and +4 inside that gives 24. Each </size> goes back one step, to 10, 60 and then 20.
  RichTextParser::Parse("a<size=60>b<size=50%>c<size=+4>d</size>e</size>f</size>g", true, 20, r);
  ASSERT_EQ(Shown(r), "abcdefg");
  const float expected[] = {20, 60, 10, 24, 10, 60, 20};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(StyleAt(r, i).size, expected[i]) << i;
}

TEST(RichTextParser, ColoursAndAlpha) {
  RichText r;
  // Hex 80 is alpha 128, and a colour without alpha gets 255. Closing blue brings back the
  // half-clear red, and closing that leaves d with no colour of its own. The short form #0f0
  // doubles each digit to 00FF00.
  RichTextParser::Parse("<color=#FF000080>a<color=\"blue\">b</color>c</color>d<alpha=#40>e<color=#0f0>f", true, 20, r);
  ASSERT_EQ(Shown(r), "abcdef");
  EXPECT_EQ(StyleAt(r, 0).color, Color32(255, 0, 0, 128));
  EXPECT_EQ(StyleAt(r, 1).color, Color32(0, 0, 255, 255));
  EXPECT_EQ(StyleAt(r, 2).color, Color32(255, 0, 0, 128));
  EXPECT_FALSE(StyleAt(r, 3).hasColor);
  EXPECT_TRUE(StyleAt(r, 4).hasAlpha);
  EXPECT_EQ(StyleAt(r, 4).alpha, 0x40);
  EXPECT_EQ(StyleAt(r, 5).color, Color32(0, 255, 0, 255));
  EXPECT_TRUE(StyleAt(r, 5).hasAlpha);  // alpha lasts until changed
}

TEST(RichTextParser, FontTagsNameFontsOnceEach) {
  RichText r;
  RichTextParser::Parse("<font=\"Special\">a</font>b<font=Special>c<font=\"Other\">d</font></font>", true, 20, r);
  ASSERT_EQ(Shown(r), "abcd");
  // Special is used twice, with and without quotes, yet listed once; characters refer to it by
  // index, and -1 means no font tag applies.
  ASSERT_EQ(r.fontNames.size(), 2u);
  EXPECT_EQ(r.fontNames[0], "Special");
  EXPECT_EQ(r.fontNames[1], "Other");
  EXPECT_EQ(StyleAt(r, 0).font, 0);
  EXPECT_EQ(StyleAt(r, 1).font, -1);
  EXPECT_EQ(StyleAt(r, 2).font, 0);
  EXPECT_EQ(StyleAt(r, 3).font, 1);
}

TEST(RichTextParser, WithoutRichTextEverythingIsText) {
  RichText r;
  RichTextParser::Parse("<b>x</b>", false, 20, r);
  EXPECT_EQ(Shown(r), "<b>x</b>");
}

TEST(RichTextParser, SourceIndicesPointAtEachCharacterInTheText) {
  RichText r;
  // "é" and "中" take two and three bytes.
  RichTextParser::Parse("<b>\xC3\xA9</b>\xE4\xB8\xAD!", true, 20, r);
  ASSERT_EQ(r.chars.size(), 3u);
  EXPECT_EQ(r.chars[0].codepoint, U'\u00E9');
  EXPECT_EQ(r.chars[0].sourceIndex, 3u);
  EXPECT_EQ(r.chars[1].codepoint, U'\u4E2D');
  EXPECT_EQ(r.chars[1].sourceIndex, 9u);
  EXPECT_EQ(r.chars[2].sourceIndex, 12u);
}

TEST(RichTextParser, MalformedUtf8BecomesReplacementCharacters) {
  RichText r;
  // The literal is split because b is a hex digit and would otherwise be read as part of \xC3.
  RichTextParser::Parse(std::string("a\xFF\xC3") + "b\xE4\xB8", true, 20, r);
  // Each bad byte gives one replacement character. The b after the unfinished \xC3 is not
  // swallowed, and the cut-off sequence at the end counts as two.
  ASSERT_EQ(r.chars.size(), 6u);
  EXPECT_EQ(r.chars[1].codepoint, U'\uFFFD');
  EXPECT_EQ(r.chars[2].codepoint, U'\uFFFD');
  EXPECT_EQ(r.chars[3].codepoint, U'b');
  EXPECT_EQ(r.chars[4].codepoint, U'\uFFFD');
  EXPECT_EQ(r.chars[5].codepoint, U'\uFFFD');
}

TEST(RichTextParser, AStrayBracketInALongTextStaysText) {
  // A '<' whose '>' lies far away does not swallow the text in between.
  std::string text = "<" + std::string(500, 'x') + ">";
  RichText r;
  RichTextParser::Parse(text, true, 20, r);
  // All 502 characters are shown, both brackets among them.
  EXPECT_EQ(r.chars.size(), text.size());
}

TEST(RichTextParser, TagsAloneDoNotGrowTheStyleList) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "<b></b>";
  text += "x";
  RichText r;
  RichTextParser::Parse(text, true, 20, r);
  EXPECT_EQ(r.chars.size(), 1u);
  // The limit does not depend on the number of tags: a style that no character uses must not pile
  // up in the list.
  EXPECT_LE(r.styles.size(), 2u);
}

}  // namespace
}  // namespace engine

// The input field's editing model: typing, deleting, caret moves, filters, limits, composition, mask.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextEditBuffer.h"

using namespace engine;

namespace {

// Shows the buffer as text with '|' at the caret and [ ] around the selection.
std::string Show(const TextEditBuffer& b) {
  std::u32string s = b.Characters();
  if (b.HasSelection()) {
    s.insert(static_cast<size_t>(b.SelectionEnd()), U"]");
    s.insert(static_cast<size_t>(b.SelectionStart()), U"[");
    if (b.Caret() == b.SelectionStart())
      s.insert(static_cast<size_t>(b.SelectionStart()), U"|");
    else
      s.insert(static_cast<size_t>(b.SelectionEnd()) + 2, U"|");
  } else {
    s.insert(static_cast<size_t>(b.Caret()), U"|");
  }
  return TextEditBuffer::Encode(s);
}

TEST(TextEditBufferTest, EditingStepsGiveTheExpectedTextCaretAndSelection) {
  TextEditBuffer b;
  b.SetText("hello world");
  EXPECT_EQ(Show(b), "hello world|");
  b.MoveLeft(false, true);
  EXPECT_EQ(Show(b), "hello |world");
  b.MoveLeft(true, true);
  EXPECT_EQ(Show(b), "|[hello ]world");
  b.Insert("bye ");
  EXPECT_EQ(Show(b), "bye |world");
  b.MoveEnd(true);
  EXPECT_EQ(b.SelectedText(), "world");
  b.MoveRight(false);  // collapses the selection at its end, does not step further
  EXPECT_EQ(Show(b), "bye world|");
  b.Backspace(true);
  EXPECT_EQ(Show(b), "bye |");
  b.MoveHome(false);
  b.Delete();
  EXPECT_EQ(Show(b), "|ye ");
  b.SelectAll();
  b.Backspace();
  EXPECT_EQ(Show(b), "|");
  EXPECT_FALSE(b.Backspace());
  EXPECT_FALSE(b.Delete());
}

TEST(TextEditBufferTest, CaretAndDeletionTreatABaseAndItsMarksAsOneCharacter) {
  // Vietnamese "ệ" typed as e + circumflex + dot below.
  TextEditBuffer b;
  b.SetText("Vie\u0302\u0323t");
  EXPECT_EQ(b.Length(), 6);
  b.MoveLeft(false);  // before t
  b.MoveLeft(false);  // before the whole e with its marks
  EXPECT_EQ(b.Caret(), 2);
  b.SetCaret(4);  // between the two marks: snapped back to the base
  EXPECT_EQ(b.Caret(), 2);
  b.MoveRight(false);
  EXPECT_EQ(b.Caret(), 5);
  b.Backspace();
  EXPECT_EQ(b.Text(), "Vit");
}

TEST(TextEditBufferTest, ContentTypesAcceptOnlyTheirCharacters) {
  struct Case {
    ContentType type;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {ContentType::Standard,
       "a\tb\x01"
       "c",
       "abc"},  // control characters never enter a single line
      {ContentType::IntegerNumber, "-12-3.4a", "-1234"},
      {ContentType::DecimalNumber, "-1.2.3", "-1.23"},
      {ContentType::Alphanumeric, "ab_1 2!", "ab12"},
      {ContentType::Pin, "12ab34", "1234"},
      {ContentType::EmailAddress, "a..b@@c.d", "a.b@c.d"},
      {ContentType::Name, "Ann  Lee9", "Ann Lee"},
      {ContentType::Password, "p\xC3\xA4ss", "p\xC3\xA4ss"},
  };
  for (const Case& c : cases) {
    TextEditBuffer b;
    b.contentType = c.type;
    b.Insert(c.typed);
    EXPECT_EQ(b.Text(), c.expected) << c.typed;
  }
}

TEST(TextEditBufferTest, MinusOnlyLeadsAndNothingGoesInFrontOfIt) {
  TextEditBuffer b;
  b.contentType = ContentType::IntegerNumber;
  b.SetText("-5");
  b.MoveHome(false);
  EXPECT_FALSE(b.Insert("3"));
  EXPECT_FALSE(b.Insert("-"));
  EXPECT_EQ(b.Text(), "-5");
}

TEST(TextEditBufferTest, NewlinesOnlyInFieldsThatKeepLines) {
  TextEditBuffer single, multi;
  multi.lineType = LineType::MultiLineNewline;
  single.Insert("a\r\nb");
  multi.Insert("a\r\nb");
  EXPECT_EQ(single.Text(), "ab");
  EXPECT_EQ(multi.Text(), "a\n\nb");  // a carriage return types as a newline
}

TEST(TextEditBufferTest, LimitCountsCharactersNotBytes) {
  TextEditBuffer b;
  b.characterLimit = 3;
  b.Insert("你好世界");
  EXPECT_EQ(b.Text(), "你好世");
  // A replacement within the limit still works: the selection goes first.
  b.SetCaret(0);
  b.SetCaret(1, true);
  EXPECT_TRUE(b.Insert("AB"));
  EXPECT_EQ(b.Text(), "A好世");
}

TEST(TextEditBufferTest, BrokenUtf8IsDroppedNeverPassedOn) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"a\x80"
       "b",
       U"ab"},                  // stray continuation byte
      {"\xC0\xAF", U""},        // overlong '/'
      {"\xED\xA0\x80x", U"x"},  // a surrogate
      {"\xE4\xBD", U""},        // cut short at the end
      {"\xE4\xBD"
       "z",
       U"z"},                               // cut short before a plain character
      {"\xF4\x90\x80\x80", U""},            // beyond U+10FFFF
      {"\xF0\x9F\x98\x80", U"\U0001F600"},  // a valid four-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(TextEditBuffer::Decode(c.bytes), c.expected);
  EXPECT_EQ(TextEditBuffer::Encode(U"\U0001F600\u00E9"), "\xF0\x9F\x98\x80\xC3\xA9");
}

TEST(TextEditBufferTest, CompositionShowsAtTheCaretUntilCommitted) {
  TextEditBuffer b;
  b.SetText("ab");
  b.SetCaret(1);
  b.SetComposition("ni", 1);
  EXPECT_EQ(b.DisplayText(), "anib");
  EXPECT_EQ(b.DisplayCaret(), 2);
  EXPECT_EQ(b.Text(), "ab");
  b.SetComposition("", 0);
  b.Insert("你");
  EXPECT_EQ(b.DisplayText(), "a你b");
}

TEST(TextEditBufferTest, PasswordsShowOneMaskPerCharacter) {
  TextEditBuffer b;
  b.contentType = ContentType::Password;
  b.SetText("p\xC3\xA4s");
  b.SetComposition("x", 1);
  EXPECT_EQ(b.DisplayText(), "****");
  b.maskCharacter = U'\u2022';
  b.SetComposition("", 0);
  EXPECT_EQ(b.DisplayText(), "\u2022\u2022\u2022");
}

}  // namespace

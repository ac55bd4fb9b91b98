/*
 * Feeds small texts straight to the dictionary parser and checks the pairs, the added and skipped
 * counts and the warnings it returns or logs. A table of one-line cases covers splitting and
 * trimming, and separate tests cover whole texts with comments, broken lines, a byte order mark
 * and Windows line ends. No file is read: the second argument to Parse is just the name used in
 * messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage/GameDictionary.h"

namespace {

using Veltor::NewUI::GameDictionary;

struct LineCase {
  const char* name;
  const char* text;
  const char* key;
  const char* value;  // none: the key is absent
};

// "a = b = c" splits at the first equals sign into "a " and " b = c", and both sides are then
// trimmed. An empty value is replaced by its key, so a missing translation stays visible on
// screen. Backslash and n remain two characters.
const LineCase kLines[] = {
    {"SplitsAtFirstEquals", "a = b = c", "a", "b = c"},
    {"EmptyValueShowsKey", "x=", "x", "x"},
    {"WhiteSpaceValueShowsKey", "x =   \t", "x", "x"},
    {"TrimsBothSides", "  \tkey  =  some value \t", "key", "some value"},
    {"CarriageReturnTrimmed", "k=v\r", "k", "v"},
    {"NoEscapes", "k=line\\nbreak <b>$</b>", "k", "line\\nbreak <b>$</b>"},
    {"UnicodeKept", "vi=Tiếng Việt", "vi", "Tiếng Việt"},
    {"SlashCommentSkipped", "   // k=v", "k", nullptr},
    {"SingleSlashSkipped", "/k=v", "k", nullptr},
    {"SlashInsideKeyKept", "a/b=c", "a/b", "c"},
    {"EmptyKeyIsAKey", "=v", "", "v"},
};

class DictionaryLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DictionaryLineTest, ParsesAsWritten) {
  const LineCase& c = GetParam();
  GameDictionary::ParseResult r = GameDictionary::Parse(c.text, "case.txt");
  auto it = r.pairs.find(c.key);
  if (c.value) {
    // The iterator is read on the next line, so an absent key must end the test here.
    ASSERT_NE(it, r.pairs.end());
    EXPECT_EQ(it->second, c.value);
  } else {
    EXPECT_EQ(it, r.pairs.end());
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, DictionaryLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryParseTest, CountsSkippedAndAddedLines) {
  // Blank, indented comment, white-space-only and the empty piece after the last line feed.
  const GameDictionary::ParseResult r = GameDictionary::Parse("a=1\n\n    // note\n \t \nb=2\n", "f.txt");
  EXPECT_EQ(r.added, 2);
  EXPECT_EQ(r.skipped, 4);
}

TEST(DictionaryParseTest, UnreadableLinesAreSkippedAndTheRestLoads) {
  engine::LogCapture log;
  const GameDictionary::ParseResult r =
      GameDictionary::Parse("first=one\nno equals here\nfirst=again\nlast=three", "Dictionary/en_us");
  EXPECT_EQ(r.pairs.size(), 2u);
  EXPECT_EQ(r.pairs.at("first"), "one");
  EXPECT_EQ(r.pairs.at("last"), "three");
  EXPECT_EQ(r.added, 2);
  // The text has no final line feed and so no empty last piece. The two skipped lines are the one
  // without "=" and the repeated key, each with its own warning.
  EXPECT_EQ(r.skipped, 2);
  EXPECT_TRUE(log.Contains("[GameDictionary] Dictionary/en_us: line 2: no \"=\" in the line; skipped"));
  EXPECT_TRUE(log.Contains("[GameDictionary] Dictionary/en_us: line 3: key \"first\" repeated; the first value stays"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(DictionaryParseTest, ByteOrderMarkDoesNotHideTheFirstLine) {
  // If the three mark bytes were kept, they would become part of the key and a lookup of "k" would
  // fail.
  const GameDictionary::ParseResult r = GameDictionary::Parse(
      "\xEF\xBB\xBF"
      "k=v\n",
      "f.txt");
  EXPECT_EQ(r.pairs.count("k"), 1u);
}

TEST(DictionaryParseTest, WindowsLineEndsAreTrimmed) {
  const GameDictionary::ParseResult r = GameDictionary::Parse("a=1\r\n// c\r\n\r\nb=2\r\n", "f.txt");
  EXPECT_EQ(r.pairs.at("a"), "1");
  EXPECT_EQ(r.pairs.at("b"), "2");
  // The comment, the line holding just a carriage return and the empty last piece are skipped.
  EXPECT_EQ(r.skipped, 3);
}

}  // namespace

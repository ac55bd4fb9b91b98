// The lyrics document reader: the time-value rule, the two ways a p is split into lines, special
// units, what the XML parser refuses, and every collected real and W3C document.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "../../support/FileBytes.h"
#include "engine/core/Log.h"
#include "presentation/lyrics/LyricDocumentReader.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The tests build small timed-text documents as strings, or load fixture documents from disk, hand
// them to the lyrics reader and compare the segments, lines, unit lists and logged errors it
// returns. Read and Errors do the shared work: they start a log capture, run the reader and keep
// the error lines beside its result, so a test can tell a refused value from a valid one that is
// also zero. Time values are tested on their own first, then splitting, segments, units and
// refusals in small documents. The last test ties these rules together by counting what whole
// fixture documents give.
const std::string kDir = LINEGAME_SOURCE_DIR "/tests/fixtures/ttml/";

std::string Doc(const std::string& body) {
  return "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:amll=\"http://www.example.com/ns/amll\"><body><div>" + body +
         "</div></body></tt>";
}

// Keeps the text of error lines only, in the order they were logged, so messages of other levels
// cannot upset an exact comparison.
std::vector<std::string> Errors(const LogCapture& capture) {
  std::vector<std::string> out;
  for (const auto& line : capture.Lines())
    if (line.level == LogLevel::Error) out.push_back(line.text);
  return out;
}

// Holds one read: the reader's return value, the segments it filled in and the errors logged
// meanwhile. Tests need all three, since a read can succeed and still log refused time values.
struct Parsed {
  bool ok = false;
  LyricDataRoot root;
  std::vector<std::string> errors;
};

// The capture is created before the reader runs and read out before it goes out of scope, so the
// errors belong to this call alone. The name test.ttml is what the reader puts into its refusal
// messages, and the expected texts further down depend on it. Console output is switched off and
// not switched on again.
Parsed Read(const std::string& xml, LyricDocumentReader::Settings settings = {}) {
  engine::Log::SetConsoleEnabled(false);
  LogCapture capture;
  Parsed p;
  p.ok = LyricDocumentReader::Read(xml, settings, p.root, "test.ttml");
  p.errors = Errors(capture);
  return p;
}

// A time is mm:ss.fff or hh:mm:ss.fff, with two digits in each part, exactly three fraction digits
// and nothing around them. Text that breaks the rule gives 0 and one error. Because 00:00.000 also
// gives 0, the value alone cannot show a refusal and the log has to be checked too.
TEST(LyricTimeValueTest, ReadsBothFormsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    // Compared exactly, not within a tolerance. For example, 00:01:02.500 is 0 hours, 1 minute and
    // 2.5 seconds, so 62.5.
    float seconds;
    bool valid;
  } cases[] = {
      {"01:02.500", 62.5f, true},
      {"00:01:02.500", 62.5f, true},
      {"00:00.000", 0, true},
      {"00:00:00.000", 0, true},
      {"59:59.999", 3599.999f, true},
      {"23:59:59.999", 86399.999f, true},
      {"01:00:00.000", 3600, true},
      {"1:02.500", 0, false},      // one-digit minutes
      {"60:00.000", 0, false},     // minutes above 59 in the short form
      {"00:60.000", 0, false},     // seconds above 59
      {"24:00:00.000", 0, false},  // hours above 23
      {"00:61:00.000", 0, false},
      {"01:02.5", 0, false},  // one fraction digit
      {"01:02.50", 0, false},
      {"01:02.5000", 0, false},
      {"01:02", 0, false},
      {"62.500", 0, false},  // bare seconds
      {"62.5s", 0, false},
      {"10s", 0, false},
      {"", 0, false},
      {" 01:02.500", 0, false},
      {"01:02.500 ", 0, false},
      {"01:02,500", 0, false},
      {"0a:02.500", 0, false},
      {"+1:02.500", 0, false},
      {"00:01:02:500", 0, false},
      {"００:01.000", 0, false},  // full-width digits
  };
  engine::Log::SetConsoleEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture for each case, so that an error from one row is not counted in the next.
    LogCapture capture;
    const float v = LyricDocumentReader::ParseTimeSpan(c.text);
    EXPECT_EQ(v, c.seconds);
    if (c.valid) {
      EXPECT_TRUE(Errors(capture).empty());
    } else {
      // Exactly one error, quoting the text as it was given: the spaces around a value stay in the
      // message, and an empty text leaves only the prefix.
      EXPECT_EQ(Errors(capture), std::vector<std::string>{std::string("无法解析时间戳: ") + c.text});
    }
  }
}

// The comparison is exact, so a result one float step off would fail. At 9000 seconds neighbouring
// floats are 1/1024 apart, so 9000.001f is stored as 9000.0009765625 and rounding in intermediate
// sums would easily show.
TEST(LyricTimeValueTest, ValueIsTheNearestFloatToTheWrittenTime) {
  EXPECT_EQ(LyricDocumentReader::ParseTimeSpan("00:30.260"), 30.26f);
  EXPECT_EQ(LyricDocumentReader::ParseTimeSpan("02:30:00.001"), 9000.001f);
}

// Units by line: top and bottom texts for each way of writing a p.
TEST(LyricDocumentReaderTest, SplitsUnitsIntoTwoLines) {
  // Without a br directly inside the p, the first span goes to the top and the rest go below, but
  // a lone span goes below and leaves the top empty. With such a br, spans before the first one
  // form the top line and all later spans the bottom one, however many breaks follow.
  struct Case {
    const char* name;
    const char* p;
    const char* top;
    const char* bottom;
  } cases[] = {
      {"two spans", R"(<span begin="00:01.000">a</span><span begin="00:02.000">b</span>)", "a", "b"},
      {"three spans: the extra one below",
       R"(<span begin="00:01.000">a</span><span begin="00:02.000">b</span><span begin="00:03.000">c</span>)", "a",
       "bc"},
      {"one span: top empty", R"(<span begin="00:01.000">a</span>)", "", "a"},
      {"no spans", "", "", ""},
      {"br before the first span", R"(<br/><span>a</span><span>b</span>)", "", "ab"},
      {"br after the first span", R"(<span>a</span><br/><span>b</span><span>c</span>)", "a", "bc"},
      {"br at the end", R"(<span>a</span><span>b</span><br/>)", "ab", ""},
      {"second br changes nothing", R"(<span>a</span><br/><span>b</span><br/><span>c</span>)", "a", "bc"},
      {"text, other elements and foreign spans are ignored",
       R"(x<span>a</span>y<div>q</div><f:span xmlns:f="urn:f">z</f:span><span>b</span>)", "a", "b"},
      {"a br in another namespace is no break", R"(<f:br xmlns:f="urn:f"/><span>a</span><span>b</span>)", "a", "b"},
      {"a br deeper down is no break", R"(<span>a<br/></span><span>b</span>)", "a", "b"},
      {"nested text is the whole content, untrimmed", R"(<span> <span>a</span> b </span><span>c</span>)", " a b ", "c"},
  };
  // In the nested case the outer span is a single unit whose text joins a space, the inner a and
  // the text " b " into " a b ". The inner span does not become a unit of its own, so c is still
  // the second span and goes below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The p needs a begin that makes it a segment, or there would be no lines to look at. The
    // spans' own times do not matter to this test.
    Parsed p = Read(Doc(std::string("<p begin=\"00:01.000\" end=\"00:05.000\">") + c.p + "</p>"));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.root.lyricSegments.size(), 1u);
    const LyricSegmentData& s = p.root.lyricSegments[0];
    // A segment has two lines even when it has no spans, so code that reads lines[0] and lines[1]
    // can rely on both.
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].text, c.top);
    EXPECT_EQ(s.lines[1].text, c.bottom);
    // The three lists run in parallel: the same index means the same unit in each, so they must
    // stay equally long whichever way the p was split.
    for (const LyricLineData& line : s.lines) {
      EXPECT_EQ(line.charStartTimes.size(), line.charIsSpecial.size());
      EXPECT_EQ(line.charStartTimes.size(), line.charOriginalDurations.size());
    }
  }
}

// A p becomes a segment when it has a non-empty begin in no namespace whose text is not 00:00.000.
// That last check goes by the text and not by the time: 00:00:00.000 is also zero seconds, yet it
// gives a segment, and so does the unreadable 0s.
TEST(LyricDocumentReaderTest, WhichParagraphsBecomeSegments) {
  struct Case {
    const char* p;
    bool segment;
    float start, end;
    // A missing end counts as one failed time and leaves the end at 0, while a missing or empty
    // begin drops the paragraph without an error. In the row with 0s and 10s both values fail,
    // which makes two.
    int errors;
  } cases[] = {
      {R"(<p begin="00:00.000" end="00:02.000"/>)", false, 0, 0, 0},
      {R"(<p begin="00:00.001" end="00:02.000"/>)", true, 0.001f, 2, 0},
      {R"(<p begin="00:00:00.000" end="00:02.000"/>)", true, 0, 2, 0},
      {R"(<p end="00:02.000"/>)", false, 0, 0, 0},
      {R"(<p begin="" end="00:02.000"/>)", false, 0, 0, 0},
      {R"(<p begin="00:01.000"/>)", true, 1, 0, 1},     // no end: a failure, 0
      {R"(<p begin="0s" end="10s"/>)", true, 0, 0, 2},  // both fail
      {R"(<p xmlns="urn:other" begin="00:01.000"/>)", false, 0, 0, 0},
      {R"(<p f:begin="00:01.000" xmlns:f="urn:f" end="00:02.000"/>)", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    Parsed p = Read(Doc(c.p));
    ASSERT_TRUE(p.ok);
    // Checked with ASSERT because the lines below index the first segment, which would not exist
    // if the count were wrong.
    ASSERT_EQ(p.root.lyricSegments.size(), c.segment ? 1u : 0u);
    EXPECT_EQ(static_cast<int>(p.errors.size()), c.errors);
    if (!c.segment) continue;
    EXPECT_EQ(p.root.lyricSegments[0].segmentStartTime, c.start);
    EXPECT_EQ(p.root.lyricSegments[0].segmentEndTime, c.end);
  }
}

// Segments are neither sorted by time nor limited to direct children of the div. The p starting at
// 2 comes before the p nested inside it, which starts at 5, so the starts read 3, 1, 2, 5.
TEST(LyricDocumentReaderTest, ParagraphsAreTakenInDocumentOrderAtAnyDepth) {
  Parsed p = Read(Doc(R"(<p begin="00:03.000" end="00:04.000"/><div><div><p begin="00:01.000" end="00:02.000"/>
    </div></div><p begin="00:02.000" end="00:03.000"><span>x</span><p begin="00:05.000" end="00:06.000"/></p>)"));
  ASSERT_TRUE(p.ok);
  std::vector<float> starts;
  for (const auto& s : p.root.lyricSegments) starts.push_back(s.segmentStartTime);
  EXPECT_EQ(starts, (std::vector<float>{3, 1, 2, 5}));
}

TEST(LyricDocumentReaderTest, UnitTimesAndDurations) {
  // The leading br sends all five spans to the bottom line, so one pair of lists shows every case.
  Parsed p = Read(Doc(R"(<p begin="00:01.000" end="00:09.000"><br/>)"
                      R"(<span begin="00:01.000" end="00:01.250">a</span>)"
                      R"(<span begin="00:02.000" end="00:01.000">b</span>)"  // end before begin
                      R"(<span begin="00:03.000">c</span>)"                  // no end
                      R"(<span end="00:04.000">d</span>)"                    // no begin: starts at 0
                      R"(<span begin="bad" end="00:04.000">e</span></p>)"));
  ASSERT_TRUE(p.ok);
  const LyricLineData& line = p.root.lyricSegments.at(0).lines.at(1);
  // A missing begin and an unreadable one both give a start of 0, as the last two units show.
  EXPECT_EQ(line.charStartTimes, (std::vector<float>{1, 2, 3, 0, 0}));
  // A duration is end minus begin and never below 0. Unit a gives 1.25 - 1 = 0.25, b would give 1
  // - 2 = -1 and becomes 0, c has no end and gets 0, and d and e run from 0 to 4.
  EXPECT_EQ(line.charOriginalDurations, (std::vector<float>{0.25f, 0, 0, 4, 4}));
  // Only the unreadable value is logged. A span that lacks begin or end is accepted silently,
  // unlike a p without an end.
  EXPECT_EQ(p.errors, std::vector<std::string>{"无法解析时间戳: bad"});
}

// A unit is special when its special attribute, in the extension namespace, reads true in upper or
// lower case with no spaces around it. Its text is then wrapped in the font tag, and also in a
// bold tag if the settings ask for it. Other values, an attribute without a prefix and one from
// another namespace leave the text plain.
TEST(LyricDocumentReaderTest, SpecialUnits) {
  struct Case {
    const char* attribute;
    bool bold;
    const char* text;
    bool special;
  } cases[] = {
      {R"(amll:special="true")", true, R"(<font="YourSpecialFont-SDF"><b>x</b></font>)", true},
      {R"(amll:special="true")", false, R"(<font="YourSpecialFont-SDF">x</font>)", true},
      {R"(amll:special="TRUE")", true, R"(<font="YourSpecialFont-SDF"><b>x</b></font>)", true},
      {R"(amll:special="True")", false, R"(<font="YourSpecialFont-SDF">x</font>)", true},
      {R"(amll:special="yes")", true, "x", false},
      {R"(amll:special=" true")", true, "x", false},
      {R"(special="true")", true, "x", false},
      {R"(o:special="true" xmlns:o="http://www.example.com/ns/other")", true, "x", false},
      {"", true, "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    LyricDocumentReader::Settings settings;
    // Bold changes only the wrapping: the rows with bold off still expect the unit to be flagged
    // as special.
    settings.boldSpecialCharacters = c.bold;
    // The plain span a takes the top line, so the span under test stands alone below and both the
    // text and the one-element flag list describe just that unit.
    Parsed p = Read(Doc(std::string(R"(<p begin="00:01.000" end="00:02.000"><span>a</span><span )") + c.attribute +
                        ">x</span></p>"),
                    settings);
    ASSERT_TRUE(p.ok);
    const LyricLineData& line = p.root.lyricSegments.at(0).lines.at(1);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.charIsSpecial, std::vector<bool>{c.special});
  }
}

// The attribute is matched by namespace address and not by prefix. Once the setting names
// urn:lyrics, the amll attribute on the first span no longer counts, while the e prefix bound to
// urn:lyrics does. Bold is left untouched, so the b tag in the expected text shows that it is on
// by default.
TEST(LyricDocumentReaderTest, ExtensionNamespaceAndFontAreSettings) {
  LyricDocumentReader::Settings settings;
  settings.extensionNamespace = "urn:lyrics";
  settings.specialFontName = "Bright";
  const std::string body = R"(<p begin="00:01.000" end="00:02.000"><span amll:special="true">a</span>)"
                           R"(<span e:special="true" xmlns:e="urn:lyrics">b</span></p>)";
  Parsed p = Read(Doc(body), settings);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.root.lyricSegments.at(0).lines.at(0).text, "a");
  EXPECT_EQ(p.root.lyricSegments.at(0).lines.at(1).text, R"(<font="Bright"><b>b</b></font>)");
  EXPECT_EQ(LyricDocumentReader::DefaultExtensionNamespace(), "http://www.example.com/ns/amll");
}

// Documents the parser refuses whole, and ones it reads although they carry a document type.
TEST(LyricDocumentReaderTest, RefusesMalformedDocumentsAndDeclaredEntities) {
  // The second span refers to an entity e. Without a declaration the reference is a syntax error;
  // with one, the document is refused because of the declaration.
  const std::string p = R"(<p begin="00:01.000" end="00:02.000"><span>a</span><span>&e;</span></p>)";
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
    // Null for the documents that must be read, whose branch checks instead that nothing was
    // logged.
    const char* error;  // the start of the logged error
  } cases[] = {
      {"empty text", "", false, "[LyricManager] test.ttml: not well-formed XML at line "},
      {"not XML", "lyrics", false, "[LyricManager] test.ttml: not well-formed XML at line 1"},
      {"unclosed element", Doc("<p begin=\"00:01.000\">"), false,
       "[LyricManager] test.ttml: not well-formed XML at line 1"},
      {"undeclared entity", Doc(p), false, "[LyricManager] test.ttml: not well-formed XML at line 1"},
      {"internal entity", "<!DOCTYPE tt [<!ENTITY e \"x\">]>" + Doc(p), false,
       "[LyricManager] test.ttml: refused: its document type \"tt\" declares entities or an external DTD"},
      {"external entity", "<!DOCTYPE tt [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>" + Doc(p), false,
       "[LyricManager] test.ttml: refused: its document type \"tt\""},
      {"parameter entity", "<!DOCTYPE tt [<!ENTITY % q \"\">]>" + Doc("<p begin=\"00:01.000\"/>"), false,
       "[LyricManager] test.ttml: refused: its document type \"tt\""},
      {"external DTD", "<!DOCTYPE tt SYSTEM \"http://127.0.0.1:9/tt.dtd\">" + Doc("<p begin=\"00:01.000\"/>"), false,
       "[LyricManager] test.ttml: refused: its document type \"tt\""},
      {"plain document type", "<!DOCTYPE tt>" + Doc(R"(<p begin="00:01.000" end="00:02.000"/>)"), true, nullptr},
      {"attribute default in the document type is not a written value",
       "<!DOCTYPE tt [<!ATTLIST p begin CDATA \"00:09.000\">]>" + Doc(R"(<p end="00:02.000"/>)"), true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r = Read(c.xml);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
      EXPECT_TRUE(r.errors.empty());
      continue;
    }
    // A refusal is for the whole document: no segment may remain from the part before the error.
    EXPECT_TRUE(r.root.lyricSegments.empty());
    ASSERT_EQ(r.errors.size(), 1u);
    // Calling rfind with position 0 can match only at the start, so this tests for a prefix. What
    // follows the expected text, such as the rest of a syntax error, is not compared.
    EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << r.errors[0];
  }
}

TEST(LyricDocumentReaderTest, ExponentialEntitiesAreRefusedWithoutHanging) {
  // Each entity refers ten times to the one before it. With a0 at 10 characters, a1 stands for 100
  // and a11 for 10 to the power 12, from a document type of about a thousand characters. The
  // reader has to refuse before it expands anything, or this test would not finish in useful time.
  std::string dtd = "<!DOCTYPE tt [<!ENTITY a0 \"xxxxxxxxxx\">";
  for (int i = 1; i < 12; ++i) {
    dtd += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&a" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  dtd += "]>";
  Parsed r = Read(dtd + Doc(R"(<p begin="00:01.000" end="00:02.000"><span>&a11;</span></p>)"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.root.lyricSegments.empty());
}

TEST(LyricDocumentReaderTest, AFailedReadEmptiesTheEarlierSegments) {
  LyricDataRoot root;
  // Three empty segments play the part of an earlier document. The caller owns the root and may
  // use it again, so a failed read must clear it instead of leaving old lyrics in place.
  root.lyricSegments.resize(3);
  engine::Log::SetConsoleEnabled(false);
  LogCapture capture;
  EXPECT_FALSE(LyricDocumentReader::Read("<tt", {}, root, "x"));
  EXPECT_TRUE(root.lyricSegments.empty());
}

// Every collected document: how many segments, units and time errors an independent reading of
// the rules expects, and which are not well-formed.
TEST(LyricCorpusTest, EveryDocumentReadsAsExpected) {
  // One row for each fixture document, with the totals the reader must produce. A change to
  // splitting, segment choice or time parsing shows up as a shifted count in real documents, even
  // where the small cases above still pass.
  struct Case {
    const char* file;
    bool ok;
    // Units are counted over both lines of every segment. Errors count refused time values, and a
    // p or a span can add two of them, one for begin and one for end.
    int segments, units, errors;
    // Null means the first top line is not checked; an empty string means it must be empty, as
    // when the first p holds a single span and no br.
    const char* firstTop;
  } cases[] = {
      {"amlldb-bot-sample.ttml", true, 3, 10, 0, "これは "},
      {"amlldb-raw-086297b0.ttml", true, 0, 0, 0, nullptr},
      {"amlldb-raw-31455615.ttml", true, 19, 180, 0, "月地平を染"},
      {"amlldb-raw-LfN9WhWM.ttml", true, 4, 52, 104, "Fahamumoshiwa"},
      {"amlldb-raw-daecd628.ttml", true, 6, 56, 112, "Heufalcones"},
      {"amlldb-raw-qelDEdjA.ttml", true, 13, 113, 226, "Tellmehow"},
      {"amlldb-raw-qta5msux.ttml", true, 12, 64, 0, "西湖"},
      {"amlldb-raw-ryq6843p.ttml", true, 32, 274, 0, "盈十里"},
      {"hub-658cefd30013e1bc.ttml", false, 0, 0, 0, nullptr},
      {"hub-af24d642dff5d292.ttml", true, 6, 18, 48, "晴天雨天 今天"},
      {"hub-b765bc84e621f2a9.ttml", true, 38, 39, 152, ""},
      {"ianz-about-you.ttml", true, 29, 199, 442, "I know "},
      {"ianz-la-yugular.ttml", true, 50, 407, 0, "¿Cuántas peleas "},
      {"ianz-mundur-perlahan.ttml", true, 25, 153, 0, "Kau bercerita, "},
      {"ianz-o-holy-night.ttml", true, 4, 27, 0, "Fall on "},
      {"ianz-tak-selalu-memiliki.ttml", true, 30, 0, 0, ""},
      {"ianz-yang-tak-lagi-sama.ttml", true, 56, 57, 0, ""},
      {"w3c-ttml1-3e-Br.ttml", true, 1, 0, 2, ""},
      {"w3c-ttml1-BasicTiming010.xml", true, 1, 2, 4,
       "This text must appear at 10 seconds and disappear at 24.4 seconds"},
      {"w3c-ttml1-Br001.xml", true, 1, 0, 2, ""},
      {"w3c-ttml1-Span003.xml", true, 1, 1, 2, ""},
      {"w3c-ttml1-ex3-all-elements.xml", true, 0, 0, 0, nullptr},
      {"w3c-ttml2-ruby-position-outside.xml", true, 1, 2, 2, nullptr},
      {"w3c-ttml2-text-emphasis-imsc11-3.xml", true, 1, 6, 2, "花より"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text = test_support::FileBytes(kDir + c.file);
    // An empty text would be refused as well, so the row that expects a malformed document could
    // pass without its fixture. This stops that.
    ASSERT_FALSE(text.empty());
    Parsed p = Read(text);
    EXPECT_EQ(p.ok, c.ok);
    EXPECT_EQ(static_cast<int>(p.root.lyricSegments.size()), c.segments);
    int units = 0;
    for (const auto& s : p.root.lyricSegments) {
      ASSERT_EQ(s.lines.size(), 2u);
      for (const auto& line : s.lines) units += static_cast<int>(line.charStartTimes.size());
    }
    EXPECT_EQ(units, c.units);
    // The refusal itself logs an error, while the row of the malformed document says 0, so errors
    // are compared only for documents that were read.
    if (c.ok) {
      EXPECT_EQ(static_cast<int>(p.errors.size()), c.errors);
    }
    if (c.firstTop) {
      EXPECT_EQ(p.root.lyricSegments.at(0).lines[0].text, c.firstTop);
    }
  }
}

}  // namespace

/*
 * Checks how music scores are read from JSON, both what a good score turns into and how a bad one
 * is refused. Tests about fields start from the SmallScore document, change a place or two in it
 * where needed and pass it to Read, while broken texts and files go straight to ScoreReader. A
 * refusal has two halves, an empty result and a log line naming the file and the place, so a
 * LogCapture must exist before the read it watches. Most refusals are table rows, each run as a
 * test of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/tools/musicgen/ScoreFixture.h"

namespace musicgen {
namespace {

using nlohmann::json;
using testing::Read;
using testing::SmallScore;

TEST(ScoreReader, ReadsTheSmallScore) {
  const std::optional<Score> s = Read(SmallScore());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "Test Piece");
  EXPECT_EQ(s->tempo, 120.0);
  EXPECT_EQ(s->beatsPerBar, 4);
  // Asserted rather than expected, because the next line indexes the second section.
  ASSERT_EQ(s->sections.size(), 2u);
  const Section& chorus = s->sections[1];
  EXPECT_EQ(chorus.name, "chorus");
  ASSERT_EQ(chorus.chords.size(), 2u);
  // Roots count semitones up from C, so G is 7 whatever its octave.
  EXPECT_EQ(chorus.chords[1].root, 7);  // G
  EXPECT_EQ(chorus.chords[1].intervals, (std::vector<int>{0, 4, 7}));
  ASSERT_EQ(chorus.lead.size(), 1u);
  // A section holds indices into the score's shared pattern lists, not the notes themselves, so
  // the melody has to be looked up.
  const Melody& theme = s->melodies[static_cast<size_t>(chorus.lead[0])];
  // Two bars of 16 steps each.
  EXPECT_EQ(theme.steps, 32);
  EXPECT_EQ(theme.notes[0].midi, 69);  // A4
  EXPECT_EQ(theme.notes[0].steps, 4);
  const DrumPattern& beat = s->drumPatterns[static_cast<size_t>(chorus.drums[0])];
  // Steps count from 0 and four of them make a beat, so index 4 is the start of the second beat. A
  // plain hit has the level 0.8.
  EXPECT_EQ(beat.hits[static_cast<int>(Drum::Kick)][4], 0.8f);
  EXPECT_EQ(beat.hits[static_cast<int>(Drum::Clap)][4], 0.0f);  // rows left out are silent
  EXPECT_EQ(chorus.turns.size(), 16u);
}

TEST(ScoreReader, ReadsChordsAndNotesOfEveryKind) {
  json doc = SmallScore();
  // Sharps, flats and eight chord kinds. Only some are compared below, but one unreadable chord
  // would refuse the whole score, so the others are covered by the read succeeding.
  doc["sections"][0]["chords"] = {"F#m7", "Bbmaj7", "Dsus4", "Gadd9", "E5", "Bdim", "Ebm", "C7"};
  // The lengths add up to 8 + 8 + 8 + 8 = 32 steps, two full bars; a melody that ends inside a bar
  // is refused. C8 is the highest note allowed.
  doc["patterns"]["melodies"]["theme"] = "C#5:8 Bb3:8 r:8 C8:8";
  const std::optional<Score> s = Read(doc);
  ASSERT_TRUE(s);
  const auto& c = s->sections[0].chords;
  EXPECT_EQ(c[0].root, 6);
  EXPECT_EQ(c[0].intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(c[1].root, 10);
  EXPECT_EQ(c[1].intervals, (std::vector<int>{0, 4, 7, 11}));
  // In a chord list E5 is the root and fifth of E without a third, whereas in a melody the same
  // text is a note in octave 5.
  EXPECT_EQ(c[4].intervals, (std::vector<int>{0, 7}));
  // The flat takes one semitone off E: 4 - 1 = 3.
  EXPECT_EQ(c[6].root, 3);
  const std::vector<Note>& notes = s->melodies[0].notes;
  // A note's number is 12 * (octave + 1) plus its semitones above C: C#5 gives 12 * 6 + 1 = 73,
  // and Bb3 gives 12 * 4 + 10 = 58.
  EXPECT_EQ(notes[0].midi, 73);
  EXPECT_EQ(notes[1].midi, 58);
  // A rest keeps its place in the list and is marked by -1, which no pitch uses.
  EXPECT_EQ(notes[2].midi, -1);
  EXPECT_EQ(notes[3].midi, 108);
}

struct BadCase {
  // Also the source of the test's name, so it must stay unique after its spaces become
  // underscores.
  const char* what;
  // Puts the fault into a fresh copy of the small score, so rows cannot affect each other.
  std::function<void(json&)> change;
  // List indices in the place count from 0, but steps, notes and half-beats within a pattern text
  // count from 1: in "x.?.x..." the question mark is step 3, while sections[1] is the second
  // section.
  const char* line;  // the exact log line
};

class ScoreReaderRefuses : public ::testing::TestWithParam<BadCase> {};

// The score is refused as a whole, with no partly filled result, and the log tells the reason
// once.
TEST_P(ScoreReaderRefuses, WholeScoreWithFileAndPlace) {
  json doc = SmallScore();
  GetParam().change(doc);
  engine::LogCapture cap;
  EXPECT_FALSE(Read(doc, "Levels/Bad.score.json"));
  // On a mismatch the first captured line is printed, to show what was said instead; the check for
  // an empty log keeps the index valid.
  EXPECT_TRUE(cap.Contains(GetParam().line)) << (cap.Lines().empty() ? "(no line)" : cap.Lines()[0].text);
  // One fault gives one error, with no further errors following from it.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1);
}

// The turn rows rest on beat times. At 128 BPM a half-beat lasts 60 / 128 / 2 = 0.234 s, and at
// 150 BPM 0.2 s, both under the 0.25 s limit. Beats count from the start of the score: section 1
// begins at beat 8, so the fifth and sixth marks of "x...xx.." fall on beats 10 and 10.5. The bar
// sign in a turn text takes no time, and a clash across a boundary is reported on the later
// section.
const BadCase kBadCases[] = {
    {"no tempo", [](json& d) { d.erase("tempo"); }, "[musicgen] Levels/Bad.score.json: missing field \"tempo\""},
    {"tempo out of range", [](json& d) { d["tempo"] = 500; },
     "[musicgen] Levels/Bad.score.json: field \"tempo\": must lie between 40 and 250"},
    {"tempo as text", [](json& d) { d["tempo"] = "fast"; },
     "[musicgen] Levels/Bad.score.json: field \"tempo\": expected a number, got a string"},
    {"unknown top key", [](json& d) { d["tempi"] = 3; }, "[musicgen] Levels/Bad.score.json: unknown field \"tempi\""},
    {"unknown section key", [](json& d) { d["sections"][1]["colour"] = "red"; },
     "[musicgen] Levels/Bad.score.json: field \"sections[1]\": unknown field \"colour\""},
    {"bad time signature",
     [](json& d) {
       // The first number is valid, so the message has to point at the second, index 1.
       d["timeSignature"] = {4, 3};
     },
     "[musicgen] Levels/Bad.score.json: field \"timeSignature[1]\": must be 4 or 8"},
    // Read as an int, 2^32 + 4 would pass as 4 beats to the bar.
    {"time signature beyond an int",
     [](json& d) {
       d["timeSignature"] = {4294967300LL, 4};
     },
     "[musicgen] Levels/Bad.score.json: field \"timeSignature[0]\": must lie between 2 and 12"},
    {"bad drum step", [](json& d) { d["patterns"]["drums"]["beat"]["kick"] = "x.?.x...x...x..."; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.drums[\"beat\"].kick\": step 3 is '?'; use x (hit), X "
     "(accent), o (ghost) or "
     ". (rest)"},
    {"drum row not whole bars", [](json& d) { d["patterns"]["drums"]["beat"]["snare"] = "....x......."; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.drums[\"beat\"].snare\": has 12 steps; it must fill whole "
     "bars of 16"},
    {"drum rows of different lengths",
     [](json& d) { d["patterns"]["drums"]["beat"]["snare"] = "....x.......x.......x.......x..."; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.drums[\"beat\"].snare\": has 32 steps where the pattern's "
     "other rows have "
     "16"},
    {"unknown drum", [](json& d) { d["patterns"]["drums"]["beat"]["cowbell"] = "x..............."; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.drums[\"beat\"]\": unknown field \"cowbell\""},
    {"bad bass step", [](json& d) { d["patterns"]["bass"]["pulse"] = "x.x.x.x.o.x.5.x9"; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.bass[\"pulse\"]\": step 16 is '9'; use x (root), o (octave), "
     "3, 5, 7 (chord "
     "tones), - (hold) or . (rest)"},
    {"bad note", [](json& d) { d["patterns"]["melodies"]["theme"] = "A4:4 H5:4 E5:4 D5:4 | C5:8 A4:8"; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.melodies[\"theme\"]\": note 2 \"H5:4\" is no note between C1 "
     "and C8 (write "
     "e.g. A4, C#5, Bb3 or r for a rest)"},
    {"bad note length", [](json& d) { d["patterns"]["melodies"]["theme"] = "A4:x C5:4 E5:4 D5:4 | C5:8 A4:8"; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.melodies[\"theme\"]\": note 1 \"A4:x\" has no valid length"},
    {"melody not whole bars", [](json& d) { d["patterns"]["melodies"]["theme"] = "A4:4 C5:4 E5:4"; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.melodies[\"theme\"]\": has 12 steps of notes; it must fill "
     "whole bars of 16"},
    {"bad arp step", [](json& d) { d["patterns"]["arps"]["up"] = "012012012012012a"; },
     "[musicgen] Levels/Bad.score.json: field \"patterns.arps[\"up\"]\": step 16 is 'a'; use a chord-tone number 0-9 "
     "or . (rest)"},
    {"unknown pattern name",
     [](json& d) {
       // The first name exists, which shows that the place names the entry at fault and not just
       // the list.
       d["sections"][1]["lead"] = {"theme", "themeB"};
     },
     "[musicgen] Levels/Bad.score.json: field \"sections[1].lead[1]\": names no melody pattern \"themeB\""},
    {"bad chord", [](json& d) { d["sections"][0]["chords"][1] = "Fmaj9"; },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].chords[1]\": is no chord (write a root and a kind: C, Am, "
     "F#m7, "
     "Bbmaj7, Dsus4, Gadd9, E5, Bdim)"},
    {"no chords for the pad", [](json& d) { d["sections"][0].erase("chords"); },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].chords\": is missing; the pad, bass and arp follow the "
     "chords (set "
     "\"pad\": false for a section without them)"},
    {"unknown section name", [](json& d) { d["sections"][0]["name"] = "bridge"; },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].name\": must be one of intro, verse, chorus, build, drop, "
     "break, "
     "outro"},
    {"no bars", [](json& d) { d["sections"][1].erase("bars"); },
     "[musicgen] Levels/Bad.score.json: field \"sections[1]\": missing field \"bars\""},
    {"fractional bars", [](json& d) { d["sections"][1]["bars"] = 1.5; },
     "[musicgen] Levels/Bad.score.json: field \"sections[1].bars\": expected an integer, got a number"},
    {"no sections", [](json& d) { d["sections"] = json::array(); },
     "[musicgen] Levels/Bad.score.json: field \"sections\": must be a non-empty list"},
    {"bad instrument value", [](json& d) { d["instruments"]["lead"]["wave"] = "noise"; },
     "[musicgen] Levels/Bad.score.json: field \"instruments.lead.wave\": expected one of sine, triangle, saw, square, "
     "got \"noise\""},
    {"bad filter",
     [](json& d) {
       // 0.2 lies within the range, so only the second entry can be refused.
       d["sections"][0]["filter"] = {0.2, 1.5};
     },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].filter[1]\": must be a number between 0 and 1"},
    {"bad turn mark", [](json& d) { d["sections"][0]["turns"] = "x...T..."; },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].turns\": half-beat 5 is 'T'; use x (turn) or . (no turn)"},
    {"turns not whole bars", [](json& d) { d["sections"][0]["turns"] = "x...x."; },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].turns\": has 6 half-beats; it must fill whole bars of 8"},
    // 0.5 s a beat: neighbouring half-beats are exactly 0.25 s apart and allowed, so go faster.
    {"turns too close", [](json& d) { d["tempo"] = 128, d["sections"][1]["turns"] = "x...xx.."; },
     "[musicgen] Levels/Bad.score.json: field \"sections[1].turns\": the turns at beat 10 and beat 10.5 are 0.234 s "
     "apart; turns "
     "must be at least 0.25 s apart"},
    // The last turn of one pass of a pattern and the first of the next.
    {"turns too close over the loop", [](json& d) { d["tempo"] = 150, d["sections"][0]["turns"] = "x......x"; },
     "[musicgen] Levels/Bad.score.json: field \"sections[0].turns\": the turns at beat 3.5 and beat 4 are 0.2 s apart; "
     "turns "
     "must be at least 0.25 s apart"},
    {"turns too close over a section boundary",
     [](json& d) { d["tempo"] = 150, d["sections"][0]["turns"] = "x.......|.......x"; },
     "[musicgen] Levels/Bad.score.json: field \"sections[1].turns\": the turns at beat 7.5 and beat 8 are 0.2 s apart; "
     "turns "
     "must be at least 0.25 s apart"},
};

// ValuesIn copies the rows while the program's static objects are set up, so the table has to be
// defined above this point.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreReaderRefuses, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                           std::string name = info.param.what;
                           // Test names may hold only letters, digits and underscores: "no tempo"
                           // becomes "no_tempo". The cast is needed because isalnum is undefined
                           // for a negative char.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ScoreReader, NamesLineAndColumnOfBrokenJson) {
  engine::LogCapture cap;
  EXPECT_FALSE(ScoreReader::ReadText("{\n  \"name\": \"x\",\n  \"tempo\": 12 0\n}\n", "Broken.score.json"));
  ASSERT_EQ(cap.Count(engine::LogLevel::Error), 1);
  // Only the part up to the position is compared; the words after it are left open.
  EXPECT_TRUE(cap.ContainsSubstring("[musicgen] Broken.score.json: invalid JSON at line 3, column 15: "))
      << cap.Lines()[0].text;
}

// Texts the JSON layer itself refuses: each used to end the process or must be refused whole.
struct BadText {
  const char* what;
  // A std::string, since one row builds its text by joining a literal with 300 brackets.
  std::string text;
  const char* line;
};

// Lets gtest show a row by its title; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const BadText& c, std::ostream* os) {
  *os << c.what;
}

class ScoreReaderRefusesText : public ::testing::TestWithParam<BadText> {};

TEST_P(ScoreReaderRefusesText, WithOneMessage) {
  engine::LogCapture cap;
  // These texts cannot be built as a json value first, so they go to ReadText directly.
  EXPECT_FALSE(ScoreReader::ReadText(GetParam().text, "Bad.score.json"));
  // Stops the test when nothing was logged, as the next line reads the first entry.
  ASSERT_EQ(cap.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(cap.Lines()[0].text, GetParam().line);
}

// The largest double is about 1.8e308, so both numbers overflow, and the column given is where the
// number starts. In the nesting row the first bracket stands at column 14 and the outer object is
// already one level deep. The 255 brackets up to column 268 therefore reach the permitted 256
// levels, and the one at column 269 is refused.
const BadText kBadTexts[] = {
    {"number beyond a double", "{\"tempo\": 1e400}",
     "[musicgen] Bad.score.json: invalid JSON at line 1, column 11: number overflow parsing '1e400'"},
    {"negative number beyond a double", "{\"name\": \"x\",\n \"tail\": -2e308}",
     "[musicgen] Bad.score.json: invalid JSON at line 2, column 10: number overflow parsing '-2e308'"},
    {"nesting too deep", "{\"sections\": " + std::string(300, '['),
     "[musicgen] Bad.score.json: invalid JSON at line 1, column 269: lists and objects nested deeper than 256"},
    {"empty text", "",
     "[musicgen] Bad.score.json: invalid JSON at line 1, column 1: syntax error while parsing value - unexpected end "
     "of input; expected '[', '{', or a literal"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScoreReaderRefusesText, ::testing::ValuesIn(kBadTexts),
                         [](const ::testing::TestParamInfo<BadText>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ScoreReader, RefusesTheOverflowingNumberFile) {
  // The same overflow, but read from a file, so the message must carry the path exactly as it was
  // passed in.
  const std::string path = std::string(LINEGAME_SOURCE_DIR) + "/fuzz/crashes/score-number-overflow.json";
  engine::LogCapture cap;
  EXPECT_FALSE(ScoreReader::ReadFile(path));
  EXPECT_TRUE(
      cap.Contains("[musicgen] " + path + ": invalid JSON at line 1, column 11: number overflow parsing '1e400'"))
      << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
}

TEST(ScoreReader, NamesAMissingFile) {
  engine::LogCapture cap;
  // A file that cannot be opened gets a message of its own and is not reported as invalid JSON.
  EXPECT_FALSE(ScoreReader::ReadFile("/nonexistent/None.score.json"));
  EXPECT_TRUE(cap.Contains("[musicgen] /nonexistent/None.score.json: cannot be read"));
}

TEST(ScoreReader, AllowsTurnsExactlyAQuarterSecondApart) {
  json doc = SmallScore();  // 120 BPM: a half-beat is 0.25 s
  // The limit itself is allowed. Besides the neighbours inside the pattern, its last mark meets
  // the first mark of the next pass, or of the next section, also exactly 0.25 s later.
  doc["sections"][0]["turns"] = "xx.xx.xx";
  // Ends on a rest, so from its last turn to the start of the next pass there are two half-beats,
  // 0.5 s.
  doc["sections"][1]["turns"] = "xx.xx.x.";
  engine::LogCapture cap;
  EXPECT_TRUE(Read(doc));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace musicgen

// The builder's two inputs, themes and beat maps, refuse texts the JSON layer cannot hold with one
// message naming the file and the place, and never end the process.
#include <gtest/gtest.h>

#include <string>

#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"

namespace levelbuilder_test {
namespace {

// Feeds faulty texts to the theme and beat map parsers and compares the whole error message, then
// reads two good themes to check inherited and default values. Each row of kCases becomes one test
// of InputFileRefuses: its Input picks the parser, its text goes in, and its error must come out.
// Nothing is read from disk; the file names passed to the parsers only have to turn up in the
// messages.
enum class Input { Theme, BeatMap };

// One row of the table. The label also becomes the test's name, so it must stay unique once its
// punctuation and spaces are replaced. The text is a std::string so that a row can append kDeep to
// a literal.
struct BadInput {
  const char* what;
  Input input;
  std::string text;
  const char* error;  // the exact message
};

// GoogleTest finds this overload by the argument's namespace. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class InputFileRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(InputFileRefuses, WithTheFileAndThePlace) {
  const BadInput& c = GetParam();
  std::string error;
  // The two parsers return different optional types, so has_value() brings both branches of the
  // conditional to a bool.
  const bool read = c.input == Input::Theme
                        ? levelbuilder::Theme::Parse(c.text, "Bad.theme.json", error).has_value()
                        : levelbuilder::BeatMapFile::Parse(c.text, "Bad.beats.json", error).has_value();
  EXPECT_FALSE(read);
  // The comparison is exact, so rewording a message in either parser means editing its rows here.
  EXPECT_EQ(error, c.error);
}

// 300 lists opened and never closed, enough to pass the limit of 256 before the text ends. In the
// theme row the brackets start at column 14 inside an object that already counts as one level, so
// the 256th bracket, at column 269, is the first to reach level 257. It must be defined above
// kCases, whose initialisers read it.
const std::string kDeep = std::string(300, '[');

// Faults in the JSON itself are placed by line and column, both counted from 1: in the first row
// 1e400 starts at column 11 of the second line. Faults in well-formed JSON are placed by field
// path, with list indexes from 0, so "turns[1]" is the second turn. The number 1e300 fits a double
// and therefore gets as far as the range check, while 1e400 does not. Apart from the fault it is
// about, a row must hold nothing that the parser would report sooner.
const BadInput kCases[] = {
    {"theme number beyond a double", Input::Theme, "{\"levelKey\": \"A\",\n \"speed\": 1e400}",
     "Bad.theme.json: invalid JSON at line 2, column 11: number overflow parsing '1e400'"},
    {"theme nesting too deep", Input::Theme, "{\"sections\": " + kDeep,
     "Bad.theme.json: invalid JSON at line 1, column 269: lists and objects nested deeper than 256"},
    {"theme syntax", Input::Theme, "{\"levelKey\": \"A\",}",
     "Bad.theme.json: invalid JSON at line 1, column 18: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"theme not an object", Input::Theme, "[1]", "Bad.theme.json: expected an object, got a list"},
    {"theme number out of range", Input::Theme, "{\"levelKey\": \"A\", \"track\": {\"width\": 1e300}}",
     "Bad.theme.json: field \"track.width\": must lie between 1.2 and 10"},
    {"theme without a level key", Input::Theme, "{\"speed\": 2}", "Bad.theme.json: missing field \"levelKey\""},
    {"theme with an empty level key", Input::Theme, "{\"levelKey\": \"\"}",
     "Bad.theme.json: field \"levelKey\": must not be empty"},
    {"theme with a misspelt key", Input::Theme, "{\"levelKey\": \"A\", \"colours\": {}}",
     "Bad.theme.json: unknown field \"colours\""},
    {"theme group with a misspelt key", Input::Theme, "{\"levelKey\": \"A\", \"fog\": {\"colour\": [1, 1, 1]}}",
     "Bad.theme.json: field \"fog\": unknown field \"colour\""},
    {"theme colour of two parts", Input::Theme, "{\"levelKey\": \"A\", \"colors\": {\"wall\": [1, 1]}}",
     "Bad.theme.json: field \"colors.wall\": expected a colour [r, g, b] or [r, g, b, a], got a list"},
    {"theme colour part above 1", Input::Theme, "{\"levelKey\": \"A\", \"ambient\": [0.5, 1.5, 0]}",
     "Bad.theme.json: field \"ambient[1]\": a colour's parts lie between 0 and 1"},
    {"theme without tap field colours", Input::Theme, "{\"levelKey\": \"A\", \"colors\": {\"tapFields\": []}}",
     "Bad.theme.json: field \"colors.tapFields\": must not be empty"},
    {"theme list of the wrong length", Input::Theme, "{\"levelKey\": \"A\", \"directions\": [0, 90, 180]}",
     "Bad.theme.json: field \"directions\": expected a list of 2 numbers, got a list of 3"},
    {"theme with an unknown ground", Input::Theme, "{\"levelKey\": \"A\", \"below\": \"lava\"}",
     "Bad.theme.json: field \"below\": expected one of water, void, got \"lava\""},
    {"theme with an unknown decoration", Input::Theme, "{\"levelKey\": \"A\", \"decoration\": {\"style\": \"trees\"}}",
     "Bad.theme.json: field \"decoration.style\": expected one of pillars, rocks, asteroids, none, got \"trees\""},
    {"theme seed below zero", Input::Theme, "{\"levelKey\": \"A\", \"decoration\": {\"seed\": -1}}",
     "Bad.theme.json: field \"decoration.seed\": value -1 is outside 0..4294967295"},
    {"theme section mood out of range", Input::Theme,
     "{\"levelKey\": \"A\", \"sections\": {\"drop\": {\"lightIntensity\": 9}}}",
     "Bad.theme.json: field \"sections[\"drop\"].lightIntensity\": must lie between 0 and 8"},
    {"theme sequencer look out of range", Input::Theme, "{\"levelKey\": \"A\", \"sequencer\": {\"vignette\": 2}}",
     "Bad.theme.json: field \"sequencer.vignette\": must lie between 0 and 1"},
    {"theme sequencer section with sections", Input::Theme,
     "{\"levelKey\": \"A\", \"sequencer\": {\"sections\": {\"drop\": {\"sections\": {}}}}}",
     "Bad.theme.json: field \"sequencer.sections[\"drop\"]\": unknown field \"sections\""},
    {"beat map number beyond a double", Input::BeatMap, "{\"tempo\": 1e400}",
     "Bad.beats.json: invalid JSON at line 1, column 11: number overflow parsing '1e400'"},
    {"beat map negative number beyond a double", Input::BeatMap, "{\"tempo\": 120, \"beats\": [0, -1e999]}",
     "Bad.beats.json: invalid JSON at line 1, column 29: number overflow parsing '-1e999'"},
    {"beat map nesting too deep", Input::BeatMap, "{\"turns\": " + kDeep,
     "Bad.beats.json: invalid JSON at line 1, column 266: lists and objects nested deeper than 256"},
    {"beat map not an object", Input::BeatMap, "[]", "Bad.beats.json: expected an object, got a list"},
    {"beat map turn without time", Input::BeatMap,
     "{\"tempo\": 120, \"beatLength\": 0.5, \"musicLength\": 4, \"sections\": [{\"name\": \"intro\", \"start\": 0, "
     "\"end\": 4}], \"turns\": [{\"time\": 1}, {\"beat\": 2}], \"beats\": [0]}",
     "Bad.beats.json: field \"turns[1]\": missing field \"time\""},
    {"beat map with a key no beat map has", Input::BeatMap,
     "{\"tempo\": 120, \"beatLength\": 0.5, \"musicLength\": 4, \"sections\": [{\"name\": \"intro\", \"start\": 0, "
     "\"end\": 4, \"colour\": 1}], \"turns\": [], \"beats\": [0]}",
     "Bad.beats.json: field \"sections[0]\": unknown field \"colour\""},
    {"beat map turns out of order", Input::BeatMap,
     "{\"tempo\": 120, \"beatLength\": 0.5, \"musicLength\": 4, \"sections\": [{\"name\": \"intro\", \"start\": 0, "
     "\"end\": 4}], \"turns\": [{\"time\": 2}, {\"time\": 1}], \"beats\": [0]}",
     "Bad.beats.json: field \"turns[1]\": turns must come in time order"},
};

// A section's mood and look start from the base ones, wherever the document puts the base.
TEST(ThemeFile, SectionsStartFromTheBaseWhateverTheKeyOrder) {
  std::string error;
  // Both "sections" groups stand ahead of the base values they build on. A reader that copied the
  // base on meeting a section would give the drop default values for fog start, camera distance
  // and vignette.
  const auto theme = levelbuilder::Theme::Parse(
      R"({"sections": {"drop": {"fogEnd": 50}}, "sequencer": {"sections": {"drop": {"bloom": 2}}, "vignette": 0.5},
          "levelKey": "A", "fog": {"start": 7, "color": [0.1, 0.2, 0.3]}, "camera": {"distance": 30}})",
      "A.theme.json", error);
  ASSERT_TRUE(theme) << error;
  const levelbuilder::Mood& drop = theme->MoodOf("drop");
  // The drop's own value wins; the fields after it come from the base, which the document gives
  // later.
  EXPECT_DOUBLE_EQ(drop.fogEnd, 50);
  EXPECT_DOUBLE_EQ(drop.fogStart, 7);
  EXPECT_DOUBLE_EQ(drop.fogColor[2], 0.3);
  // A colour written with three parts gets 1 as its fourth.
  EXPECT_DOUBLE_EQ(drop.fogColor[3], 1);
  EXPECT_DOUBLE_EQ(drop.cameraDistance, 30);
  // The theme does not name a verse, so it gets the base mood. The fog group sets no end, so this
  // is the default 120, untouched by the drop's 50.
  EXPECT_DOUBLE_EQ(theme->MoodOf("verse").fogEnd, 120);
  // With no materialPrefix in the text, the level key serves as the prefix.
  EXPECT_EQ(theme->materialPrefix, "A");
  ASSERT_TRUE(theme->sequencer.enabled);
  // Looks inherit as moods do: bloom 2 is the drop's own, vignette 0.5 comes from the base written
  // after it. The verse below falls back to the default bloom of 0.3.
  EXPECT_DOUBLE_EQ(theme->sequencer.LookOf("drop").bloomIntensity, 2);
  EXPECT_DOUBLE_EQ(theme->sequencer.LookOf("drop").vignetteIntensity, 0.5);
  EXPECT_DOUBLE_EQ(theme->sequencer.LookOf("verse").bloomIntensity, 0.3);

  const auto plain = levelbuilder::Theme::Parse(R"({"levelKey": "B", "materialPrefix": ""})", "B.theme.json", error);
  ASSERT_TRUE(plain) << error;
  // The sequencer is on only when the theme has that group; this one leaves it out.
  EXPECT_FALSE(plain->sequencer.enabled);
  // An empty prefix that is written out stays empty and is not replaced by the level key.
  EXPECT_EQ(plain->materialPrefix, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, InputFileRefuses, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so "theme colour part above 1" becomes
                           // "theme_colour_part_above_1".
                           std::string name = info.param.what;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char may hold.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace levelbuilder_test

// The builder's two inputs, themes and beat maps, refuse texts the JSON layer cannot hold with one
// message naming the file and the place, and never end the process.
#include <gtest/gtest.h>

#include <string>

#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"

namespace levelbuilder_test {
namespace {

enum class Input { Theme, BeatMap };

struct BadInput {
  const char* what;
  Input input;
  std::string text;
  const char* error;  // the exact message
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class InputFileRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(InputFileRefuses, WithTheFileAndThePlace) {
  const BadInput& c = GetParam();
  std::string error;
  const bool read = c.input == Input::Theme
                        ? levelbuilder::Theme::Parse(c.text, "Bad.theme.json", error).has_value()
                        : levelbuilder::BeatMapFile::Parse(c.text, "Bad.beats.json", error).has_value();
  EXPECT_FALSE(read);
  EXPECT_EQ(error, c.error);
}

const std::string kDeep = std::string(300, '[');

const BadInput kCases[] = {
    {"theme number beyond a double", Input::Theme, "{\"levelKey\": \"A\",\n \"speed\": 1e400}",
     "Bad.theme.json: invalid JSON at line 2, column 11: number overflow parsing '1e400'"},
    {"theme nesting too deep", Input::Theme, "{\"sections\": " + kDeep,
     "Bad.theme.json: invalid JSON at line 1, column 269: lists and objects nested deeper than 256"},
    {"theme syntax", Input::Theme, "{\"levelKey\": \"A\",}",
     "Bad.theme.json: invalid JSON at line 1, column 18: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"theme not an object", Input::Theme, "[1]", "Bad.theme.json: expected an object"},
    {"theme number out of range", Input::Theme, "{\"levelKey\": \"A\", \"track\": {\"width\": 1e300}}",
     "Bad.theme.json: track.width: value 1e+300 is outside 1.2..10"},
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

INSTANTIATE_TEST_SUITE_P(Cases, InputFileRefuses, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace levelbuilder_test

// linegame-lyrics on documents: the JSON it prints, its settings, and documents it cannot read.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "app/tools/linegame-lyrics/LyricsTool.h"

namespace {

using linegame::lyrics::LyricsTool;

// The tests run the lyrics tool inside the test process with string streams for its output, then
// check the exit code and what it printed. Small documents are written to a temporary directory by
// the fixture, and larger ones come from the fixture documents in the source tree. Two tests
// compare the printed line byte for byte, which fixes spacing, key order and number format, while
// others parse it as JSON and look at the values.
const std::string kDir = LINEGAME_SOURCE_DIR "/tests/fixtures/ttml/";

struct Output {
  int code;
  std::string out, err;
};

// The arguments start with the first option or the path, without a program name in front.
Output RunTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = LyricsTool::Run(args, out, err);
  return {code, out.str(), err.str()};
}

class LyricsToolTest : public ::testing::Test {
 protected:
  // Binary mode keeps line ends as written on every platform. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  test_support::TempDir dir_{"lyrics-tool"};
};

TEST_F(LyricsToolTest, PrintsSegmentsLinesAndErrorsExactly) {
  // The end value 1.5 is not a valid time. It has to appear as an end of 0 and one entry in the
  // error list, with the exit code still 0.
  const std::string path = Write("a.ttml", R"(<tt xmlns="http://www.w3.org/ns/ttml" xmlns:x="urn:x"><body>
<p begin="00:01.100" end="1.5"><span begin="00:01.250" end="00:01.500">a</span><br/>)"
                                           R"(<span begin="00:01.500" end="00:02.000" x:special="true">"b"</span></p>
</body></tt>)");
  // Each option leaves a mark in the output: urn:x makes x:special count, F is the font name in
  // the tag, and bold set to false leaves out the b tag.
  const Output o = RunTool({"--ext-uri", "urn:x", "--bold", "false", "--font", "F", path});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            R"({"segments": [{"start": 1.1, "end": 0, "lines": [)"
            R"({"text": "a", "starts": [1.25], "special": [false], "durations": [0.25]}, )"
            R"({"text": "<font=\"F\">\"b\"</font>", "starts": [1.5], "special": [true], "durations": [0.5]}]}], )"
            R"("errors": ["无法解析时间戳: 1.5"], "malformed": false})"
            "\n");
}

// The reader stores floats and JSON parsing gives doubles, so each value is cast back to float
// before an exact comparison.
TEST_F(LyricsToolTest, FloatsReadBackAsTheStoredValues) {
  const Output o = RunTool({kDir + "amlldb-raw-qta5msux.ttml"});
  ASSERT_EQ(o.code, 0);
  const auto j = nlohmann::json::parse(o.out);
  ASSERT_EQ(j["segments"].size(), 12u);
  const auto& first = j["segments"][0];
  EXPECT_EQ(static_cast<float>(first["start"].get<double>()), 30.26f);
  EXPECT_EQ(static_cast<float>(first["end"].get<double>()), 34.75f);
  const auto& top = first["lines"][0];
  EXPECT_EQ(top["text"], "西湖");
  // The expected duration is the difference of two floats, as the reader computes it. Writing
  // 0.64f instead would ignore the rounding in both operands.
  EXPECT_EQ(static_cast<float>(top["durations"][0].get<double>()), 30.9f - 30.26f);
  // Shortest form: 30.26 as written, not the double nearest the float.
  EXPECT_NE(o.out.find("\"start\": 30.26,"), std::string::npos);
}

// No options are passed, so the namespace, the font and bold must all come from the defaults. A
// lone span goes to the bottom line, hence index 1.
TEST_F(LyricsToolTest, DefaultsAreTheGamesSettings) {
  const std::string path =
      Write("b.ttml", R"(<tt xmlns="http://www.w3.org/ns/ttml" xmlns:amll="http://www.example.com/ns/amll"><body>)"
                      R"(<p begin="00:01.000" end="00:02.000"><span amll:special="true">x</span></p></body></tt>)");
  const auto j = nlohmann::json::parse(RunTool({path}).out);
  EXPECT_EQ(j["segments"][0]["lines"][1]["text"], R"(<font="YourSpecialFont-SDF"><b>x</b></font>)");
}

TEST_F(LyricsToolTest, RefusedDocumentsPrintMalformedWithEmptyLists) {
  // One document is not well-formed, the other is well-formed but declares an entity. The entity
  // is never used: declaring it is enough.
  for (const std::string& path :
       {kDir + "hub-658cefd30013e1bc.ttml", Write("e.ttml", "<!DOCTYPE tt [<!ENTITY e \"x\">]><tt/>")}) {
    SCOPED_TRACE(path);
    const Output o = RunTool({path});
    EXPECT_EQ(o.code, 0);
    // The reader's refusal message is not repeated in the error list; the malformed flag alone
    // reports it, and the exit code stays 0.
    EXPECT_EQ(o.out, "{\"segments\": [], \"errors\": [], \"malformed\": true}\n");
  }
}

TEST_F(LyricsToolTest, UsageAndMissingFiles) {
  // Wrong usage gives 2: no arguments, a bold value that is neither true nor false, or an unknown
  // option. A file that is not there gives 1. In each case the message goes to the error stream
  // and the normal output stays empty, so a caller never takes it for JSON.
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{}, 2},
      {{"--bold", "maybe", kDir + "w3c-ttml1-Br001.xml"}, 2},
      {{"--colour", "x", kDir + "w3c-ttml1-Br001.xml"}, 2},
      {{(dir_.Path() / "missing.ttml").string()}, 1},
  };
  for (const Case& c : cases) {
    const Output o = RunTool(c.args);
    EXPECT_EQ(o.code, c.code);
    EXPECT_TRUE(o.out.empty() || c.code == 0);
    EXPECT_FALSE(o.err.empty());
  }
}

}  // namespace

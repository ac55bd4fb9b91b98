// Data documents: a plain struct's Reflect list is the whole format, with ranges and required fields.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/DataDocument.h"
#include "engine/data/EnumNames.h"

namespace {

enum class Shape { Round, Square };

struct Voice {
  float volume = 0.5f;
  int octave = 3;
  Shape shape = Shape::Round;
  static void Reflect(engine::TypeBuilder<Voice>& t) {
    t.Field("volume", &Voice::volume, engine::Range(0.0f, 2.0f))
        .Field("octave", &Voice::octave, engine::Range(0, 7))
        .Field("shape", &Voice::shape);
  }
};

struct Piece {
  std::string name;
  double tempo = 120;
  bool loud = false;
  Voice lead;
  std::vector<int> bars;
  std::map<std::string, Voice> extras;
  static void Reflect(engine::TypeBuilder<Piece>& t) {
    t.Field("name", &Piece::name, engine::Required())
        .Field("tempo", &Piece::tempo, engine::Range(40.0, 250.0).Required())
        .Field("loud", &Piece::loud)
        .Field("lead", &Piece::lead)
        .Field("bars", &Piece::bars)
        .Field("extras", &Piece::extras);
  }
};

class DataDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::EnumNames::Register<Shape>({{"round", Shape::Round}, {"square", Shape::Square}});
  }
};

TEST_F(DataDocumentTest, ReadsFieldsAndKeepsTheDefaultsOfThoseLeftOut) {
  Piece p;
  p.lead.octave = 5;  // a caller's own default survives
  std::string error;
  ASSERT_TRUE(engine::DataDocument::Read(
      R"({"name": "Tide", "tempo": 128, "lead": {"volume": 1.5, "shape": "square"}, "bars": [4, 8],
          "extras": {"echo": {"octave": 2}}})",
      "Tide.json", p, error))
      << error;
  EXPECT_EQ(p.name, "Tide");
  EXPECT_DOUBLE_EQ(p.tempo, 128);
  EXPECT_FLOAT_EQ(p.lead.volume, 1.5f);
  EXPECT_EQ(p.lead.octave, 5);
  EXPECT_EQ(p.lead.shape, Shape::Square);
  EXPECT_EQ(p.bars, (std::vector<int>{4, 8}));
  EXPECT_EQ(p.extras.at("echo").octave, 2);
}

TEST_F(DataDocumentTest, OneFaultRefusesTheDocumentWithItsFileAndPlace) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"tempo": 120})", R"(Bad.json: missing field "name")"},
      {R"({"name": "A"})", R"(Bad.json: missing field "tempo")"},
      {R"({"name": "A", "tempo": 300})", R"(Bad.json: field "tempo": must lie between 40 and 250)"},
      {R"({"name": "A", "tempo": 120, "lead": {"volume": 2.5}})",
       R"(Bad.json: field "lead.volume": must lie between 0 and 2)"},
      {R"({"name": "A", "tempo": 120, "lead": {"octave": 1.5}})",
       R"(Bad.json: field "lead.octave": expected an integer, got a number)"},
      {R"({"name": "A", "tempo": 120, "extras": {"echo": {"octave": -1}}})",
       R"(Bad.json: field "extras["echo"].octave": must lie between 0 and 7)"},
      {R"({"name": "A", "tempo": 120, "lead": {"shape": "oval"}})", R"(Bad.json: field "lead.shape": )"},
      {R"({"name": "A", "tempo": 120, "tempi": 3})", R"(Bad.json: unknown field "tempi")"},
      {R"({"name": "A", "tempo": 120, "bars": [1, "two"]})", R"(Bad.json: field "bars[1]": expected an integer)"},
      {R"({"name": "A", "tempo": 1e400})", "Bad.json: invalid JSON at line 1, column "},
      {R"([1, 2])", "Bad.json: expected an object, got a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Piece p;
    std::string error;
    EXPECT_FALSE(engine::DataDocument::Read(c.text, "Bad.json", p, error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

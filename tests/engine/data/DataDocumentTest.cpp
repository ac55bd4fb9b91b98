// Data documents: a plain struct's Reflect list is the whole format, with ranges and required fields.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataDocument.h"
#include "engine/data/EnumNames.h"

namespace {

// Documents spell these values as text. The names come from EnumNames and have to be registered
// before a document with a "shape" is read.
enum class Shape { Round, Square };

struct Voice {
  float volume = 0.5f;
  int octave = 3;
  Shape shape = Shape::Round;
  // Gives the document name, the member and the limits for each field. A field without Required
  // may be left out, and the member then keeps the value it had before the read.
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
    // Required applies even where the member has a default: tempo starts at 120, but a document
    // without "tempo" is refused.
    t.Field("name", &Piece::name, engine::Required())
        .Field("tempo", &Piece::tempo, engine::Range(40.0, 250.0).Required())
        .Field("loud", &Piece::loud)
        .Field("lead", &Piece::lead)
        .Field("bars", &Piece::bars)
        .Field("extras", &Piece::extras);
  }
};

// A document shaped unlike the code: nested groups of the owner's fields, a map whose entries start
// from the base, names from a fixed set, and rules over the whole value.
struct Light {
  double intensity = 1;
  // The fixed length is part of the format: a list of two numbers is refused instead of filling
  // only the first two places.
  std::array<double, 3> rotation{50, -30, 0};
  // Empty means no tint. A document can say so with null, which also clears a tint taken over from
  // a base value.
  std::optional<std::string> tint;
  static void Reflect(engine::TypeBuilder<Light>& t) {
    // This range guards lights read as whole objects, such as the entries of "moods".
    t.Field("intensity", &Light::intensity, engine::Range(0.0, 8.0))
        .Field("rotation", &Light::rotation)
        .Field("tint", &Light::tint);
  }
};

struct Stage {
  std::string key;
  double width = 2;
  std::string floor = "water";
  // Holds the bare path, while the document writes {"asset": "path"} or null. Null gives the empty
  // string, and a plain string is refused.
  std::string cover;
  Light base;
  std::map<std::string, Light> moods;
  // Starts with one lane because the check in Reflect refuses an empty list. A document that
  // leaves "lanes" out therefore still passes.
  std::vector<int> lanes{1};
  // A Group is a nested object in the document only. Its builder is still one for Stage, so
  // "track": {"width": 4} lands directly in Stage::width.
  static void Reflect(engine::TypeBuilder<Stage>& t) {
    t.Field("key", &Stage::key, engine::Required())
        .Group("track",
               [](engine::TypeBuilder<Stage>& g) { g.Field("width", &Stage::width, engine::Range(1.0, 10.0)); })
        .Group("light",
               [](engine::TypeBuilder<Stage>& g) {
                 // Two member pointers lead through base to a field of Light. Only the fields
                 // listed here exist in the "light" group, so it has no "rotation", and the range
                 // is stated again because Light's own Reflect is not what describes this group.
                 g.Field("intensity", &Stage::base, &Light::intensity, engine::Range(0.0, 8.0))
                     .Field("tint", &Stage::base, &Light::tint);
               })
        .Field("floor", &Stage::floor, engine::OneOf({"water", "void"}))
        .Field("cover", &Stage::cover, engine::AssetPath())
        .Field("moods", &Stage::moods, engine::EntriesFrom{&Stage::base})
        .Field("lanes", &Stage::lanes)
        .Check([](const Stage& s, engine::ReadContext& ctx) {
          // While this scope lives, failures are reported under "lanes". It needs a name, since a
          // temporary would end before Fail is called and the message would lose its place.
          auto scope = ctx.Field("lanes");
          return !s.lanes.empty() || ctx.Fail("must not be empty");
        });
  }
};

// A base's rules hold in the derived type's documents too.
struct Span {
  int from = 0;
  int to = 0;
  static void Reflect(engine::TypeBuilder<Span>& t) {
    t.Field("from", &Span::from, engine::Required())
        .Field("to", &Span::to)
        .Check([](const Span& s, engine::ReadContext& ctx) {
          // Runs on the finished value, so defaults count: {"from": 1} alone is refused because
          // "to" stays 0. No field scope is opened, so the message carries just the file name.
          return s.from <= s.to || ctx.Fail("\"to\" comes before \"from\"");
        });
  }
};
struct NamedSpan : Span {
  std::string name;
  // Base pulls in the fields of Span with its Required mark and its check; the derived type then
  // adds its own. "name" is optional.
  static void Reflect(engine::TypeBuilder<NamedSpan>& t) { t.Base<Span>().Field("name", &NamedSpan::name); }
};

class DataDocumentTest : public ::testing::Test {
 protected:
  // Registers the names once, before the first test of the suite. Without it "square" could not be
  // turned into a Shape.
  static void SetUpTestSuite() {
    engine::EnumNames::Register<Shape>({{"round", Shape::Round}, {"square", Shape::Square}});
  }
};

TEST_F(DataDocumentTest, ReadsFieldsAndKeepsTheDefaultsOfThoseLeftOut) {
  Piece p;
  // Set before the read to a value other than the declared 3, so the test can tell a kept value
  // from a freshly constructed Voice. "lead" is present in the text but has no "octave".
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
  // The expected errors are beginnings only. Some stop early, for example after the colon for
  // "lead.shape" or before the column number of the JSON error.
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
      {R"({"name": "A", "tempo": "NaN"})", R"(Bad.json: field "tempo": expected a number, got a string)"},
      {R"({"name": "A", "tempo": 120, "lead": {"volume": "Infinity"}})",
       R"(Bad.json: field "lead.volume": expected a number, got a string)"},
      {R"([1, 2])", "Bad.json: expected an object, got a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh value for each case, so nothing read before one fault can influence the next case.
    Piece p;
    std::string error;
    EXPECT_FALSE(engine::DataDocument::Read(c.text, "Bad.json", p, error));
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // error starts with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST_F(DataDocumentTest, GroupsMapStartsNamesAndAssetPathsReadIntoTheirFields) {
  Stage s;
  std::string error;
  // The moods come before the light they start from: the map is read last.
  ASSERT_TRUE(engine::DataDocument::Read(
      R"({"moods": {"drop": {"rotation": [1, 2, 3]}, "calm": {"tint": null}}, "key": "A",
          "light": {"intensity": 3, "tint": "blue"}, "track": {"width": 4}, "floor": "void",
          "cover": {"asset": "Textures/A"}})",
      "Stage.json", s, error))
      << error;
  EXPECT_DOUBLE_EQ(s.width, 4);
  EXPECT_DOUBLE_EQ(s.base.intensity, 3);
  EXPECT_EQ(s.base.tint, "blue");
  EXPECT_EQ(s.floor, "void");
  EXPECT_EQ(s.cover, "Textures/A");
  // "drop" gives only a rotation, so intensity 3 and tint "blue" come from the light of the same
  // document, not from the declared defaults 1 and none.
  EXPECT_DOUBLE_EQ(s.moods.at("drop").intensity, 3);
  EXPECT_EQ(s.moods.at("drop").tint, "blue");
  EXPECT_EQ(s.moods.at("drop").rotation, (std::array<double, 3>{1, 2, 3}));
  // Here null is a value of its own: it removes the inherited "blue", whereas leaving "tint" out
  // would have kept it.
  EXPECT_EQ(s.moods.at("calm").tint, std::nullopt);
  // Entries are copies, so the rotation given to "drop" must not reach the base.
  EXPECT_EQ(s.base.rotation, (std::array<double, 3>{50, -30, 0}));

  // With only the required key, the rest falls back to the declared defaults, and the null cover
  // is accepted as no asset.
  Stage bare;
  ASSERT_TRUE(engine::DataDocument::Read(R"({"key": "B", "cover": null})", "Stage.json", bare, error)) << error;
  EXPECT_EQ(bare.cover, "");
  EXPECT_EQ(bare.base.tint, std::nullopt);
  EXPECT_TRUE(bare.moods.empty());
}

TEST_F(DataDocumentTest, ABasesRequiredFieldsAndChecksHoldInTheDerivedType) {
  const struct {
    const char* text;
    const char* error;  // none: read
  } cases[] = {
      {R"({"from": 1, "to": 2, "name": "a"})", nullptr},
      {R"({"to": 2, "name": "a"})", R"(N.json: missing field "from")"},
      {R"({"from": 3, "to": 2})", R"(N.json: "to" comes before "from")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NamedSpan s;
    std::string error;
    // The table marks a readable document with a null error, so the result of Read must agree with
    // that mark. The error text is compared only for refused documents.
    EXPECT_EQ(engine::DataDocument::Read(c.text, "N.json", s, error), c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST_F(DataDocumentTest, ShapedDocumentsRefuseOneFaultWithItsPlace) {
  // Places are built from field names, map keys and list indices, as in moods["drop"].rotation[1].
  // An unknown field is reported at the object that holds it: "wide" is named under "track", not
  // as "track.wide".
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"key": "A", "track": {"width": 11}})", R"(S.json: field "track.width": must lie between 1 and 10)"},
      {R"({"key": "A", "track": {"wide": 1}})", R"(S.json: field "track": unknown field "wide")"},
      {R"({"key": "A", "track": 3})", R"(S.json: field "track": expected an object, got an integer)"},
      {R"({"key": "A", "light": {"intensity": -1}})", R"(S.json: field "light.intensity": must lie between 0 and 8)"},
      {R"({"key": "A", "floor": "lava"})", R"(S.json: field "floor": expected one of water, void, got "lava")"},
      {R"({"key": "A", "floor": 1})", R"(S.json: field "floor": expected a string, got an integer)"},
      {R"({"key": "A", "cover": "Textures/A"})",
       R"(S.json: field "cover": expected an asset {"asset": "path"} or null, got a string)"},
      {R"({"key": "A", "cover": {"asset": "A", "x": 1}})",
       R"(S.json: field "cover": unknown key "x" in an asset reference)"},
      {R"({"key": "A", "cover": {}})", R"(S.json: field "cover": an asset reference needs an "asset" path)"},
      {R"({"key": "A", "cover": {"asset": 2}})",
       R"(S.json: field "cover": "asset": expected a string, got an integer)"},
      {R"({"key": "A", "moods": {"drop": {"intensity": 9}}})",
       R"(S.json: field "moods["drop"].intensity": must lie between 0 and 8)"},
      {R"({"key": "A", "moods": {"drop": {"rotation": [1, 2]}}})",
       R"(S.json: field "moods["drop"].rotation": expected a list of 3 numbers, got a list of 2)"},
      {R"({"key": "A", "moods": {"drop": {"rotation": [1, "2", 3]}}})",
       R"(S.json: field "moods["drop"].rotation[1]": expected a number, got a string)"},
      {R"({"key": "A", "moods": {"drop": {"tint": 4}}})",
       R"(S.json: field "moods["drop"].tint": expected a string, got an integer)"},
      {R"({"key": "A", "moods": []})", R"(S.json: field "moods": expected an object, got a list)"},
      {R"({"key": "A", "lanes": []})", R"(S.json: field "lanes": must not be empty)"},
      {R"({"track": {}})", R"(S.json: missing field "key")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Stage s;
    std::string error;
    EXPECT_FALSE(engine::DataDocument::Read(c.text, "S.json", s, error));
    // The whole message has to match here, unlike the test of Piece above, which compares
    // beginnings.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

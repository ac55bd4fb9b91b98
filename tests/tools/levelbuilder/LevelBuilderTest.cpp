// What the builder puts into a level, read back from the document it writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelChecks.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/SceneCheck.h"

namespace levelbuilder_test {
namespace {

using nlohmann::json;

// Builds one small level in memory from a hand-made beat map and theme, then checks the scene and
// materials that come out. The fixture builds it anew for each test and keeps both the raw output
// and the parsed scene. Tests that need the track itself lay it again from the same two inputs, so
// the layout matches the scene. Many expected numbers follow from the turn times, the section
// times and a line that covers 10 units a second.
levelbuilder::BeatMapFile SmallMap() {
  levelbuilder::BeatMapFile m;
  m.name = "Small";
  m.tempo = 120;
  m.beatLength = 0.5;
  m.musicLength = 20;
  m.sections = {{"intro", 0, 8}, {"drop", 8, 16}, {"outro", 16, 20}};
  // At 120 beats a minute a beat lasts 0.5 s, so a turn's beat is twice its time: 5.5 s is beat
  // 11.
  for (double t : {0.0, 1.0, 2.0, 2.5, 4.0, 5.5, 7.0, 9.0, 10.0, 12.0, 13.5, 15.0, 17.0}) m.turns.push_back({t, t * 2});
  // Steps of 0.5 add up exactly in a double, so this gives 40 beats and the last is at 19.5 s,
  // where the gate is expected.
  for (double b = 0; b < 20; b += 0.5) m.beats.push_back(b);
  return m;
}

// The prefix differs from the level key on purpose of the material checks, which look for names
// starting with Level1. ASSERT_TRUE cannot be used in a function that returns a value, so a failed
// parse is reported and a default theme returned.
levelbuilder::Theme SmallTheme() {
  std::string error;
  auto theme = levelbuilder::Theme::Parse(R"({
    "levelKey": "Small", "materialPrefix": "Level1", "speed": 2, "directions": [0, 90],
    "fog": {"color": [0.1, 0.2, 0.3], "start": 10, "end": 50},
    "sections": {"drop": {"fogColor": [0.9, 0.1, 0.1], "cameraDistance": 30, "cameraRotation": [60, 30, 0], "trackColor": [1, 0, 0]}}
  })",
                                          "Small.theme.json", error);
  EXPECT_TRUE(theme) << error;
  return theme.value_or(levelbuilder::Theme{});
}

levelbuilder::TrackLayout SmallLayout() {
  std::string error;
  auto layout = levelbuilder::TrackLayout::Lay(SmallMap(), SmallTheme(), "Small.beats.json", error);
  EXPECT_TRUE(layout) << error;
  return layout.value_or(levelbuilder::TrackLayout{});
}

// Returns copies in document order, which the tests rely on when they index the result. An object
// holding the component twice would appear twice.
std::vector<json> WithComponent(const json& doc, const std::string& type) {
  std::vector<json> out;
  for (const json& o : doc["objects"])
    for (const json& c : o["components"])
      if (c["type"] == type) out.push_back(o);
  return out;
}
// The reference points into the object passed in, so that object must outlive it. A missing
// component gives a null value, which callers can test with is_null().
const json& ComponentOf(const json& object, const std::string& type) {
  for (const json& c : object["components"])
    if (c["type"] == type) return c;
  static const json none;
  return none;
}

class LevelBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto out = levelbuilder::LevelBuilder::Build(SmallMap(), SmallTheme(), "Small.beats.json", error);
    ASSERT_TRUE(out) << error;
    out_ = *out;
    doc_ = json::parse(out_.sceneText);
  }
  levelbuilder::LevelBuilder::Output out_;
  json doc_;
};

TEST_F(LevelBuilderTest, TapFieldsSitOnEveryTurnAtTheLinesTravelWithTheTurnsMusicTime) {
  const auto fields = WithComponent(doc_, "TapField");
  // The later loop pairs fields with times by index, so a wrong count must stop the test here.
  ASSERT_EQ(fields.size(), 12u);  // the turn at 0 is the run's start
  const double times[] = {1.0, 2.0, 2.5, 4.0, 5.5, 7.0, 9.0, 10.0, 12.0, 13.5, 15.0, 17.0};
  double x = 0, z = 0, previous = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Legs alternate between z and x, starting with z. The turn at 1.0 s lies at z 10, the one at
    // 2.0 s at x 10, and the one at 2.5 s half a second further on, at z 15.
    const double run = (times[i] - previous) * 10;
    (i % 2 == 0 ? z : x) += run;
    previous = times[i];
    EXPECT_DOUBLE_EQ(ComponentOf(fields[i], "TapField")["tapTime"].get<double>(), times[i]);
    EXPECT_DOUBLE_EQ(fields[i]["transform"]["position"][0].get<double>(), x) << i;
    EXPECT_DOUBLE_EQ(fields[i]["transform"]["position"][2].get<double>(), z) << i;
  }
  int wallCount = 0;
  // One wall for each tap field; the wall that ends the fake diamond's spur is among the twelve.
  for (const json& o : doc_["objects"]) wallCount += o.value("tag", "") == "Wall";
  EXPECT_EQ(wallCount, 12);
}

TEST_F(LevelBuilderTest, CollectiblesCrownsSectionsAndTheGateAreLaid) {
  int real = 0;
  // A diamond without a "fake" field counts as real.
  for (const json& d : WithComponent(doc_, "Diamond")) real += !ComponentOf(d, "Diamond").value("fake", false);
  EXPECT_EQ(real, 10);
  EXPECT_EQ(WithComponent(doc_, "Checkpoint").size(), 3u);
  EXPECT_EQ(WithComponent(doc_, "CheckpointTrigger").size(), 3u);
  const auto signs = WithComponent(doc_, "Percentage");
  ASSERT_EQ(signs.size(), 9u);
  EXPECT_EQ(ComponentOf(signs[4], "Percentage")["percent"], "p50");
  // Two section changes, each with fog, light, camera and the drop's track colour.
  const auto sections = WithComponent(doc_, "SetSceneFog");
  // Three sections make two changes, since the intro is how the level starts. Index 0 is therefore
  // the drop and index 1 the outro.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(ComponentOf(sections[0], "SetSceneFog")["setting"]["fogColor"], json::parse("[0.9, 0.1, 0.1, 1.0]"));
  EXPECT_EQ(ComponentOf(sections[0], "CameraControllerTrigger")["endDistance"], 30.0);
  EXPECT_FALSE(ComponentOf(sections[0], "SetMaterialColor").is_null());
  EXPECT_FALSE(ComponentOf(sections[0], "LightTrigger").is_null());
  EXPECT_EQ(WithComponent(doc_, "Ending").size(), 1u);
  const auto ends = WithComponent(doc_, "EndingTrigger");
  ASSERT_EQ(ends.size(), 2u);
  // The gate stands where the line is at the last beat (19.5 s).
  const json gate = WithComponent(doc_, "Ending")[0];
  // The line moves along one axis at a time and never backwards, so x plus z is the distance run:
  // 19.5 s times 10 is 195, whatever the corners.
  EXPECT_DOUBLE_EQ(gate["transform"]["position"][0].get<double>() + gate["transform"]["position"][2].get<double>(),
                   195.0);
  EXPECT_EQ(out_.materials.count("Materials/Level1Track"), 1u);
  // The crown's gold, as its icon fills.
  EXPECT_EQ(json::parse(out_.materials.at("Materials/Level1Crown"))["color"], json::parse("[1.0, 0.81, 0.0, 1.0]"));
}

TEST_F(LevelBuilderTest, TheGamesReaderAcceptsTheLevelAndEveryFieldCanBeReached) {
  // Comparing with an empty list, rather than testing for emptiness, prints the reported problems
  // on failure.
  EXPECT_EQ(levelbuilder::SceneCheck::CheckDocument(out_.sceneText, "Scenes/Small.scene.json", false, 2.0),
            std::vector<std::string>{});
}

// The drop (8 s to 16 s) tints the track red and is the small level's one accented stretch.
TEST_F(LevelBuilderTest, FakeDiamondCrownTintsAndSceneryOfTheSmallLevel) {
  const levelbuilder::TrackLayout layout = SmallLayout();
  // The theme sets no track width, so the 2 here and below has to agree with the default. The
  // level refers to layout and doc_ without copying them.
  BuiltLevel level(doc_, layout, 2);
  const auto spur = level.ExpectFakeDiamondOnASpur();
  level.ExpectCrownsHoldTheTints();
  level.ExpectDiamondsClearOfTheCrowns();
  level.ExpectCrownsTurnUnderAnIconFacingTheCamera(2);
  level.ExpectSceneryOffThePathAndSwitchedBySections(spur);

  // Before the drop the track is still grey; after it, red. The second crown, due at 9.75 s,
  // moved out of the drop's two-second change.
  const json grey = json::parse("[0.8, 0.8, 0.8, 1.0]"), red = json::parse("[1.0, 0.0, 0.0, 1.0]");
  // No tint of another colour has finished by the third crown, so it holds red as well.
  const json* expected[] = {&grey, &red, &red};
  const auto crowns = WithComponent(doc_, "Checkpoint");
  ASSERT_EQ(crowns.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const json& list = ComponentOf(crowns[k], "Checkpoint")["materialResumptions"];
    // The track is the one material that a section tints here, so each crown lists just that.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["material"]["asset"], "Materials/Level1Track");
    EXPECT_EQ(list[0]["color"], *expected[k]) << crowns[k]["name"];
  }
  const auto t2 = level.PathTime(level.Ground(crowns[1]));
  ASSERT_TRUE(t2);
  // The drop starts at 8 s, its change takes 2 s and a crown keeps 0.5 s clear of it, which makes
  // 10.5 s the earliest place after it.
  EXPECT_GE(*t2, 10.5);

  // The drop's trigger shows the accents and the outro's hides them again.
  std::vector<std::string> flippers;
  for (const json& s : WithComponent(doc_, "SetActive")) {
    const json& targets = ComponentOf(s, "SetActive")["targets"];
    ASSERT_EQ(targets.size(), 1u);
    // Both triggers must point at the same group, or the accents shown by one would not be those
    // hidden by the other.
    EXPECT_EQ(level.Object(targets[0]["ref"].get<int>())["name"], "Accents 1");
    flippers.push_back(s["name"]);
  }
  EXPECT_EQ(flippers, (std::vector<std::string>{"Section 1 drop", "Section 2 outro"}));
  EXPECT_EQ(WithComponent(doc_, "MovingPosMax").size(), 2u);
}

TEST_F(LevelBuilderTest, DecorationKeepsClearOfThePath) {
  std::string error;
  auto layout = levelbuilder::TrackLayout::Lay(SmallMap(), SmallTheme(), "Small.beats.json", error);
  ASSERT_TRUE(layout);
  int n = 0;
  for (const json& o : doc_["objects"]) {
    // Searching backwards from position 0 can match only at the start, so this keeps names that
    // begin with the prefix.
    if (o["name"].get<std::string>().rfind("Decoration ", 0) != 0) continue;
    ++n;
    const json& p = o["transform"]["position"];
    // Half the track's width of 2. Only the centre is measured here;
    // ExpectSceneryOffThePathAndSwitchedBySections also allows for each piece's size.
    EXPECT_GT(layout->DistanceToPath({p[0].get<double>(), p[2].get<double>()}), 1.0) << o["name"];
  }
  // Without a minimum count, the test would pass with no decoration matched at all.
  EXPECT_GT(n, 10);
}

}  // namespace
}  // namespace levelbuilder_test

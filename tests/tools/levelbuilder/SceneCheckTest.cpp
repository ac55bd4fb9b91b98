// The scene checker on the committed assets and on documents with faults of each kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFiles.h"
#include "tools/levelbuilder/SceneCheck.h"

namespace levelbuilder_test {
namespace {

using levelbuilder::SceneCheck;

// CheckTree returns one text per problem and writes the number of documents it looked at through
// the pointer. The count matters as much as the list: a walk that found no files would also return
// no problems.
TEST(SceneCheckTest, EveryCommittedSceneAndTemplateIsSound) {
  int documents = 0;
  const auto problems = SceneCheck::CheckTree(kRoot + "/assets", &documents);
  EXPECT_GE(documents, 8);
  // One failure per problem, so a single run lists them all instead of stopping at the first.
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// A line heading +z and two fields; floors and walls vary by case.
std::string Level(const std::string& fields, const std::string& extra) {
  // Floor A spans x -1 to 1 and z -1 to 10, floor B spans x -1 to 11 and z 9 to 11, and both have
  // their top at y 0. The line starts at the origin, runs along +z, and turns to +x at (0, 10).
  // Both arguments are pasted straight after the last object, so each must be empty or begin with
  // a comma, or the JSON breaks.
  return R"({"format": 1, "objects": [
    {"id": 1, "name": "Line", "tag": "line", "transform": {"position": [0, 0.5, 0]},
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
                    {"type": "MainLine", "direction1": [0, 0, 0], "direction2": [0, 90, 0]}]},
    {"id": 2, "name": "Guidelines", "components": [{"type": "GuidelineManager", "guidelineHolder": {"ref": 3, "component": "Transform"}}]},
    {"id": 3, "name": "TapFields"},
    {"id": 4, "name": "Floor A", "transform": {"position": [0, -0.5, 4.5], "scale": [2, 1, 11]}, "components": [{"type": "BoxCollider"}]},
    {"id": 5, "name": "Floor B", "transform": {"position": [5, -0.5, 10], "scale": [12, 1, 2]}, "components": [{"type": "BoxCollider"}]})" +
         fields + extra + "]}";
}
// The fields sit on the corner at (0, 10) and then 10 units along +x at (10, 10), so both runs are
// 10 units long. Parent 3 is the TapFields object, which the guideline manager refers to as its
// holder.
const std::string kFields = R"(,
    {"id": 10, "name": "TapField 1", "parent": 3, "transform": {"position": [0, 0.5, 10]}, "components": [{"type": "TapField", "tapTime": 1}]},
    {"id": 11, "name": "TapField 2", "parent": 3, "transform": {"position": [10, 0.5, 10]}, "components": [{"type": "TapField", "tapTime": 2}]})";

// `count` crowns beside the way, named "Crown 1".."Crown n".
std::string Crowns(int count) {
  std::string out;
  // Ids start at 31, clear of the level's own 1 to 5, the fields' 10 and 11, and the 20 used for
  // extra objects. At x 3 and z 1, 2, 3 and so on, the crowns stand clear of the run along x 0.
  for (int i = 1; i <= count; ++i)
    out += R"(, {"id": )" + std::to_string(30 + i) + R"(, "name": "Crown )" + std::to_string(i) +
           R"(", "transform": {"position": [3, 0.5, )" + std::to_string(i) +
           R"(]}, "components": [{"type": "Checkpoint"}]})";
  return out;
}

// Each case changes one thing in the sound level and states every problem expected from it, so the
// first case, with nothing changed, shows that the others fail only for their own change.
TEST(SceneCheckTest, FindsWhatTheReaderRefusesAndFieldsTheLineCannotReach) {
  struct Case {
    const char* what;
    std::string text;
    // Complete and in order; an empty list means the document must pass.
    std::vector<std::string> problems;
  };
  // How the reported points arise: in the gap case floor B is rewritten to span x 4 to 10, so
  // support ends at floor A's edge, x 1, and 1.25 is reported. The replaced 29 characters include
  // the comma and space after the 12. The wall at x 5 is met at 4.5. The first trap's collider
  // covers x 4 to 6 and z 9.6 to 11.6, so it is met at x 4; moved to z 11.5 it starts at 10.5 and
  // misses the run along z 10.
  const Case cases[] = {
      {"a sound level", Level(kFields, ""), {}},
      {"an unknown type",
       Level(kFields, R"(, {"id": 20, "components": [{"type": "Nope"}]})"),
       {"[SceneDocument] Scenes/T.scene.json: object 20 \"GameObject\": components[0]: unknown component type "
        "\"Nope\""}},
      {"a dangling reference",
       Level(
           kFields,
           R"(, {"id": 20, "name": "Cam", "components": [{"type": "CameraController", "target": {"ref": 99, "component": "Transform"}}]})"),
       {"[SceneDocument] Scenes/T.scene.json: object 20 \"Cam\": component CameraController: field \"target\": no "
        "object with id 99"}},
      {"a missing asset",
       Level(
           kFields,
           R"(, {"id": 20, "components": [{"type": "MeshRenderer", "sharedMaterials": [{"asset": "Materials/Nothing"}]}]})"),
       {"[Resources] no Material at \"Materials/Nothing\"",
        "[SceneDocument] Scenes/T.scene.json: object 20 \"GameObject\": component MeshRenderer: field "
        "\"sharedMaterials[0]\": missing "
        "asset \"Materials/Nothing\""}},
      {"a field off the line's way",
       Level(R"(,
    {"id": 10, "name": "TapField 1", "parent": 3, "transform": {"position": [0.5, 0.5, 10]}, "components": [{"type": "TapField", "tapTime": 1}]})",
             ""),
       {"Scenes/T.scene.json: tap field \"TapField 1\" (turn 1) cannot be reached: it lies 0.5 units beside the line's "
        "way"}},
      {"a gap in the floor",
       Level(kFields, "")
           .replace(Level(kFields, "").find("[5, -0.5, 10], \"scale\": [12"), 29, "[7, -0.5, 10], \"scale\": [6, "),
       {"Scenes/T.scene.json: tap field \"TapField 2\" (turn 2) cannot be reached: there is no floor under the line at "
        "(1.25, 10)"}},
      {"a wall across the way",
       Level(
           kFields,
           R"(, {"id": 20, "name": "Wall", "tag": "Wall", "transform": {"position": [5, 0.5, 10]}, "components": [{"type": "BoxCollider"}]})"),
       {"Scenes/T.scene.json: tap field \"TapField 2\" (turn 2) cannot be reached: the wall \"Wall\" stands in the way "
        "at (4.5, 10)"}},
      {"a fake diamond on the way",
       Level(
           kFields,
           R"(, {"id": 20, "name": "Trap", "transform": {"position": [5, 0.5, 10.6]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "Diamond", "AutoSize": false, "Size": [0.45, 0.45, 0.45], "fake": true}]})"),
       {"Scenes/T.scene.json: tap field \"TapField 2\" (turn 2) cannot be reached: the fake diamond \"Trap\" stands in "
        "the way at (4, 10)"}},
      {"a fake diamond beside the way",
       Level(
           kFields,
           R"(, {"id": 20, "name": "Trap", "transform": {"position": [5, 0.5, 11.5]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "Diamond", "AutoSize": false, "Size": [0.45, 0.45, 0.45], "fake": true}]})"),
       {}},
      {"three crowns", Level(kFields, Crowns(3)), {}},
      {"four crowns",
       Level(kFields, Crowns(4)),
       {"Scenes/T.scene.json: 4 crowns, but a level holds at most 3 (beyond the third: \"Crown 4\")"}},
      {"five crowns",
       Level(kFields, Crowns(5)),
       {"Scenes/T.scene.json: 5 crowns, but a level holds at most 3 (beyond the third: \"Crown 4\", \"Crown 5\")"}},
  };
  // Whole lists are compared, so an extra, absent or reordered problem fails the case too.
  for (const Case& c : cases)
    EXPECT_EQ(SceneCheck::CheckDocument(c.text, "Scenes/T.scene.json", false), c.problems) << c.what;
}

TEST(SceneCheckTest, FieldsTheLineReachesAtAnotherTimeThanTheirTapTime) {
  // Speed 2 covers the 10 units to the first field in 1 s, but speed 1 takes 2 s.
  EXPECT_EQ(SceneCheck::CheckDocument(Level(kFields, ""), "Scenes/T.scene.json", false, 2.0),
            std::vector<std::string>{});
  // At speed 1 the second field would be late as well, at 4 s against its tapTime of 2 s, yet only
  // the first is expected: the report ends at the first field the line cannot reach.
  EXPECT_EQ(SceneCheck::CheckDocument(Level(kFields, ""), "Scenes/T.scene.json", false, 1.0),
            std::vector<std::string>{"Scenes/T.scene.json: tap field \"TapField 1\" (turn 1) cannot be reached: the "
                                     "line gets there at 2 s, not at its tapTime 1 s"});
}

}  // namespace
}  // namespace levelbuilder_test

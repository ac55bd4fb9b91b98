// Animator, Animation and Director read from and written to scene documents.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../../support/ScratchAssets.h"
#include "AnimFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/data/DataModule.h"
#include "engine/data/SceneDocument.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Small JSON assets are written to a scratch folder, and scene documents that refer to them are
// built into live objects. The tests check the values the components took from the document, then
// step frames to see that they really play. Others write the objects out again and compare the
// JSON, or expect a bad document to be refused. This label is the document's name, which the
// refusals must repeat.
constexpr const char* kLabel = "Scenes/Anim.scene.json";

class AnimDocumentTest : public AnimFixture {
 protected:
  // The assets must be on disk before a test builds a document, since its components refer to them
  // by path.
  void SetUp() override {
    AnimFixture::SetUp();
    DataModule::Install();
    assets_.Open("anim_doc", {"Animations", "Controllers", "Timelines"});
    // Slide takes x from 0 to 4 in one second, so halfway through x is 2, the value the playback
    // tests look for.
    Write("Animations/Slide.anim.json", R"({"length": 1, "curves": [
        {"type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 4]]}]})");
    // Idle has no clip and its only way out is the "open" parameter, so x moves only once a test
    // sets it.
    Write("Controllers/Door.controller.json", R"({"parameters": [{"name": "open", "type": "bool"}],
        "layers": [{"states": [{"name": "Idle"}, {"name": "Slide", "clip": "Animations/Slide"}],
          "transitions": [{"from": "Idle", "to": "Slide", "conditions": [{"parameter": "open", "mode": "true"}]}]}]})");
    // Both bindings are null: the tracks get their targets from the Director's own bindings in the
    // scene.
    Write("Timelines/Lift.timeline.json", R"({"duration": 2, "tracks": [
        {"type": "FloatProperty", "name": "Lift height", "binding": null, "component": "Transform",
         "property": "localPosition.y", "clips": [{"start": 0, "duration": 2, "behaviour": {"value": 10}}]},
        {"type": "FloatProperty", "name": "Spare", "muted": true, "binding": null, "component": "Transform",
         "property": "localPosition.z", "clips": []}]})");
  }
  // Undone in the reverse order of SetUp: the fixture is torn down before the assets are closed.
  void TearDown() override {
    AnimFixture::TearDown();
    assets_.Close();
  }
  void Write(const std::string& rel, const std::string& text) { assets_.Write(rel, text); }

  static std::vector<GameObject*> Build(const std::string& text) { return test_support::BuildDocument(text, kLabel); }
  // Puts the given components on object 1, "A", which the expected messages name; object 2, "B",
  // is there as a target for {"ref": 2}.
  static std::string Scene(const std::string& components) {
    return R"({"format": 1, "objects": [{"id": 1, "name": "A", "components": [)" + components +
           R"(]}, {"id": 2, "name": "B"}]})";
  }

  test_support::ScratchAssets assets_;
};

// Ids 1 to 5 become o[0] to o[4] in the tests. The Director refers to objects 4 and 5, listed
// after it, so references have to work forwards too. One binding names its track and targets an
// object; the other uses an index and targets a component.
const char* kScene = R"({"format": 1, "objects": [
  {"id": 1, "name": "Door", "components": [{"type": "Animator", "controller": {"asset": "Controllers/Door"},
    "speed": 2, "updateMode": "UnscaledTime"}]},
  {"id": 2, "name": "Props", "components": [{"type": "Animation", "playAutomatically": false, "wrapMode": "Loop",
    "clips": [{"asset": "Animations/Slide"}, {"name": "Back", "clip": {"asset": "Animations/Slide"}}]}]},
  {"id": 3, "name": "Stage", "components": [{"type": "Director", "timeline": {"asset": "Timelines/Lift"},
    "wrapMode": "Hold", "bindings": [{"track": "Lift height", "target": {"ref": 4}},
                                     {"track": 1, "target": {"ref": 5, "component": "Transform"}}]}]},
  {"id": 4, "name": "Lift"},
  {"id": 5, "name": "Spare"}
]})";

TEST_F(AnimDocumentTest, AnimatorTakesItsControllerFromTheDocumentAndPlaysIt) {
  std::vector<GameObject*> o = Build(kScene);
  ASSERT_EQ(o.size(), 5u);
  auto* animator = o[0]->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  // Comparing with a second Load shows that the Animator holds the shared asset and not a copy of
  // it.
  EXPECT_EQ(animator->Controller(), Resources::Load<AnimatorController>("Controllers/Door"));
  EXPECT_FLOAT_EQ(animator->Speed(), 2);
  EXPECT_EQ(animator->GetUpdateMode(), Animator::UpdateMode::UnscaledTime);
  {
    LogCapture cap;
    animator->SetBool("open", true);  // the controller's parameters are there
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  }
  EXPECT_TRUE(animator->GetBool("open"));
  Time::SetTimeScale(0);  // unscaled time still runs it
  // A frame here is 0.125 s, so three frames at speed 2 give at most 0.75 s of the clip; x need
  // only pass 0.5.
  Frames(3);
  // Set back here so that the stopped time does not reach whatever runs next.
  Time::SetTimeScale(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slide"));
  EXPECT_GT(o[0]->GetTransform()->LocalPosition().x, 0.5f);
}

TEST_F(AnimDocumentTest, AnimationListsClipsByTheirOwnOrGivenNames) {
  std::vector<GameObject*> o = Build(kScene);
  auto* anim = o[1]->GetComponent<Animation>();
  ASSERT_TRUE(anim);
  auto slide = Resources::Load<AnimationClip>("Animations/Slide");
  EXPECT_EQ(anim->GetClip("Slide"), slide);
  // Both entries point to one clip: the bare one goes by the clip's own name, the other by the
  // name given in the document.
  EXPECT_EQ(anim->GetClip("Back"), slide);
  EXPECT_EQ(anim->Clip(), slide);  // the first listed is the default
  EXPECT_FALSE(anim->PlayAutomatically());
  EXPECT_EQ(anim->GetWrapMode(), WrapMode::Loop);
  // Frames have to pass before the check, or an automatic start could go unnoticed.
  Frames(2);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(anim->Play("Back"));
  // 1.5 s into a 1 s clip wraps to 0.5 s, so x is 0.5 * 4 = 2; without looping it would have run
  // past the end.
  Frames(12);  // 1.5 s, looping
  EXPECT_NEAR(o[1]->GetTransform()->LocalPosition().x, 2, 1e-4f);
}

TEST_F(AnimDocumentTest, AnimationPlaysItsDefaultClipAutomatically) {
  // With playAutomatically left out the clip starts by itself, and four frames (0.5 s) bring x to
  // 2.
  std::vector<GameObject*> o = Build(Scene(R"({"type": "Animation", "clip": {"asset": "Animations/Slide"}})"));
  auto* anim = o[0]->GetComponent<Animation>();
  Frames(4);
  EXPECT_TRUE(anim->IsPlaying("Slide"));
  EXPECT_NEAR(o[0]->GetTransform()->LocalPosition().x, 2, 1e-4f);
}

TEST_F(AnimDocumentTest, DirectorBindsTracksByNameAndIndexAndPlaysOnAwake) {
  std::vector<GameObject*> o = Build(kScene);
  auto* director = o[2]->GetComponent<Director>();
  ASSERT_TRUE(director);
  EXPECT_EQ(director->GetTimeline(), Resources::Load<Timeline>("Timelines/Lift"));
  EXPECT_EQ(director->wrapMode, DirectorWrapMode::Hold);
  // A plain ref binds the GameObject itself, while one with a component binds that component.
  EXPECT_EQ(director->GetBinding(0), o[3]);
  EXPECT_EQ(director->GetBinding(1), o[4]->GetTransform());
  // Nothing called Play: with playOnAwake left out, the Director starts when it wakes.
  EXPECT_EQ(director->State(), PlayState::Playing);
  // The clip holds the constant 10 from time 0, so y is already 10 after 0.5 s rather than part of
  // the way there.
  Frames(4);
  EXPECT_FLOAT_EQ(o[3]->GetTransform()->LocalPosition().y, 10);
  // 24 frames in all make 3 s, past the 2 s duration; with Hold the state stays Playing and the
  // value stays applied.
  Frames(20);  // held at the end
  EXPECT_EQ(director->State(), PlayState::Playing);
  EXPECT_FLOAT_EQ(o[3]->GetTransform()->LocalPosition().y, 10);
}

TEST_F(AnimDocumentTest, BindingsToUnknownTrackNamesAreReportedWhenTheDirectorWakes) {
  LogCapture cap;
  // The unknown name is reported even with playOnAwake off, so the check does not depend on
  // playback.
  Build(Scene(R"({"type": "Director", "timeline": {"asset": "Timelines/Lift"}, "playOnAwake": false,
                  "bindings": [{"track": "Nope", "target": {"ref": 2}}]})"));
  EXPECT_TRUE(cap.Contains("[Sequencer] No track named Nope"));
  cap.Clear();
  // A track name can only be looked up in a timeline, so without one the message says that instead
  // and names the object.
  Build(Scene(R"({"type": "Director", "bindings": [{"track": "Lift height", "target": {"ref": 2}}]})"));
  EXPECT_TRUE(cap.Contains("[Sequencer] Can't bind track Lift height on A: no timeline"));
}

TEST_F(AnimDocumentTest, WrittenDocumentsKeepControllersClipsAndBindings) {
  std::vector<GameObject*> o = Build(kScene);
  std::vector<const GameObject*> roots(o.begin(), o.end());
  Json first = SceneDocument::Write(roots);
  const Json& objects = first["objects"];
  // Assets are written as references to their path, not as their contents.
  EXPECT_EQ(objects[0]["components"][0]["controller"], Json({{"asset", "Controllers/Door"}}));
  EXPECT_EQ(objects[0]["components"][0]["updateMode"], "UnscaledTime");
  // A clip under its own name is written in the short form; only the renamed one needs the name
  // and clip pair.
  EXPECT_EQ(objects[1]["components"][0]["clips"],
            Json::parse(R"([{"asset": "Animations/Slide"}, {"name": "Back", "clip": {"asset": "Animations/Slide"}}])"));
  // Each binding keeps the form it was read in, name or index, and the ids match those of the
  // source document.
  EXPECT_EQ(objects[2]["components"][0]["bindings"], Json::parse(R"([{"track": "Lift height", "target": {"ref": 4}},
                            {"track": 1, "target": {"ref": 5, "component": "Transform"}}])"));

  // The reset clears the first world, so from here on only the JSON in first is used, not the
  // pointers in o.
  FrameLoop::ResetWorld();
  SceneManager::CreateScene("Again");
  std::vector<GameObject*> again = Build(SceneDocument::ToText(first));
  std::vector<const GameObject*> againRoots(again.begin(), again.end());
  // This comparison shows only what is lost between the two writes; a field dropped by both would
  // still match, which is why the fields are checked one by one above.
  EXPECT_EQ(SceneDocument::Write(againRoots), first);
}

TEST_F(AnimDocumentTest, BadAnimationValuesRefuseTheDocumentWithTheirPlace) {
  const std::string prefix = "[SceneDocument] " + std::string(kLabel) + ": object 1 \"A\": ";
  // Each pair is a component's JSON and the message that follows the common prefix. The place runs
  // down to the innermost field, as in bindings[0].target, with list positions counted from 0.
  const std::pair<const char*, std::string> cases[] = {
      {R"({"type": "Director", "bindings": [{"track": -1, "target": {"ref": 2}}]})",
       "component Director: field \"bindings[0].track\": expected a track index (0 or more) or a track name, got an "
       "integer"},
      {R"({"type": "Director", "bindings": [{"target": {"ref": 2}}]})",
       "component Director: field \"bindings[0]\": a binding needs a \"track\""},
      {R"({"type": "Director", "bindings": [{"track": 0, "tgt": {"ref": 2}}]})",
       "component Director: field \"bindings[0]\": unknown field \"tgt\""},
      {R"({"type": "Director", "bindings": [{"track": 0, "target": {"ref": 99}}]})",
       "component Director: field \"bindings[0].target\": no object with id 99"},
      {R"({"type": "Director", "wrapMode": "Forever"})",
       "component Director: field \"wrapMode\": expected one of Hold, Loop, None, got \"Forever\""},
      {R"({"type": "Animator", "updateMode": "Fast"})",
       "component Animator: field \"updateMode\": expected one of Normal, UnscaledTime, got \"Fast\""},
      {R"({"type": "Animator", "controller": {"asset": "Controllers/None"}})",
       "component Animator: field \"controller\": missing asset \"Controllers/None\""},
      {R"({"type": "Animation", "clips": [{"name": "X", "clip": {"asset": "Animations/None"}}]})",
       "component Animation: field \"clips[0].clip\": missing asset \"Animations/None\""},
      {R"({"type": "Animation", "clips": [{"name": 3, "clip": null}]})",
       "component Animation: field \"clips[0].name\": expected a string, got an integer"},
      {R"({"type": "Animation", "wrapMode": "Twice"})",
       "component Animation: field \"wrapMode\": expected one of Default, Once, Loop, PingPong, ClampForever, got "
       "\"Twice\""},
  };
  for (const auto& [component, error] : cases) {
    // A new capture for each case keeps an earlier message from satisfying a later check.
    LogCapture cap;
    // Parse alone must refuse these, including the unknown id 99 and the missing assets, before
    // objects are built.
    EXPECT_FALSE(SceneDocument::Parse(Scene(component), kLabel)) << component;
    EXPECT_TRUE(cap.Contains(prefix + error)) << component << "\n"
                                              << (cap.Lines().empty() ? "" : cap.Lines().back().text);
  }
}

}  // namespace

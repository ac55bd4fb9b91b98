/*
 * Checks that a faulty scene or template document is refused as a whole, with an exact message,
 * and that nothing already in the world changes. A table pairs fixture scenes with their messages,
 * and one parameterised test runs over its rows: it loads a good scene, notes the state, tries the
 * bad one and compares. Further tests cover the asynchronous path, which needs frames to be run
 * until the operation is done, as well as templates and inline text. Log captures are opened after
 * the good scene is loaded, so that the error counts belong to the refusal.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneDocument.h"

using namespace engine;
using datatest::DataTest;
using datatest::Named;

namespace {

// One row of the table and one test case. The scene name also becomes the case's name in the test
// runner, so it must be unique and hold just letters, digits or underscores.
struct Refusal {
  const char* scene;  // under tests/fixtures/data/Scenes/Bad/
  const char* message;
};

// The exact messages are part of the format (engine/data/FORMAT.md).
const Refusal kRefusals[] = {
    {"BadJson",
     "Scenes/Bad/BadJson.scene.json: invalid JSON at line 3, column 25: syntax error while parsing object key - "
     "unexpected ','; expected string literal"},
    {"BadFormat", "Scenes/Bad/BadFormat.scene.json: unsupported format 2 (expected 1)"},
    {"NoObjects", "Scenes/Bad/NoObjects.scene.json: missing \"objects\""},
    {"MissingId", "Scenes/Bad/MissingId.scene.json: objects[1]: missing \"id\""},
    {"UnknownKey", "Scenes/Bad/UnknownKey.scene.json: object 1 \"Wall\": unknown key \"colour\""},
    {"UnknownType",
     "Scenes/Bad/UnknownType.scene.json: object 1 \"Wall\": components[0]: unknown component type "
     "\"Test.Nope\""},
    {"TransformComponent",
     "Scenes/Bad/TransformComponent.scene.json: object 1 \"Wall\": component Transform: the "
     "transform is written in the object's \"transform\" block"},
    {"UnknownField",
     "Scenes/Bad/UnknownField.scene.json: object 1 \"Wall\": component Test.Spinner: unknown field \"sped\""},
    {"WrongType",
     "Scenes/Bad/WrongType.scene.json: object 12 \"Wall\": component Test.Spinner: field \"speed\": "
     "expected a number, got a string"},
    {"NestedWrongType",
     "Scenes/Bad/NestedWrongType.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"tuning.steps[1]\": expected an integer, got a string"},
    {"WrongVector",
     "Scenes/Bad/WrongVector.scene.json: object 1 \"Wall\": transform: field \"position\": expected a "
     "list of 3 numbers, got a list of 2"},
    {"OutOfRange",
     "Scenes/Bad/OutOfRange.scene.json: object 1 \"Wall\": component Test.Spinner: field \"count\": "
     "value 3000000000 is outside -2147483648..2147483647"},
    {"UnknownEnumName",
     "Scenes/Bad/UnknownEnumName.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"mood\": expected one of Calm, Angry, got \"Sad\""},
    {"DuplicateId", "Scenes/Bad/DuplicateId.scene.json: object 2 \"B\": duplicate id 2, already used by object \"A\""},
    {"DanglingRef",
     "Scenes/Bad/DanglingRef.scene.json: object 1 \"Wall\": component Test.Spinner: field \"target\": "
     "no object with id 99"},
    {"DanglingParent", "Scenes/Bad/DanglingParent.scene.json: object 1 \"Wall\": \"parent\": no object with id 42"},
    {"ParentCycle",
     "Scenes/Bad/ParentCycle.scene.json: object 1 \"A\": \"parent\": the chain of parents comes back "
     "to this object"},
    {"MissingComponent",
     "Scenes/Bad/MissingComponent.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"peer\": object 2 \"Floor\" has no component Test.Spinner"},
    {"WrongComponentType",
     "Scenes/Bad/WrongComponentType.scene.json: object 1 \"Wall\": component Test.Spinner: "
     "field \"peer\": component Test.Other is not of type Test.Spinner"},
    {"MissingAsset",
     "Scenes/Bad/MissingAsset.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"effect\": missing asset \"Prefabs/Nothing\""},
    {"UnknownTag", "Scenes/Bad/UnknownTag.scene.json: object 1 \"Wall\": \"tag\": unknown tag \"Enemy\""},
    {"UnknownLayer", "Scenes/Bad/UnknownLayer.scene.json: object 1 \"Wall\": \"layer\": unknown layer \"Lava\""},
    {"UnknownMethod",
     "Scenes/Bad/UnknownMethod.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"onDone[0].method\": Test.Spinner has no scene-callable method \"Fly\""},
    {"WrongArgument",
     "Scenes/Bad/WrongArgument.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"onDone[0].argument\": Test.Spinner.SetSpeed takes a number, got a string"},
    {"EnabledOnPlainComponent",
     "Scenes/Bad/EnabledOnPlainComponent.scene.json: object 1 \"Wall\": component "
     "Test.Plain: \"enabled\": only behaviours have an enabled flag"},
    {"LateError",
     "Scenes/Bad/LateError.scene.json: object 3 \"Broken\": component Test.Spinner: field \"steps[2]\": "
     "expected an integer, got null"},
    // Numbers that would read as infinities.
    {"NumberOverflow",
     "Scenes/Bad/NumberOverflow.scene.json: invalid JSON at line 2, column 59: number overflow parsing '1e400'"},
    {"FloatOverflowPosition",
     "Scenes/Bad/FloatOverflowPosition.scene.json: object 1 \"Wall\": transform: field \"position\": value 1e+39 "
     "at [0] is outside the range of a float"},
    {"FloatOverflowRotation",
     "Scenes/Bad/FloatOverflowRotation.scene.json: object 1 \"Wall\": transform: field \"rotation\": value "
     "-1e+39 at \"z\" is outside the range of a float"},
    {"FloatOverflowField",
     "Scenes/Bad/FloatOverflowField.scene.json: object 1 \"Wall\": component Test.Spinner: field \"speed\": value "
     "1e+308 is outside the range of a float"},
    {"FloatOverflowNestedField",
     "Scenes/Bad/FloatOverflowNestedField.scene.json: object 1 \"Wall\": component Test.Spinner: field "
     "\"tuning.gain\": value 3.5e+38 is outside the range of a float"},
    {"NestedScales",
     "Scenes/Bad/NestedScales.scene.json: object 2 \"Floor\": transform: the scale, taken with the parents' "
     "transforms, is outside the range of a float"},
    {"FarChild",
     "Scenes/Bad/FarChild.scene.json: object 3 \"Wall\": transform: the position, taken with the parents' "
     "transforms, is outside the range of a float"},
};

// The worker takes real time; frames alone go by too fast.
void RunUntilDone(const AsyncOperation& op) {
  // Gives up after 5000 turns, which is at least five seconds of sleeping, and returns without
  // reporting it. Callers therefore have to check the operation themselves.
  for (int i = 0; i < 5000 && !op.IsDone(); ++i) {
    // Frames have to keep running on this thread while the worker is busy, because part of the
    // load, such as fetching assets, is done on the main thread.
    FrameLoop::RunFrame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// DataTest supplies the fixture and WithParamInterface adds GetParam, so the parameterised cases
// run in the same surroundings as the plain TEST_F tests.
class RefusalTest : public DataTest, public ::testing::WithParamInterface<Refusal> {};

}  // namespace

TEST_P(RefusalTest, RefusesTheWholeDocumentAndLeavesTheRunningSceneAlone) {
  const Refusal& r = GetParam();
  // A good scene has to be running first, otherwise there would be nothing for a failed load to
  // damage.
  SceneManager::LoadScene("Order");
  GameObject* first = Named("First");
  ASSERT_NE(first, nullptr);
  Scene* running = SceneManager::GetActiveScene();
  // Taken after the good load, so a later difference can come just from the refused one.
  int objects = World::Get().ObjectCount();

  LogCapture cap;
  SceneManager::LoadScene(std::string("Bad/") + r.scene);
  // One frame is run before the checks, so that a change put off until the next frame would show
  // up too.
  FrameLoop::RunFrame(1.0 / 60);

  // On a mismatch the first captured line is printed, which usually shows the wording that was
  // really produced; the empty case is handled because front() on an empty list is undefined.
  EXPECT_TRUE(cap.Contains(std::string("[SceneDocument] ") + r.message))
      << (cap.Lines().empty() ? "(nothing logged)" : cap.Lines().front().text);
  // Resources adds its own line for the asset it could not find.
  int expectedErrors = std::string(r.scene) == "MissingAsset" ? 2 : 1;
  // An exact count, so a document that reports its fault twice, or goes on to report follow-up
  // errors, fails here even though the expected message was found.
  EXPECT_EQ(cap.Count(LogLevel::Error), expectedErrors);
  if (expectedErrors == 2) {
    EXPECT_TRUE(cap.Contains("[Resources] no Template at \"Prefabs/Nothing\""));
  }
  // The count alone would miss a swap of equal size, in which old objects are destroyed and as
  // many new ones created. The scene pointer and the liveness of First rule that out.
  EXPECT_EQ(World::Get().ObjectCount(), objects);
  EXPECT_EQ(SceneManager::GetActiveScene(), running);
  EXPECT_TRUE(first->IsAlive());
  // Many of the bad scenes contain an object named Wall, so finding one would mean that part of
  // the refused document had been built.
  EXPECT_EQ(Named("Wall"), nullptr);
}

// The generator returns the scene name, giving cases such as Documents/RefusalTest.<test>/BadJson
// that can be picked with a filter instead of by index.
INSTANTIATE_TEST_SUITE_P(Documents, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.scene); });

TEST_F(DataTest, AsynchronousLoadRefusesOnTheWorkerAndChangesNothing) {
  SceneManager::LoadScene("Order");
  int objects = World::Get().ObjectCount();
  LogCapture cap;
  auto op = SceneManager::LoadSceneAsync("Bad/MissingAsset");
  RunUntilDone(*op);
  // Separates a timeout in RunUntilDone from a refusal: without it, an operation that was still
  // running could pass for one that failed.
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Succeeded());
  EXPECT_TRUE(cap.Contains(
      "[SceneDocument] Scenes/Bad/MissingAsset.scene.json: object 1 \"Wall\": component Test.Spinner: field "
      "\"effect\": missing asset \"Prefabs/Nothing\""));
  // One error here, against two for the same scene in the synchronous test: the worker reports the
  // missing asset without the extra line from Resources.
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
  EXPECT_EQ(World::Get().ObjectCount(), objects);
  // Compared by name, since no pointer to the running scene was kept before the load.
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Order");
}

TEST_F(DataTest, AsynchronousLoadBuildsAGoodScene) {
  auto op = SceneManager::LoadSceneAsync("Full");
  RunUntilDone(*op);
  // An assertion rather than an expectation, because the lookups below dereference objects that
  // exist just when the load succeeded.
  ASSERT_TRUE(op->Succeeded());
  auto* hub = Named("Hub")->GetComponent<datatest::Spinner>();
  // The reference must lead to the component in the scene just built, which shows that links
  // between objects survive the asynchronous path.
  EXPECT_EQ(hub->peer.Get(), Named("Tip")->GetComponent<datatest::Spinner>());
  EXPECT_NE(hub->effect, nullptr);  // assets are loaded on the main thread when building
}

TEST_F(DataTest, TemplateNeedsExactlyOneRoot) {
  LogCapture cap;
  // The file does parse into two roots, as the message shows; it is the rule for templates that
  // turns it down, and the load yields null.
  EXPECT_EQ(Resources::Load<Template>("Prefabs/TwoRoots"), nullptr);
  EXPECT_TRUE(
      cap.Contains("[SceneDocument] Prefabs/TwoRoots.prefab.json: a template needs exactly one root object, found 2"));
}

TEST_F(DataTest, RefusedTextCreatesNothing) {
  int objects = World::Get().ObjectCount();
  LogCapture cap;
  // Object 1 is valid and the fault sits in object 2, whose component type is the number 3. A
  // reader that created objects while reading would already have made the first one. An object
  // without a name is reported as "GameObject".
  auto doc = SceneDocument::Parse(R"({"format": 1, "objects": [{"id": 1}, {"id": 2, "components": [{"type": 3}]}]})",
                                  "Inline");
  EXPECT_EQ(doc, nullptr);
  EXPECT_TRUE(cap.Contains(
      "[SceneDocument] Inline: object 2 \"GameObject\": components[0]: \"type\": expected a string, got an integer"));
  EXPECT_EQ(World::Get().ObjectCount(), objects);
}

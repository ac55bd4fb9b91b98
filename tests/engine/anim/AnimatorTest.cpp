/*
 * Runs an Animator frame by frame and checks its state info against the pose it writes. Most tests
 * share a two-state controller built from JSON: Idle keeps x at -1, and Drop moves x from 0 to 8
 * in 2 s, so x shows both which state plays and how far it is (8 times the normalized time). The
 * controller has to be set before a state is played, and Play shows in the pose only at the next
 * update. The last test loads its controller and clip from files instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace engine;
using nlohmann::json;

namespace {

class AnimatorTest : public AnimFixture {
 protected:
  void SetUp() override {
    // The base prepares the world and the scene first; the animated object is then created in
    // them.
    AnimFixture::SetUp();
    go = GameObject::Create("Animated");
    animator = go->AddComponent<Animator>();
  }
  // States "Idle" (a still clip) and "Drop" (2 s, x 0 -> 8), with Idle -> Drop when "down" is true.
  void UseDropController(float transitionDuration = 0, bool exitTime = false) {
    json transition = {{"from", "Idle"},
                       {"to", "Drop"},
                       {"duration", transitionDuration},
                       {"conditions", {{{"parameter", "down"}, {"mode", "true"}}}}};
    // Counted in passes of the source clip: 1.0 is one full second of Idle. Without the key, the
    // transition goes as soon as its condition holds.
    if (exitTime) transition["exitTime"] = 1.0;
    json doc = {
        {"parameters", {{{"name", "down"}, {"type", "bool"}}}},
        {"layers",
         {{{"defaultState", "Idle"},
           {"states",
            {{{"name", "Idle"},
              {"clip",
               {{"name", "Still"},
                {"curves", {{{"type", "Transform"}, {"property", "localPosition.x"}, {"keys", {{0, -1}, {1, -1}}}}}}}}},
             {{"name", "Drop"}, {"clip", "Drop"}}}},
           {"transitions", {transition}}}}}};
    auto drop = MoveClip("Drop", 2, 8);
    // Idle carries its clip inline, while Drop gives only a name, which this callback resolves
    // without touching any file.
    auto c = AnimatorController::FromJson(doc, "Test", [drop](const std::string&) { return drop; });
    ASSERT_TRUE(c);
    animator->SetController(c);
  }
  float X() const { return go->GetTransform()->LocalPosition().x; }

  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, PlayedFromHalfwayReachesTheEndOneSecondLaterAtSpeedOneAndNeverAtSpeedZero) {
  UseDropController();
  // Half of 2 s leaves 1 s, which is eight frames: after seven, normalized time is 0.9375 and x is
  // 7.5.
  animator->Play("Drop", 0, 0.5f);
  Frames(7);
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  EXPECT_LT(X(), 8.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  EXPECT_FLOAT_EQ(X(), 8.0f);

  animator->Play("Drop", 0, 0.5f);
  animator->SetSpeed(0);
  // Five seconds of frames at speed 0 must leave the state where Play put it, at x = 8 * 0.5.
  Frames(40);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(AnimatorTest, EvaluateOnceAppliesThePoseAtOnceWithoutAdvancing) {
  UseDropController();
  animator->Play("Drop", 0, 0.25f);
  // Play has chosen the state but written no pose yet, so x is still the object's initial 0.
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // A step of zero writes the pose without moving time: 8 * 0.25 = 2.
  animator->Update(0);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
  EXPECT_EQ(animator->CurrentClipName(), "Drop");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndUnscaledModeIgnoresTimeScale) {
  UseDropController();
  animator->Play("Drop", 0, 0);
  Frames(4);
  animator->SetEnabled(false);
  const float held = X();
  Frames(4);
  EXPECT_FLOAT_EQ(X(), held);
  animator->SetEnabled(true);
  animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
  Time::SetTimeScale(0);
  // Drop stood at 0.5 s when it was disabled, and the disabled frames added nothing. These four
  // add 0.5 s despite the zero time scale, giving 1 s and x = 4.
  Frames(4);
  // The time scale is global, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(AnimatorTest, BoolTransitionsCutOrCrossFade) {
  UseDropController();
  Frames(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(X(), -1.0f);
  animator->SetBool("down", true);
  EXPECT_TRUE(animator->GetBool("down"));
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
  EXPECT_FLOAT_EQ(X(), 0.0f);  // a cut: the new state starts at 0 and shows at once

  // Unknown parameter and state names are reported in the log, and the calls return normally.
  LogCapture cap;
  animator->SetBool("nope", true);
  EXPECT_TRUE(cap.Contains("[Animator] Parameter 'nope' does not exist."));
  animator->Play("Missing");
  EXPECT_TRUE(cap.Contains("[Animator] Animator.Play: State could not be found: Missing"));
}

TEST_F(AnimatorTest, TransitionWithDurationBlendsAndWaitsForExitTime) {
  UseDropController(0.5f, true);
  animator->SetBool("down", true);
  // 0.875 s of Idle: the condition has been true from the start, but the exit time isn't reached
  // yet.
  Frames(7);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // exit time 1 of a 1 s clip
  Frames(1);
  // The target state counts as the current one from the first frame of the blend, while Idle still
  // shows in the pose.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drop"));
  EXPECT_TRUE(animator->IsInTransition(0));
  Frames(2);  // 0.25 s into a 0.5 s blend: halfway between -1 and Drop at 0.25 s (x = 1)
  EXPECT_NEAR(X(), 0.0f, 1e-5);
  // The blend is over at 0.5 s. Drop has been running since the blend began, so it is also at 0.5
  // s, where x = 2.
  Frames(2);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(X(), 2.0f, 1e-5);
}

TEST_F(AnimatorTest, ControllersAndClipsLoadThroughResources) {
  namespace fs = std::filesystem;
  const fs::path oldRoot = Resources::Root();
  const fs::path root = fs::temp_directory_path() / "linegame_anim_test";
  fs::create_directories(root / "Animations");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything loads it.
  std::ofstream(root / "Animations/Spin.anim.json")
      << R"({"wrapMode": "loop", "curves": [{"type": "Transform", "property": "localEulerAngles.y",
            "keys": [[0, 0], [1, 90]]}]})";
  std::ofstream(root / "Animations/Spinner.controller.json")
      << R"({"layers": [{"states": [{"name": "Spin", "clip": "Animations/Spin", "speed": 2}]}]})";
  Resources::SetRoot(root);
  // Keeps results cached under the old root from answering the load below.
  Resources::ClearCache();
  auto controller = Resources::Load<AnimatorController>("Animations/Spinner");
  // The root is restored and the files are deleted before the ASSERT, so a failed load leaves
  // neither behind. The frames below therefore play a clip that was read along with the
  // controller.
  Resources::SetRoot(oldRoot);
  fs::remove_all(root);
  ASSERT_TRUE(controller);
  animator->SetController(controller);
  Frames(2);  // 0.25 s at state speed 2
  EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().y, 45.0f, 1e-3);
  EXPECT_EQ(animator->CurrentClipName(), "Spin");
  Frames(4);  // loops: 0.75 s * 2 = 1.5 loops
  EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().y, 45.0f, 1e-3);
  // Normalized time keeps counting through the loops, 1.5 here, while the pose uses only the
  // fraction: half of 90 degrees.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
}

/*
 * Checks the static gameplay helpers for yaw angles, taps, empty objects, component lookups and
 * one-shot sounds. The angle table needs no world. The other tests create a bare scene of their
 * own instead of loading a level, then step frames wherever input or a sound's lifetime matters.
 */
#include <cmath>

#include "LevelFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "gameplay/line/FunctionHelperGameplay.h"

namespace gameplay_test {
namespace {

using Helper = Veltor::NewUI::FunctionHelperGameplay;
using engine::Vector3;
using FunctionHelperTest = World;

// The flag gives the direction of the shift and the size of y the number of turns; x and z pass
// through unchanged. With the flag set, -450 needs two turns, -450 + 720 = 270, while -360 needs
// one and ends at 0.
TEST(ConvertYBetween0And360, ShiftsYByWholeTurnsOnly) {
  struct Case {
    Vector3 in;
    bool positive;
    Vector3 out;
  };
  const Case cases[] = {
      {{0, -90, 0}, true, {0, 270, 0}},
      {{10, -450, 20}, true, {10, 270, 20}},
      {{0, -360, 0}, true, {0, 0, 0}},
      {{0, 0, 0}, true, {0, 0, 0}},
      {{0, 90, 0}, true, {0, 90, 0}},
      {{0, 450, 0}, false, {0, 90, 0}},
      // The shift follows the flag, not the sign: a positive yaw of a turn or more grows.
      {{0, 450, 0}, true, {0, 810, 0}},
      {{0, -0.5f, 0}, true, {0, 359.5f, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 got = Helper::ConvertYBetween0And360(c.in, c.positive);
    EXPECT_EQ(got, c.out) << "y " << c.in.y << " positive " << c.positive << " gave " << got.y;
  }
}

TEST_F(FunctionHelperTest, TapIsTheFirstTouchBeganThisFrameAndUiTestNeedsOneTouch) {
  // Samples both helpers from Update, where a touch that began this frame is still current. Each
  // frame adds one entry, so the index into seen is the frame number.
  struct Probe : engine::Behaviour {
    std::vector<std::pair<bool, bool>> seen;  // Tap, IsPointedOnUI per frame
    void Update() override { seen.emplace_back(Helper::Tap(), Helper::IsPointedOnUI()); }
  };
  engine::SceneManager::CreateScene("Test");
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
  Frames(1);
  engine::Input::InjectTap({10, 10}, engine::Time::UnscaledTime());
  Frames(2);
  // Two fingers down together: the first counts as a tap, the UI test refuses more than one touch.
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10, 10}, engine::Time::UnscaledTime());
  engine::Input::InjectTouch(1, engine::TouchPhase::Began, {20, 20}, engine::Time::UnscaledTime());
  Frames(1);
  // One idle frame, two after the single tap and one with two fingers make four samples.
  ASSERT_EQ(probe->seen.size(), 4u);
  EXPECT_EQ(probe->seen[0], std::make_pair(false, false));
  // The scene has no UI, so no tap is over it.
  EXPECT_EQ(probe->seen[1], std::make_pair(true, false));
  // The frame after the tap: a touch counts only in the frame it began.
  EXPECT_EQ(probe->seen[2], std::make_pair(false, false));
  EXPECT_EQ(probe->seen[3], std::make_pair(true, false));
}

TEST_F(FunctionHelperTest, EmptyObjectsAndComponentLookups) {
  engine::SceneManager::CreateScene("Test");
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  // The third argument decides how the position is read. Under a parent at x 10, a local x of 1
  // lies at world 11, while a world x of 1 becomes local -9.
  engine::GameObject* local = Helper::CreateEmptyObject("Local", {1, 2, 3}, true, parent->GetTransform());
  engine::GameObject* world = Helper::CreateEmptyObject("World", {1, 2, 3}, false, parent->GetTransform());
  // Without a parent the object becomes a scene root, even though a local position was asked for.
  engine::GameObject* root = Helper::CreateEmptyObject("Root", {1, 2, 3}, true, nullptr);
  EXPECT_EQ(local->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(local->GetTransform()->Position(), Vector3(11, 2, 3));
  EXPECT_EQ(world->GetTransform()->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(world->GetTransform()->LocalPosition(), Vector3(-9, 2, 3));
  EXPECT_EQ(root->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(local->Name(), "Local");

  auto* first = Helper::CheckAddComponent<engine::AudioSource>(*local);
  // A second call hands back the component already there and adds no other.
  EXPECT_EQ(Helper::CheckAddComponent<engine::AudioSource>(*local), first);
  EXPECT_EQ(local->GetComponents<engine::AudioSource>().size(), 1u);

  local->SetTag("Wall");
  world->SetTag("Wall");
  Helper::CheckAddComponent<engine::AudioSource>(*world);
  Helper::CheckAddComponent<engine::AudioSource>(*root);
  // Switched off so that the flag matters: false finds only the active tagged source, true finds
  // both. Root has a source but no tag, so it is left out either way.
  world->SetActive(false);
  EXPECT_EQ(Helper::FindObjectsOfTypeAndTag<engine::AudioSource>("Wall", false).size(), 1u);
  EXPECT_EQ(Helper::FindObjectsOfTypeAndTag<engine::AudioSource>("Wall", true).size(), 2u);
}

TEST_F(FunctionHelperTest, OneShotSoundPlaysUnderItsParentAndGoesAfterTheClip) {
  engine::SceneManager::CreateScene("Test");
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->GetTransform()->SetPosition({0, 5, 0});
  auto clip = engine::AudioClip::Create("Hit", 44100 / 10, 1, 44100);  // 0.1 s
  Helper::Play(clip, camera->GetTransform());
  engine::GameObject* shot = engine::GameObject::Find("One shot for Hit");
  ASSERT_NE(shot, nullptr);
  // The reference turns false once the object is destroyed, so it can still be tested then, when
  // the raw pointer must not be used.
  engine::Ref<engine::GameObject> handle(shot);
  EXPECT_EQ(shot->GetTransform()->Parent(), camera->GetTransform());
  EXPECT_EQ(shot->GetTransform()->LocalPosition(), Vector3::Zero());
  auto* source = shot->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Clip(), clip);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(4);  // 0.067 s
  EXPECT_TRUE(handle);
  Frames(3);  // 0.117 s
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace gameplay_test

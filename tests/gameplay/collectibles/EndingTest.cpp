/*
 * Plays the end of a level: an Open trigger slides the gate's doors apart, a Win trigger makes the
 * line immortal, and the result is shown and stored after WinWaitTime. Triggers find their gate by
 * walking up the hierarchy, so the tests parent them to it at different depths. Other tests drive
 * a gate directly through DoOpen, or leave out its doors or the gate itself to check that the run
 * goes on.
 */
#include "CollectibleLevel.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/collectibles/DieTrigger.h"
#include "gameplay/collectibles/Ending.h"
#include "gameplay/collectibles/EndingTrigger.h"
#include "gameplay/rig/CameraController.h"
#include "storage/GameDataStorage.h"
#include "storage/GemCountStruct.h"

namespace collectibles_test {
namespace {

using Record = Veltor::NewUI::GameDataStorage::LevelData;
using Veltor::Ending;
using Veltor::EndingTrigger;
using Veltor::NewUI::GameDataStorage;

// Borrowed pointers into the scene; the world owns the objects.
struct Gate {
  Ending* ending = nullptr;
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;
};

// A gate with its two doors at `at`; its triggers are made by the tests as its children.
Gate MakeGate(engine::Vector3 at, float rate, float openTime, float winWait) {
  Gate g;
  engine::GameObject* root = engine::GameObject::Create("Gate");
  root->GetTransform()->SetPosition(at);
  // The names matter, as the gate looks its doors up by them. The character at index 7, just after
  // the underscore, tells left from right.
  for (const char* name : {"Ending_Left", "Ending_Right"}) {
    engine::GameObject* door = engine::GameObject::Create(name);
    door->GetTransform()->SetParent(root->GetTransform(), false);
    (name[7] == 'L' ? g.left : g.right) = door->GetTransform();
  }
  g.ending = root->AddComponent<Ending>();
  g.ending->Rate = rate;
  g.ending->OpenNeedTime = openTime;
  g.ending->WinWaitTime = winWait;
  return g;
}

EndingTrigger* MakeEndingTrigger(EndingTrigger::EndType type, engine::Vector3 at, engine::Transform* parent) {
  auto* t = MakeVolume<EndingTrigger>("EndTrigger", at, {2, 2, 0.5f}, parent);
  t->endType = type;
  return t;
}

class EndingTest : public CollectibleLevel {
 protected:
  void BeforeLoad() override {
    CollectibleLevel::BeforeLoad();
    // A record from an earlier run, in the order percent, diamonds, crowns. It beats the coming
    // run in diamonds only, so the merge has to pick from both sides.
    GameDataStorage::StoreData("TestLevel", Record(40, 7, 1));
  }
};

TEST_F(EndingTest, WinningStoresFullProgressWithTheCrownsAndShowsTheResult) {
  auto* camera = engine::GameObject::Create("CameraFollower")->AddComponent<Veltor::CameraController>();
  // The positions give a fixed order. The line's front is half a unit ahead, so it meets the Open
  // trigger at about 0.18 s and the Win trigger at about 0.43 s. The death trigger comes at about
  // 0.68 s, before the halt at about 0.73 s, so the line does enter it while immortal.
  Gate gate = MakeGate({0, 0.5f, 7}, 10, 0.2f, 0.3f);
  MakeEndingTrigger(EndingTrigger::EndType::Open, {0, 0.5f, 2.5f}, gate.ending->GetTransform());
  // On a child of a child: the nearest gate up the hierarchy.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->GetTransform()->SetParent(gate.ending->GetTransform(), false);
  MakeEndingTrigger(EndingTrigger::EndType::Win, {0, 0.5f, 5}, holder->GetTransform());
  MakeVolume<Veltor::DieTrigger>("Water", {0, 0.5f, 7.5f});
  MakeDiamond({0, 0.5f, 1.5f});
  line_->CheckpointCount = 2;

  StartRun();
  RunFor(0.3);
  EXPECT_TRUE(gate.ending->Opened);
  EXPECT_FALSE(line_->Won);
  // Steps by single frames so that `won` is exact to a frame, as the wait is measured from it; 60
  // frames bound the search.
  for (int i = 0; i < 60 && !line_->Won; ++i) Frames(1);
  ASSERT_TRUE(line_->Won);
  const double won = engine::Time::GameTime();
  EXPECT_TRUE(line_->noDeath);
  EXPECT_FALSE(line_->allowClick);
  EXPECT_FALSE(camera->follow);
  EXPECT_EQ(pages_->resultShown, 0);

  // The death trigger beyond the gate is harmless now; the result follows WinWaitTime later.
  RunUntil(won + 0.2);
  EXPECT_EQ(pages_->resultShown, 0);
  EXPECT_FALSE(line_->Stopped);
  RunUntil(won + 0.4);
  EXPECT_EQ(deaths_, 0);
  ASSERT_EQ(pages_->results.size(), 1u);
  EXPECT_TRUE(pages_->results[0].first);
  // Full progress, the one diamond taken on the way, and the two crowns set above.
  EXPECT_EQ(pages_->results[0].second, Record(100, 1, 2));
  EXPECT_TRUE(line_->Stopped);
  EXPECT_TRUE(line_->Won);
  ASSERT_TRUE(line_->CurrentGameData);
  EXPECT_EQ(*line_->CurrentGameData, Record(100, 1, 2));
  // Field-wise best of the stored record and this run.
  EXPECT_EQ(GameDataStorage::GetData("TestLevel"), Record(100, 7, 2));
  EXPECT_EQ(Veltor::NewUI::GemCountStruct::Get(0), 1);

  // The doors slid Rate x 0.1 apart.
  EXPECT_NEAR(gate.left->LocalPosition().z, -1.0f, 1e-4f);
  EXPECT_NEAR(gate.right->LocalPosition().z, 1.0f, 1e-4f);

  const engine::Vector3 halted = line_->GetTransform()->Position();
  Frames(10);
  EXPECT_EQ(line_->GetTransform()->Position(), halted);
}

TEST_F(EndingTest, ClosingSnapsTheDoorsShutAndAHalfOpenSlideStaysStopped) {
  Gate gate = MakeGate({20, 0, 0}, 10, 1.0f, 0);
  // The argument means closing: false opens and true shuts. Half of the one-second slide moves
  // each door 10 x 0.1 x 0.5 = 0.5.
  gate.ending->DoOpen(false);
  RunFor(0.5);
  EXPECT_NEAR(gate.left->LocalPosition().z, -0.5f, 0.05f);
  gate.ending->DoOpen(true);
  EXPECT_FALSE(gate.ending->Opened);
  // Waits longer than the rest of the slide would have taken. Had closing not stopped it, the
  // doors would have moved off zero again.
  RunFor(1.0);
  EXPECT_EQ(gate.left->LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(gate.right->LocalPosition(), engine::Vector3::Zero());
}

TEST_F(EndingTest, BrokenGatesAndUnknownTriggerTypesAreHarmless) {
  engine::GameObject* bare = engine::GameObject::Create("Bare gate");
  bare->GetTransform()->SetPosition({0, 0.5f, 7});
  bare->AddComponent<Ending>();
  MakeEndingTrigger(EndingTrigger::EndType::Open, {0, 0.5f, 2}, bare->GetTransform());
  MakeEndingTrigger(static_cast<EndingTrigger::EndType>(7), {0, 0.5f, 3}, bare->GetTransform());
  MakeEndingTrigger(EndingTrigger::EndType::Win, {0, 0.5f, 4}, nullptr);
  StartRun();
  // Takes the line to about z = 6, past all three triggers. The gate without doors is reported yet
  // still counts as opened, while the Win trigger without a gate must leave the line unwon and
  // mortal.
  RunFor(0.6);
  EXPECT_TRUE(Log().Contains("End gate \"Bare gate\" has no door \"Ending_Left\""));
  EXPECT_TRUE(Log().Contains("Ending trigger \"EndTrigger\" has no end gate on itself or a parent"));
  EXPECT_TRUE(bare->GetComponent<Ending>()->Opened);
  EXPECT_FALSE(line_->Won);
  EXPECT_FALSE(line_->noDeath);
  EXPECT_TRUE(line_->allowClick);
}

}  // namespace
}  // namespace collectibles_test

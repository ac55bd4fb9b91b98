/*
 * Checks the life of a diamond: its set-up on the first frame, pick-up by the line, hand-over to
 * keepers, and revival. Tests of the pick-up itself run the line through diamonds on the track or
 * call OnTriggerEnter directly, which needs no movement. Both the line's own count and the stored
 * lifetime counter are watched, as they start from different values. A frame must pass after a
 * diamond is made, and its fields set before that, for its set-up to take effect.
 */
#include <memory>
#include <vector>

#include "CollectibleLevel.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/QualitySettings.h"
#include "gameplay/checkpoints/DiamondResumptionList.h"
#include "storage/GemCountStruct.h"

namespace collectibles_test {
namespace {

using Veltor::Diamond;
using Veltor::NewUI::GemCountStruct;

// Records the diamonds handed to it, as a crown does.
class Keeper : public engine::Behaviour, public Veltor::DiamondResumptionList {
 public:
  // Not owned. Repeats are kept, so comparing with a one-element vector also proves that a diamond
  // was handed over just once.
  std::vector<Diamond*> diamonds;
  void AddDiamondResumption(Diamond& diamond) override { diamonds.push_back(&diamond); }
};

using DiamondTest = CollectibleLevel;

TEST_F(DiamondTest, EachDiamondCountsOnceInTheRunAndInTheLifetimeCounter) {
  GemCountStruct::Add(0);  // one from an earlier run
  Diamond* first = MakeDiamond({0, 0.5f, 3});
  Diamond* second = MakeDiamond({0, 0.5f, 6});
  Frames(1);
  EXPECT_EQ(first->Player.Get(), line_);

  StartRun();
  RunFor(0.8);
  EXPECT_EQ(line_->DiamondCount, 2);
  EXPECT_EQ(GemCountStruct::Get(0), 3);
  // The logged number is the lifetime count, not the run's: starting from 1, two diamonds log 2
  // and 3, while the run's own count ends at 2.
  EXPECT_TRUE(Log().Contains("Current diamond count: 2."));
  EXPECT_TRUE(Log().Contains("Current diamond count: 3."));
  for (Diamond* d : {first, second}) {
    EXPECT_TRUE(d->Got);
    EXPECT_FALSE(d->MeshRenderer->Enabled());
    EXPECT_FALSE(d->Collider->Enabled());
  }

  // A taken diamond touched again, or touched by anything but the line, counts nothing.
  engine::Collider* lineBox = line_->playerCollider.Get();
  // Called by hand because the diamond's collider is now off, so physics would not report this
  // touch. It is `Got` that has to hold the count.
  first->OnTriggerEnter(*lineBox);
  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* otherBox = other->AddComponent<engine::BoxCollider>();
  // Five units to the side of the track, so only the direct call below can touch it.
  Diamond* untouched = MakeDiamond({5, 0.5f, 0});
  Frames(1);
  untouched->OnTriggerEnter(*otherBox);
  EXPECT_EQ(line_->DiamondCount, 2);
  EXPECT_EQ(GemCountStruct::Get(0), 3);
  EXPECT_FALSE(untouched->Got);

  // Revived, it shows and counts again.
  first->Resume();
  EXPECT_FALSE(first->Got);
  EXPECT_TRUE(first->MeshRenderer->Enabled());
  EXPECT_TRUE(first->Collider->Enabled());
  first->OnTriggerEnter(*lineBox);
  EXPECT_EQ(line_->DiamondCount, 3);
  EXPECT_EQ(GemCountStruct::Get(0), 4);
}

// A fake is made solid and tagged as a wall on its first frame, so the line hits it instead of
// passing through. With unit boxes the centres stop one unit apart: 4 - 0.5 - 0.5 = 3. Unlike a
// death trigger, this halts the line.
TEST_F(DiamondTest, FakeDiamondKillsLikeAWallAndNeverCounts) {
  Diamond* fake = MakeDiamond({0, 0.5f, 4}, true);
  Frames(1);
  EXPECT_TRUE(fake->GetGameObject()->CompareTag("Wall"));
  EXPECT_FALSE(fake->Collider->IsTrigger());

  StartRun();
  RunFor(0.8);
  EXPECT_EQ(deaths_, 1);
  EXPECT_TRUE(line_->Stopped);
  EXPECT_TRUE(line_->playerRigidbody->IsKinematic());
  EXPECT_NEAR(line_->GetTransform()->Position().z, 3.0f, 0.3f);
  EXPECT_FALSE(fake->Got);
  EXPECT_EQ(line_->DiamondCount, 0);
  EXPECT_EQ(GemCountStruct::Get(0), 0);
}

TEST_F(DiamondTest, ScaleIsUnitUnlessSizedByHand) {
  Diamond* automatic = MakeDiamond({5, 0.5f, 0});
  // Set before the first frame, so the set-up has a scale to overwrite; the test would prove
  // nothing on a diamond already at unit scale.
  automatic->GetTransform()->SetLocalScale({3, 3, 3});
  Diamond* sized = MakeDiamond({7, 0.5f, 0});
  sized->AutoSize = false;
  sized->Size = {0.5f, 2, 0.5f};
  Frames(1);
  EXPECT_EQ(automatic->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(sized->GetTransform()->LocalScale(), engine::Vector3(0.5f, 2, 0.5f));
}

TEST_F(DiamondTest, PickUpEffectOnlyAboveTheLowestQuality) {
  struct Case {
    int quality;
    bool effect;
  };
  // The quality level is global, so it is put back at the end for the tests that follow.
  const int saved = engine::QualitySettings::GetQualityLevel();
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    SCOPED_TRACE(c.quality);
    engine::QualitySettings::SetQualityLevel(c.quality);
    Diamond* d = MakeDiamond({5, 0.5f, 0});
    Frames(1);
    d->Effect = std::make_shared<NamedTemplate>("DiamondEffect");
    // The line is shared by the three passes and its count keeps growing, so each pass compares
    // with its own starting value.
    const int before = line_->DiamondCount;
    d->OnTriggerEnter(*line_->playerCollider);
    EXPECT_EQ(line_->DiamondCount, before + 1);
    engine::GameObject* effect = nullptr;
    engine::World::Get().ForEachObject([&](engine::GameObject& g) {
      if (g.Name() == "DiamondEffect") effect = &g;
    });
    EXPECT_EQ(effect != nullptr, c.effect);
    if (effect) {
      EXPECT_EQ(effect->GetTransform()->Position(), engine::Vector3(5, 0.5f, 0));
      const engine::Vector3 e = effect->GetTransform()->EulerAngles();
      // A quarter turn back about x: -90 degrees reads as 270.
      EXPECT_NEAR(e.x, 270.0f, 1e-3f);
      EXPECT_NEAR(e.y, 0.0f, 1e-3f);
      EXPECT_NEAR(e.z, 0.0f, 1e-3f);
      // Removed at once, or the next pass would find this effect by name and take it for its own.
      engine::DestroyImmediate(effect);
    }
  }
  engine::QualitySettings::SetQualityLevel(saved);
}

TEST_F(DiamondTest, TakenDiamondIsHandedToEveryKeeperInactiveOnesToo) {
  auto* keeper = engine::GameObject::Create("Crown A")->AddComponent<Keeper>();
  engine::GameObject* hidden = engine::GameObject::Create("Crown B");
  auto* inactiveKeeper = hidden->AddComponent<Keeper>();
  hidden->SetActive(false);
  Diamond* d = MakeDiamond({0, 0.5f, 3});
  Frames(1);
  StartRun();
  RunFor(0.5);
  ASSERT_TRUE(d->Got);
  EXPECT_EQ(keeper->diamonds, std::vector<Diamond*>{d});
  EXPECT_EQ(inactiveKeeper->diamonds, std::vector<Diamond*>{d});
  // No crown held: the stamp stays as it was.
  EXPECT_EQ(d->CheckpointCount, 0);
}

TEST_F(DiamondTest, TurnsAboutItsUpAxis) {
  Diamond* d = MakeDiamond({5, 0.5f, 0});
  Frames(1);
  // Read after one frame, when the diamond has hardly turned, so adding 45 degrees cannot wrap
  // past 360 and spoil the difference.
  const float y0 = d->GetTransform()->EulerAngles().y;
  RunFor(1.0);
  const float turned = d->GetTransform()->EulerAngles().y - y0;
  EXPECT_NEAR(turned, 45.0f, 1.0f);
}

}  // namespace
}  // namespace collectibles_test

/*
 * Drives a running line through death-trigger volumes and checks which reasons kill, when the
 * death comes and what it leaves behind. Each test places its volumes, taps to start, lets game
 * time pass and then reads the fixture's death count and time, the recorded result page and the
 * line's own flags. DieTrigger acts on entry, while LaterDieTrigger schedules its kill, so its
 * tests change the line's state between entry and the due time. A leftover one-shot sound object
 * tells a drowning from other deaths.
 */
#include <memory>

#include "CollectibleLevel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "gameplay/collectibles/DieTrigger.h"
#include "gameplay/collectibles/LaterDieTrigger.h"

namespace collectibles_test {
namespace {

using Veltor::DieReason;
using Veltor::DieTrigger;
using Veltor::LaterDieTrigger;

// Matches the exact name over the world's objects. The splash checks rely on the one-shot object
// still being there when they look, which is why the clip lasts five seconds.
bool Exists(const std::string& name) {
  bool found = false;
  engine::World::Get().ForEachObject([&](engine::GameObject& g) { found = found || g.Name() == name; });
  return found;
}

class DeathTriggerLevel : public CollectibleLevel {
 protected:
  void SetUp() override {
    CollectibleLevel::SetUp();
    if (HasFatalFailure()) return;
    // Only a fall into water plays this.
    line_->drowningClip = engine::AudioClip::Create("Splash", 44100 * 5, 1, 44100);  // outlasts the run
  }
};

// The two flags are put on the line after the start tap; `dies` and `splash` are the outcome. They
// are separate because leaving the border kills without a sound.
struct DieCase {
  const char* label;
  DieReason reason;
  bool noDeath;
  bool stopAnimation;
  bool dies;
  bool splash;
};

class DieTriggerTest : public DeathTriggerLevel, public ::testing::WithParamInterface<DieCase> {};

TEST_P(DieTriggerTest, KillsByReasonUnlessTheLineIsImmortalOrDead) {
  const DieCase& c = GetParam();
  MakeVolume<DieTrigger>("Death", {0, 0.5f, 4})->reason = c.reason;
  StartRun();
  line_->noDeath = c.noDeath;
  line_->StopAnimation = c.stopAnimation;
  // At 10 units a second this brings the line to about z = 7, well past the volume at 4, so the
  // position check below can ask for more than 6.
  RunFor(0.7);

  EXPECT_EQ(deaths_, c.dies ? 1 : 0);
  EXPECT_EQ(Exists("One shot for Splash"), c.splash);
  EXPECT_EQ(pages_->resultShown, c.dies ? 1 : 0);
  EXPECT_EQ(line_->UIShown, c.dies);
  EXPECT_EQ(line_->allowClick, !c.dies);
  // A death trigger never halts the line: it keeps running (and falls) with taps off.
  EXPECT_FALSE(line_->Stopped);
  EXPECT_GT(line_->GetTransform()->Position().z, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DieTriggerTest,
    ::testing::Values(DieCase{"Water", DieReason::FallIntoWater, false, false, true, true},
                      DieCase{"Border", DieReason::OutOfBorder, false, false, true, false},
                      DieCase{"WaterImmortal", DieReason::FallIntoWater, true, false, false, false},
                      DieCase{"BorderImmortal", DieReason::OutOfBorder, true, false, false, false},
                      DieCase{"WaterDead", DieReason::FallIntoWater, false, true, false, false},
                      DieCase{"BorderDead", DieReason::OutOfBorder, false, true, false, false},
                      DieCase{"WallIsNoTriggerReason", DieReason::HitWall, false, false, false, false},
                      DieCase{"UnknownReason", static_cast<DieReason>(5), false, false, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

using DeathTriggerSequenceTest = DeathTriggerLevel;

// The volumes begin at z = 2.75 and 5.75. Since a dead line runs on, 0.8 seconds carry it through
// both, and the second must add neither a death nor a result page.
TEST_F(DeathTriggerSequenceTest, ADeadLinePassingMoreDeathTriggersDiesOnce) {
  MakeVolume<DieTrigger>("Water", {0, 0.5f, 3})->reason = DieReason::FallIntoWater;
  MakeVolume<DieTrigger>("Border", {0, 0.5f, 6})->reason = DieReason::OutOfBorder;
  StartRun();
  RunFor(0.8);
  EXPECT_EQ(deaths_, 1);
  EXPECT_EQ(pages_->resultShown, 1);
}

TEST_F(DeathTriggerSequenceTest, DelayedDeathComesDelayDurationAfterEntering) {
  LaterDieTrigger* later = MakeVolume<LaterDieTrigger>("Later", {0, 0.5f, 2});
  later->reason = DieReason::OutOfBorder;
  EXPECT_EQ(later->delayDuration, 1.0f);
  StartRun();
  double entered = -1;
  // Stepping single frames finds the entry to within a frame: the pending KillPlayer call is its
  // first visible sign. The one-second limit ends the loop if the volume is missed.
  while (entered < 0 && engine::Time::GameTime() < start_ + 1.0) {
    Frames(1);
    if (later->IsInvoking(&LaterDieTrigger::KillPlayer)) entered = engine::Time::GameTime();
  }
  ASSERT_GT(entered, 0) << "the line never entered the trigger";
  RunUntil(entered + 0.95);
  EXPECT_EQ(deaths_, 0);
  RunUntil(entered + 1.1);
  EXPECT_EQ(deaths_, 1);
  // The tolerance is one frame, since a delayed call can only run on a frame, plus a little for
  // rounding.
  EXPECT_NEAR(deathTime_, entered + 1.0, gameplay_test::kFrame + 1e-6);
  EXPECT_FALSE(Exists("One shot for Splash"));
}

struct LaterCase {
  const char* label;
  bool dieBefore;
  bool immortalAfterEntering;
  bool wonAfterEntering;
  int deaths;
  // Seconds from the start tap; not read when no death is expected. With the line's front half a
  // unit ahead of its centre, the volume at 1.5 is met at z = 0.75, or 0.075 s, and one second of
  // delay gives about 1.08. The border at 4 is met at 3.25, hence 0.33.
  double deathAfterStart;
};

class LaterDieTriggerTest : public DeathTriggerLevel, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(LaterDieTriggerTest, DelayedDeathSkipsALineThatDiedOrWonMeanwhileButNotOneMadeImmortal) {
  const LaterCase& c = GetParam();
  MakeVolume<LaterDieTrigger>("Later", {0, 0.5f, 1.5f})->reason = DieReason::FallIntoWater;
  if (c.dieBefore) MakeVolume<DieTrigger>("Border", {0, 0.5f, 4})->reason = DieReason::OutOfBorder;
  StartRun();
  RunFor(0.2);
  // At 0.2 s the delayed kill is already pending but not due, and the border volume is not yet
  // reached. Immortality set now comes too late to prevent the death, whereas winning still
  // cancels it.
  if (c.immortalAfterEntering) line_->noDeath = true;
  if (c.wonAfterEntering) line_->Won = true;
  RunFor(1.5);
  EXPECT_EQ(deaths_, c.deaths);
  if (c.deaths > 0) {
    EXPECT_NEAR(deathTime_ - start_, c.deathAfterStart, 0.1);
  }
  // Only the delayed death is a fall into water.
  EXPECT_EQ(Exists("One shot for Splash"), c.immortalAfterEntering);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterDieTriggerTest,
                         ::testing::Values(LaterCase{"DiedBefore", true, false, false, 1, 0.33},
                                           LaterCase{"ImmortalAfterEntering", false, true, false, 1, 1.08},
                                           LaterCase{"WonAfterEntering", false, false, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace collectibles_test

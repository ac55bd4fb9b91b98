// Tap fields in manual mode (hit tests against the line's turns), their effect and visibility, and
// the manager's guide lines and tap switch. The line stands at its start, the music cued at 0.
#include <cmath>

#include "RigScene.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/triggers/GuidelineManager.h"
#include "gameplay/triggers/TapField.h"
#include "music/AudioPlayer.h"

namespace rig_test {
namespace {

using engine::Vector3;

// Checks tap fields first alone and then under their manager. In manual mode a test makes a field,
// initialises it with InitField(false) and fires the line's OnTurn event by hand, which tests the
// hit without moving the line. The manager tests leave the initialising to the manager's first
// frame. The autoplay tests further down run the line for real into a field that turns it. The
// autoplay switch is static and would outlast a test, so the tear-down sets it back.
class TapFieldTest : public gameplay_test::LevelFixture {
 protected:
  void SetUp() override {
    InstallRendering();
    Veltor::RegisterRigAndTriggerTypes();
    LevelFixture::SetUp();
  }
  void TearDown() override {
    Veltor::GuidelineManager::SetAutoplayAll(false);
    LevelFixture::TearDown();
    engine::Renderer::Uninstall();
  }
  static Veltor::TapField* MakeField(Vector3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create("Field");
    if (parent) g->GetTransform()->SetParent(parent, false);
    // Set after the parenting and in world space, so `at` means the same place with or without a
    // parent.
    g->GetTransform()->SetPosition(at);
    // A quarter turn about x lays the upright sprite flat on the ground.
    g->GetTransform()->SetEulerAngles({90, 0, 0});
    auto* sprite = g->AddComponent<engine::SpriteRenderer>();
    auto* field = g->AddComponent<Veltor::TapField>();
    // The field is handed its sprite here but is not initialised; the test or a manager has to do
    // that before it reacts to turns.
    field->spriteRenderer = sprite;
    return field;
  }
  static int EffectCount() {
    int n = 0;
    // Effects are told from the fields' own sprites by their object name alone, so a renamed
    // effect would count as 0.
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) n += r->GetGameObject()->Name() == "PerfectTap";
    return n;
  }
  Vector3 LineAt() const { return Position(); }
};

TEST_F(TapFieldTest, ATurnCountsWithinTheSquaredDistance) {
  struct Case {
    float offset, tapDistance;
    bool hit;
  };
  // tapDistance is compared with the square of the distance: 0.9 gives 0.81, within 1, while 1.1
  // gives 1.21, outside it. For a tapDistance of 4 the reach is 2 units, not 4.
  for (Case c : {Case{0.9f, 1, true}, Case{1.1f, 1, false}, Case{1.9f, 4, true}, Case{2.1f, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " tapDistance " << c.tapDistance);
    Veltor::TapField* field = MakeField(LineAt() + Vector3(c.offset, 0, 0));
    field->tapDistance = c.tapDistance;
    field->InitField(false);
    line_->OnTurn.Invoke();
    EXPECT_EQ(field->tapped, c.hit);
    // A field that was missed is still listening, so it has to be gone before the next case fires
    // the same event.
    engine::Destroy(field->GetGameObject());
    Frames(1);
  }
}

TEST_F(TapFieldTest, ATurnCountsWithinAQuarterSecondOfTheTapTime) {
  // With the music at 0, the tapTime of a case is itself the gap between tap and music.
  ASSERT_NEAR(Veltor::AudioPlayer::Instance()->PlaybackTime(), 0, 1e-4f);
  struct Case {
    float tapTime;
    bool hit;
  };
  // The limit counts as a hit on both sides, early and late; 0.01 s beyond it is a miss.
  for (Case c : {Case{0.25f, true}, Case{-0.25f, true}, Case{0.26f, false}, Case{-0.26f, false}}) {
    SCOPED_TRACE(testing::Message() << "tapTime " << c.tapTime);
    Veltor::TapField* field = MakeField(LineAt());
    field->tapTime = c.tapTime;
    field->InitField(false);
    line_->OnTurn.Invoke();
    EXPECT_EQ(field->tapped, c.hit);
    engine::Destroy(field->GetGameObject());
    Frames(1);
  }
}

TEST_F(TapFieldTest, AHitShowsTheEffectOnceAndIgnoresLaterTurns) {
  Veltor::TapField* field = MakeField(LineAt());
  field->InitField(false);
  // Taken after InitField, so the count includes the field's own listener, which the hit must
  // remove.
  const int listeners = line_->OnTurn.Count();
  line_->OnTurn.Invoke();
  EXPECT_TRUE(field->tapped);
  EXPECT_FALSE(field->spriteRenderer->Enabled());
  EXPECT_EQ(line_->OnTurn.Count(), listeners - 1);
  // A second turn at the same place and time would hit again if the field still listened, and
  // would add a second effect.
  line_->OnTurn.Invoke();
  Frames(1);
  EXPECT_EQ(EffectCount(), 1);
  // Flat over the line's top face above the field: at the field's own height the line's box hides it.
  engine::GameObject* effect = engine::GameObject::Find("PerfectTap");
  ASSERT_NE(effect, nullptr);
  const Vector3 expected =
      field->GetTransform()->Position() + Vector3(0, 0.5f * line_->GetTransform()->LossyScale().y + 0.02f, 0);
  EXPECT_LT((effect->GetTransform()->Position() - expected).Magnitude(), 1e-4f);
  // A sprite faces along its local -z. Turned by the effect's rotation, that axis must be
  // vertical; up or down are both accepted.
  const Vector3 normal = effect->GetTransform()->Rotation() * Vector3(0, 0, -1);
  EXPECT_NEAR(std::fabs(normal.y), 1.0f, 1e-4f);
  // 34 steps of at least 0.016 s: a frame each at 60 frames per second.
  Frames(20);
  EXPECT_EQ(EffectCount(), 1);
  // The first check comes 21 frames after the hit, short of the 34 steps, and the second after 41,
  // when the effect must have removed itself.
  Frames(20);
  EXPECT_EQ(EffectCount(), 0);
  EXPECT_FALSE(field->spriteRenderer->Enabled());  // a hit field stays hidden
}

TEST_F(TapFieldTest, AFieldShowsOnceTheMusicPassesItsVisibleTime) {
  Veltor::TapField* early = MakeField(LineAt() + Vector3(5, 0, 0));
  Veltor::TapField* late = MakeField(LineAt() + Vector3(-5, 0, 0));
  late->visibleTime = 2;
  early->InitField(false);
  late->InitField(false);
  EXPECT_TRUE(early->spriteRenderer->Enabled());
  EXPECT_FLOAT_EQ(early->visibleTime, 0);
  Frames(3);
  EXPECT_FALSE(late->spriteRenderer->Enabled());
  // The music stands still in this test, so its clock is moved past the visible time of 2 by hand.
  Veltor::AudioPlayer::Instance()->SetPlaybackTime(2.5f);
  Frames(2);
  EXPECT_TRUE(late->spriteRenderer->Enabled());
}

TEST_F(TapFieldTest, TheManagerJoinsFieldsFarEnoughApartAndSwitchesTapsOffAtTheStart) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  Veltor::TapField* a = MakeField({20, 0, 0}, holder->GetTransform());
  // The gap to the first field is 1.8, under the limit of 1.9, so that pair gets no line. The gap
  // from here to the third is 3.0, so this field gets one.
  Veltor::TapField* b = MakeField({20, 0, 1.8f}, holder->GetTransform());  // closer than 2 x 0.2 + 1.5
  Veltor::TapField* c = MakeField({20, 0, 4.8f}, holder->GetTransform());
  b->colorIndex = 1;
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Veltor::GuidelineManager>();
  manager->guidelineHolder = holder->GetTransform();
  manager->colorPresets = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  // Holder and colours must be set before this frame, in which the manager collects the fields and
  // sets them up.
  Frames(1);
  ASSERT_EQ(manager->tapFields.size(), 3u);
  EXPECT_EQ(a->spriteRenderer->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(b->spriteRenderer->color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(a->GetTransform()->ChildCount(), 0);
  ASSERT_EQ(b->GetTransform()->ChildCount(), 1);
  engine::Transform* guide = b->GetTransform()->GetChild(0);
  EXPECT_EQ(guide->GetGameObject()->Name(), "FieldLine");
  // Halfway between the two fields: (1.8 + 4.8) / 2 = 3.3.
  EXPECT_EQ(guide->Position(), Vector3(20, 0, 3.3f));
  // The line is shorter than the gap by the same 1.9 that serves as the limit, leaving 1.1.
  EXPECT_NEAR(guide->LossyScale().x, 3.0f - 1.9f, 1e-4f);
  EXPECT_EQ(guide->GetGameObject()->GetComponent<engine::SpriteRenderer>()->color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(c->GetTransform()->ChildCount(), 0);  // the last field draws no line
  EXPECT_EQ(a->autoTrigger.Get(), nullptr);

  const int listeners = line_->OnStart.Count();
  Tap();
  EXPECT_TRUE(line_->Started);
  EXPECT_FALSE(line_->allowClick);
  // The manager's start listener removes itself once it has switched the taps off.
  EXPECT_EQ(line_->OnStart.Count(), listeners - 1);
}

TEST_F(TapFieldTest, AutoplayEverywhereOverridesTheAuthoredModeAndAddsTheTriggers) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  Veltor::TapField* field = MakeField({20, 0, 0}, holder->GetTransform());
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Veltor::GuidelineManager>();
  manager->guidelineHolder = holder->GetTransform();
  manager->colorPresets = {{1, 1, 1, 1}};
  const int turnListeners = line_->OnTurn.Count();
  // Switched on after the manager was made: the manager must take it over at once, and its fields
  // when they are set up in the next frame.
  Veltor::GuidelineManager::SetAutoplayAll(true);
  EXPECT_TRUE(manager->isAuto);
  Frames(1);
  EXPECT_TRUE(field->isAuto);
  EXPECT_TRUE(field->noEffect);
  ASSERT_TRUE(field->autoTrigger);
  EXPECT_TRUE(field->autoTrigger->IsTrigger());
  // The size is local to the field, which lies on its side, so the 5 runs vertically and the box
  // is 1 by 1 on the ground.
  EXPECT_EQ(field->autoTrigger->Size(), Vector3(1, 1, 5));
  EXPECT_EQ(line_->OnTurn.Count(), turnListeners);  // autoplay fields do not wait for turns
}

// An autoplay field on the line's way at z = 10, where the track turns to -x.
class AutoplayFieldTest : public TapFieldTest {
 protected:
  void SetUp() override {
    TapFieldTest::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so without this check
    // the lines below could use a missing line_.
    if (HasFatalFailure()) return;
    field_ = MakeField({0, 0.5f, 10});
    field_->InitField(true);
    field_->AddTrigger({1, 1, 5});
    line_->OnTurn.Add([this] { ++turns_; });
  }
  Vector3 Heading() const { return line_->GetTransform()->Forward(); }

  Veltor::TapField* field_ = nullptr;
  int turns_ = 0;
};

class AutoplayTurnTest : public AutoplayFieldTest, public ::testing::WithParamInterface<double> {};

// The line moves a frame at a time; its turn still lies at the field's centre, and it runs on along
// the new heading from there.
TEST_P(AutoplayTurnTest, TheTurnLiesAtTheFieldsCentreWhateverTheFrameLength) {
  const double frame = GetParam();
  Tap();
  // 1000 frames cover more than 4 s even at 1/240 s, ample for the 10 units to the field; the
  // limit ends a run that never turns.
  for (int i = 0; i < 1000 && turns_ == 0; ++i) engine::FrameLoop::RunFrame(frame);
  ASSERT_EQ(turns_, 1);
  for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame(frame);
  EXPECT_NEAR(Heading().x, -1, 1e-4f);
  EXPECT_NEAR(Position().z, 10, 1e-3f);
  EXPECT_LT(Position().x, -0.1f);
  EXPECT_FALSE(line_->Falling());
}

// The test name keeps whole milliseconds, so 1/240 becomes 4ms and 1/60 becomes 16ms. Names must
// differ, so a new length needs a millisecond value of its own.
INSTANTIATE_TEST_SUITE_P(FrameLengths, AutoplayTurnTest, ::testing::Values(1.0 / 240, 1.0 / 60, 0.0333, 0.036, 0.05),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param * 1000)) + "ms"; });

TEST_F(AutoplayFieldTest, APendingTurnLeavesALineThatDiedMeanwhileAlone) {
  Tap();
  // Stops in the gap between entering the trigger and the turn it has scheduled, the only time in
  // which a death can overtake the turn.
  for (int i = 0; i < 200 && !field_->IsInvoking(&Veltor::TapField::ChangeLineDirection); ++i) Frames(1);
  ASSERT_TRUE(field_->IsInvoking(&Veltor::TapField::ChangeLineDirection));
  line_->GameOver(false, false, Veltor::DieReason::FallIntoWater, nullptr);
  // Half a second is well past the moment the turn was due.
  Frames(30);
  EXPECT_EQ(turns_, 0);
  EXPECT_NEAR(Heading().z, 1, 1e-4f);
}

}  // namespace
}  // namespace rig_test

/*
 * Kills the line, or lets it win, in a freshly loaded level and checks what follows: whether it
 * halts, what record is stored and which result page is asked for. The fixture installs recording
 * pages, and a seeded record if there is one, before the level loads. Tests then drive the line
 * with PlayRoute or Tap, and some call GameOver directly to choose the outcome themselves.
 * Subscribers on the line's events count deaths, landings and leavings as they happen.
 */
#include "FakePages.h"
#include "LevelFixture.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/line/PlayerCubes.h"
#include "music/AudioPlayer.h"
#include "storage/GameDataStorage.h"
#include "storage/PrefKeys.h"
#include "storage/StringEncryptor.h"

namespace gameplay_test {
namespace {

using Veltor::DieReason;

using Record = Veltor::NewUI::GameDataStorage::LevelData;
using Veltor::NewUI::GameDataStorage;

class DeathTest : public LevelFixture {
 protected:
  // An empty stored_ writes no record. A derived fixture that wants one must fill it before
  // calling this, because the level loads right afterwards.
  void BeforeLoad() override {
    pages_ = RecordingPages::Create();
    if (stored_) GameDataStorage::StoreData("TestLevel", *stored_);
  }
  // A box tagged `tag` dropped onto the line from just above it.
  engine::GameObject* DropOnLine(const char* tag) {
    engine::GameObject* box = engine::GameObject::Create(tag);
    box->SetTag(tag);
    // The box is half a unit high, so its underside starts 1.2 - 0.25 = 0.95 above the line's
    // centre and the two do not overlap at the start.
    box->GetTransform()->SetPosition(Position() + engine::Vector3(0, 1.2f, 0));
    box->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::Rigidbody>();
    // Half a second of frames. Free fall at 9.81 covers about 1.2 units in that time, enough to
    // bring the box down on a halted line.
    Frames(30);
    return box;
  }
  // The cast cuts off the fraction, so 0.557 of the piece counts as 55. The records compared below
  // hold the same whole percentage.
  int Progress() const { return static_cast<int>(Veltor::AudioPlayer::Instance()->Progress() * 100); }

  RecordingPages* pages_ = nullptr;
  std::optional<Record> stored_;
  int deaths_ = 0;
};

TEST_F(DeathTest, WallHitHaltsTheLineScattersRemainsAndStoresTheRecord) {
  line_->OnDie.Add([&] { ++deaths_; });
  int progressAtDeath = -1;
  // Read inside the callback, since the music position may no longer be the one at death by the
  // time PlayRoute returns.
  line_->OnDie.Add([&] { progressAtDeath = Progress(); });
  PlayRoute(5.5);
  ASSERT_EQ(deaths_, 1);
  EXPECT_TRUE(line_->Stopped);
  EXPECT_TRUE(line_->StopAnimation);
  EXPECT_TRUE(line_->UIShown);
  EXPECT_TRUE(line_->playerRigidbody->IsKinematic());
  const engine::Vector3 halted = Position();
  // At ten units a second one frame covers 0.167, so a tolerance of 0.2 allows for about one
  // frame's run.
  EXPECT_NEAR(halted.z, 39.5f, 0.2f);
  Frames(10);
  EXPECT_EQ(Position(), halted);

  // About half of the ten-second piece had played.
  EXPECT_GT(progressAtDeath, 40);
  EXPECT_LT(progressAtDeath, 60);
  // The fields are progress, diamonds and checkpoints, in that order. This run took neither of the
  // last two.
  const Record expected(progressAtDeath, 0, 0);
  ASSERT_TRUE(line_->CurrentGameData);
  EXPECT_EQ(*line_->CurrentGameData, expected);
  EXPECT_EQ(GameDataStorage::GetData("TestLevel"), expected);
  // Stored scrambled, not as readable JSON.
  const std::string key = std::string(GameDataStorage::DataNamePrefix) + "TestLevel";
  const std::u16string stored = engine::Prefs::GetString(key);
  const std::string json = "{\"progress\":" + std::to_string(progressAtDeath) + ",\"diamond\":0,\"checkpoint\":0}";
  // The JSON is plain ASCII, so widening it character by character gives the right UTF-16 text.
  // The comparison also pins the order of the fields and the absence of spaces.
  EXPECT_EQ(Veltor::NewUI::StringEncryptor::Decrypt(stored), std::u16string(json.begin(), json.end()));
  EXPECT_NE(stored.substr(0, 2), u"{\"");

  // No crown taken: the result page, once, with the run's record.
  ASSERT_EQ(pages_->results.size(), 1u);
  EXPECT_FALSE(pages_->results[0].first);
  EXPECT_EQ(pages_->results[0].second, Record(progressAtDeath, 0, 0));

  // The remains lie where the line stopped, their fragments thrown about.
  ASSERT_TRUE(line_->RemainObject);
  auto* cubes = line_->RemainObject->GetComponent<Veltor::PlayerCubes>();
  ASSERT_NE(cubes, nullptr);
  EXPECT_EQ(cubes->Fragments.size(), 8u);
  int moving = 0;
  for (const auto& f : cubes->Fragments) {
    ASSERT_TRUE(f);
    const float s = f->LocalScale().x;
    EXPECT_GE(s, 0.4f);
    // Fragments are scaled up by at most five percent, from 0.4 to 0.42. The small extra term
    // absorbs float rounding.
    EXPECT_LE(s, 0.4f * 1.05f + 1e-6f);
    // A fragment without a body, or one already at rest, is simply not counted. One moving piece
    // is enough.
    if (auto* body = f->GetGameObject()->GetComponent<engine::Rigidbody>(); body && body->Velocity().SqrMagnitude() > 0)
      ++moving;
  }
  EXPECT_GT(moving, 0);
}

class DeathOverRecordTest : public DeathTest {
 protected:
  void BeforeLoad() override {
    // Must be set before the base BeforeLoad, which is what writes it to storage.
    stored_ = Record(90, 3, 2);
    DeathTest::BeforeLoad();
  }
};

TEST_F(DeathOverRecordTest, KeepsTheBestOfEachField) {
  PlayRoute(5.5);
  ASSERT_TRUE(line_->Stopped);
  ASSERT_TRUE(line_->OldGameData);
  EXPECT_EQ(*line_->OldGameData, Record(90, 3, 2));
  // The run has to score below 90, or the stored 90 could not show that the better value was kept
  // over the newer one.
  EXPECT_LT(line_->CurrentGameData->progress, 90);
  EXPECT_EQ(GameDataStorage::GetData("TestLevel"), Record(90, 3, 2));
}

TEST_F(DeathTest, AfterAWallHitOnlyALoveWallStillKills) {
  line_->OnDie.Add([&] { ++deaths_; });
  PlayRoute(5.5);
  ASSERT_EQ(deaths_, 1);
  // The first box is removed at once so that it cannot touch the line while the second one falls.
  engine::DestroyImmediate(DropOnLine("Wall"));
  EXPECT_EQ(deaths_, 1);
  DropOnLine("LoveWall");
  // Every new contact counts; the box may bounce off the remains and touch the line again.
  EXPECT_GE(deaths_, 2);
  // The pages are not shown a second time.
  EXPECT_EQ(pages_->results.size(), 1u);
}

TEST_F(DeathTest, LoveWallsSpareTheLineWhenSwitchedOffAndNoDeathSparesItAlways) {
  line_->OnDie.Add([&] { ++deaths_; });
  Tap();
  line_->LoveWallCollide = false;
  engine::DestroyImmediate(DropOnLine("LoveWall"));
  EXPECT_EQ(deaths_, 0);
  line_->noDeath = true;
  DropOnLine("Wall");
  EXPECT_EQ(deaths_, 0);
  EXPECT_FALSE(line_->Stopped);
}

TEST_F(DeathTest, AFallIntoWaterKeepsTheLineMovingWithTapsOff) {
  line_->OnDie.Add([&] { ++deaths_; });
  Tap();
  Frames(20);
  line_->GameOver(true, false, DieReason::FallIntoWater, nullptr);
  EXPECT_EQ(deaths_, 1);
  EXPECT_FALSE(line_->allowClick);
  EXPECT_FALSE(line_->Stopped);
  EXPECT_FALSE(line_->RemainObject);
  const float z = Position().z;
  Frames(6);
  // The line still runs at ten units a second: six frames of 1/60 s make one unit.
  EXPECT_NEAR(Position().z - z, 1.0f, 1e-3f);
  const float yaw = Yaw();
  Tap();
  EXPECT_NEAR(Yaw(), yaw, 1e-3f);
  EXPECT_EQ(GameDataStorage::GetData("TestLevel").checkpoint, 0);
}

TEST_F(DeathTest, ARevivalAfterAFallPutsTheLineOnTheGroundWithoutALanding) {
  Tap();
  auto* crown = engine::GameObject::Create("Crown")->AddComponent<Veltor::Checkpoint>();
  crown->GetTransform()->SetPosition({0, 0.5f, 3});
  Frames(1);
  // Called directly, so the crown is taken without the line having to reach it at z 3.
  crown->TriggerEnter();
  int landings = 0, leavings = 0;
  line_->OnLanding.Add([&] { ++landings; });
  line_->OnLeaving.Add([&] { ++leavings; });
  // Straight on past the end of the first run of track, and down.
  for (int i = 0; i < 600 && Position().y > -2; ++i) Frames(1);
  ASSERT_LT(Position().y, -2);
  ASSERT_EQ(leavings, 1);
  line_->GameOver(true, false, DieReason::FallIntoWater, nullptr);
  line_->Revive();
  line_->UIShown = false;
  // Gives the revival time to finish. Taps must be accepted again by then, or the restart below
  // would be ignored.
  RunUntil(engine::Time::GameTime() + 1.25);
  ASSERT_TRUE(line_->allowClick);
  ASSERT_NEAR(Position().z, 3, 1e-3f);

  Tap();
  Frames(10);
  EXPECT_TRUE(line_->Started);
  // Ten frames cover about 1.67 units from z 3, so passing 3.5 shows that the line runs again.
  EXPECT_GT(Position().z, 3.5f);
  // The counters span the whole test: the one leaving is the fall itself, and being put back on
  // the ground adds neither a landing nor a second leaving.
  EXPECT_EQ(landings, 0);
  EXPECT_EQ(leavings, 1);
  EXPECT_EQ(engine::GameObject::Find("LineLanding"), nullptr);
}

TEST_F(DeathTest, AWinStoresFullProgressWithTheCrowns) {
  Tap();
  Frames(20);
  // The counts are set by hand. Only a third of a second of the piece has played, about three
  // percent, so the 100 in the record comes from the win and not from the music.
  line_->CheckpointCount = 2;
  line_->DiamondCount = 7;
  line_->GameOver(true, true, DieReason::HitWall, nullptr);
  EXPECT_TRUE(line_->Won);
  EXPECT_TRUE(line_->Stopped);
  EXPECT_EQ(*line_->CurrentGameData, Record(100, 7, 2));
  EXPECT_EQ(GameDataStorage::GetData("TestLevel"), Record(100, 7, 2));
  ASSERT_EQ(pages_->results.size(), 1u);
  EXPECT_TRUE(pages_->results[0].first);
  EXPECT_EQ(pages_->results[0].second, Record(100, 7, 2));
}

}  // namespace
}  // namespace gameplay_test

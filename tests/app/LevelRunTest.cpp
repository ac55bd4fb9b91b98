// The committed levels played whole, headless, through the game's own set-up and frame loop: won by
// autoplay and by taps on the beat, their records stored; a death after the second crown revived
// there with the environment as the crown found it; and a scripted run that always plays the same.
//
// The scripted run's event log is hashed and compared with tests/app/run-hashes.json. When a level
// or the game changes on purpose, check the printed log and store the new value with
//   LINEGAME_UPDATE_RUN_HASHES=1 build/tests/app/app_tests --gtest_filter='*ScriptedRun*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LevelRun.h"
#include "engine/crypto/Sha256.h"
#include "engine/prefs/PrefStore.h"
#include "storage/GameDataStorage.h"
#include "storage/StringEncryptor.h"

namespace level_run {
namespace {

// A wrong tap in the middle of the run that holds two thirds of the way to the gate: after the
// second crown (half way) and the section change after it, before the third (three quarters).
double WrongTapTime(const BeatMap& beats) {
  const double target = 0.68 * beats.lastBeat;
  double before = 0, after = beats.lastBeat;
  for (double t : beats.turns) {
    if (t <= target) before = t;
    if (t > target) {
      after = t;
      break;
    }
  }
  return (before + after) / 2;
}

// The run dies after its wrong tap; the line revives at the second crown.
::testing::AssertionResult DieAfterSecondCrown(LevelRun& run) {
  run.TapAtMusicTime(WrongTapTime(run.Beats()));
  run.Tap();
  if (!run.RunUntil([&] { return run.Deaths() > 0; }, run.Beats().lastBeat))
    return ::testing::AssertionFailure() << "the wrong tap at " << WrongTapTime(run.Beats())
                                         << " s did not kill the line";
  Veltor::MainLine* line = run.Line();
  if (!line->Checkpoint2 || line->Checkpoint3)
    return ::testing::AssertionFailure() << "the line died with " << line->CheckpointCount
                                         << " crowns, not after the second";
  return ::testing::AssertionSuccess();
}

// What the revival page does with the line's revive command.
void Revive(LevelRun& run) {
  run.Line()->Revive();
  run.Line()->UIShown = false;
}

std::filesystem::path StoredHashes() {
  return std::filesystem::path(__FILE__).parent_path() / "run-hashes.json";
}

class LevelWins : public LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelWins, OneTapAndAutoplayWinTheLevelAndTheRecordIsStored) {
  Veltor::GuidelineManager::SetAutoplayAll(true);
  engine::LogCapture capture;
  LevelRun run(GetParam());
  ASSERT_TRUE(run.Load());
  const auto fields = engine::FindObjectsOfType<Veltor::TapField>();
  for (Veltor::TapField* f : fields) ASSERT_TRUE(f->isAuto);

  run.PlayToEnd();
  Veltor::MainLine* line = run.Line();
  const auto p = line->GetTransform()->Position();
  EXPECT_EQ(run.Deaths(), 0) << "the line died at " << Show(p) << " after " << run.Turns() << " turns";
  EXPECT_TRUE(run.Won());
  EXPECT_EQ(run.Turns(), static_cast<int>(fields.size()));
  EXPECT_EQ(line->DiamondCount, 10);
  EXPECT_EQ(line->CheckpointCount, 3);
  // A whole level runs without a single complaint.
  for (const auto& l : capture.Lines())
    if (l.level >= engine::LogLevel::Warning) ADD_FAILURE() << l.text;

  // The record and the lifetime counters are on disk already, read through a connection of its own
  // while the game's store is still open.
  const std::string key = line->currentLevelKey;
  EXPECT_EQ(key, LevelName(GetParam()));
  const auto onDisk = engine::PrefStore::Open(PrefsPath());
  using Veltor::NewUI::StringEncryptor;
  EXPECT_EQ(onDisk->GetString(std::string(Veltor::NewUI::GameDataStorage::DataNamePrefix) + key),
            StringEncryptor::Encrypt(u"{\"progress\":100,\"diamond\":10,\"checkpoint\":3}"));
  EXPECT_EQ(onDisk->GetString("VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT"), StringEncryptor::Encrypt(u"{\"count\":10}"));
  EXPECT_EQ(onDisk->GetString("VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT"), StringEncryptor::Encrypt(u"{\"count\":3}"));
}

// The same level played by taps at the beat map's turns: the fields are in manual mode, and the
// taps the guideline manager switches off at the start come back as the line moves.
TEST_P(LevelWins, TapsAtTheBeatMapsTurnsWinTheLevel) {
  LevelRun run(GetParam());
  ASSERT_TRUE(run.Load());
  run.SetPlayer(LevelRun::Player::BeatTimes);
  run.PlayToEnd();
  Veltor::MainLine* line = run.Line();
  EXPECT_EQ(run.Deaths(), 0) << "the line died at " << Show(line->GetTransform()->Position()) << " after "
                             << run.PlayerTaps() << " taps";
  EXPECT_TRUE(run.Won());
  EXPECT_EQ(run.PlayerTaps(), static_cast<int>(run.Beats().turns.size()));
  EXPECT_EQ(line->DiamondCount, 10);
  int tapped = 0;
  for (Veltor::TapField* f : engine::FindObjectsOfType<Veltor::TapField>()) tapped += f->tapped;
  EXPECT_EQ(tapped, run.PlayerTaps()) << "every tap on its turn's music time counts as a hit of its field";
  const auto record = Veltor::NewUI::GameDataStorage::GetData(line->currentLevelKey);
  EXPECT_EQ(record.progress, 100);
  EXPECT_EQ(record.checkpoint, 3);
}

std::string ParamName(const ::testing::TestParamInfo<int>& info) {
  return LevelName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWins, ::testing::Values(1, 2, 3), ParamName);

class LevelRevival : public LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelRevival, DeathAfterTheSecondCrownRevivesThereWithTheEnvironmentItRecorded) {
  Veltor::GuidelineManager::SetAutoplayAll(true);
  LevelRun run(GetParam());
  ASSERT_TRUE(run.Load());
  ASSERT_TRUE(DieAfterSecondCrown(run));
  ASSERT_TRUE(run.AtSecondCrown());
  const Environment& crown = *run.AtSecondCrown();
  Veltor::MainLine* line = run.Line();
  Veltor::Checkpoint* checkpoint = line->Checkpoint2.Get();

  // Between the crown and the death the level moved on: otherwise the revival proves nothing.
  const std::vector<std::string> moved = Differences(crown, CaptureEnvironment(run.LevelObjects()));
  auto movedOn = [&](const std::string& what) {
    return std::any_of(moved.begin(), moved.end(), [&](const std::string& d) { return d.find(what) == 0; });
  };
  EXPECT_TRUE(movedOn("fog") || movedOn("sun") || movedOn("camera"))
      << "no section change between the crown and the death:\n"
      << Lines(moved);
  EXPECT_TRUE(std::any_of(moved.begin(), moved.end(), [](auto& d) { return d.find(" taken:") != std::string::npos; }))
      << "no diamond taken between the crown and the death";

  const double revivedAt = engine::Time::GameTime();
  Revive(run);
  ASSERT_TRUE(run.RunUntil([&] { return line->allowClick; }, 3));
  EXPECT_NEAR(engine::Time::GameTime() - revivedAt, 1.2, 1.5 * kFrame) << "taps come back when the cover is gone";
  EXPECT_FALSE(line->Started);

  EXPECT_EQ(Differences(crown, CaptureEnvironment(run.LevelObjects())), std::vector<std::string>{})
      << "after the revival, what differs from the moment the second crown was taken:\n"
      << Lines(Differences(crown, CaptureEnvironment(run.LevelObjects())));
  EXPECT_NEAR(MusicPosition(), checkpoint->audioTime, kTolerance);
  EXPECT_NEAR(crown.musicTime, checkpoint->audioTime, kTolerance) << "the crown took the music's position then";
  EXPECT_TRUE(Near(line->GetTransform()->Position(), checkpoint->RevivalPosition))
      << Show(line->GetTransform()->Position()) << " vs " << Show(checkpoint->RevivalPosition);
  EXPECT_EQ(line->DiamondCount, 0);

  // A tap runs on from the crown to the gate.
  ASSERT_TRUE(run.PlayToEnd());
  EXPECT_TRUE(run.Won()) << "the revived line died at " << Show(line->GetTransform()->Position());
  EXPECT_EQ(run.Deaths(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRevival, ::testing::Values(1, 2, 3), ParamName);

// Taps where the line reaches each field, one wrong tap after the second crown, the revival there,
// and on to the win: the same frames, events, places and music times every time, in every build.
TEST_F(LevelRunTest, ScriptedRunOfLevel1MatchesItsStoredHash) {
  LevelRun run(1);
  ASSERT_TRUE(run.Load());
  run.SetPlayer(LevelRun::Player::Fields);
  ASSERT_TRUE(DieAfterSecondCrown(run));
  Revive(run);
  ASSERT_TRUE(run.RunUntil([&] { return run.Line()->allowClick; }, 3));
  ASSERT_TRUE(run.PlayToEnd());
  ASSERT_TRUE(run.Won());

  const std::string log = run.EventLog();
  const std::string hash = engine::ToHex(engine::Sha256(log));
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  if (std::ifstream in(StoredHashes()); in) stored = nlohmann::ordered_json::parse(in, nullptr, false);
  if (const char* update = std::getenv("LINEGAME_UPDATE_RUN_HASHES"); update && std::string(update) == "1") {
    stored["Level1"] = hash;
    std::ofstream(StoredHashes()) << stored.dump(2) << "\n";
    GTEST_SKIP() << "stored " << hash << " in " << StoredHashes();
  }
  ASSERT_TRUE(stored.is_object() && stored.contains("Level1")) << "no stored hash in " << StoredHashes();
  EXPECT_EQ(stored["Level1"].get<std::string>(), hash) << "the run's event log (frame, event, line x y z, music):\n"
                                                       << log;
}

}  // namespace
}  // namespace level_run

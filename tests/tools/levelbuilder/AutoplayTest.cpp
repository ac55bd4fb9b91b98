// Each committed level played headless from the first tap to the win with every tap field in
// autoplay: the track, the fields' timing, the walls, the diamonds and the end gate agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LevelFiles.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "gameplay/GuidelineManager.h"
#include "gameplay/MainLine.h"
#include "gameplay/TapField.h"
#include "storage/LevelDataStorage.h"
#include "tools/levelbuilder/SceneCheck.h"

namespace levelbuilder_test {
namespace {

// Loads a level's scene and drives it in fixed steps until the line has won and stopped, has died,
// or has used up its time. The fixture gives each test an empty world, clean input and its own
// preference store, and turns autoplay on for all fields; the second test turns it off again and
// injects taps from the beat map instead. In both, the catalogue entry is set before the scene
// loads, and the line's preparation must finish before the first tap, which starts the run.
constexpr double kFrame = 1.0 / 60;

class AutoplayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    levelbuilder::SceneCheck::RegisterGameTypes();
    engine::Log::SetConsoleEnabled(false);
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Physics::ApplySettings();
    char pattern[] = "/tmp/levelbuilder-test-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "";
    // With an empty dir_ the store would open at /prefs.db, so the setup stops here first.
    // TearDown still runs after a failure at this point.
    ASSERT_FALSE(dir_.empty());
    engine::Prefs::Open(dir_ + "/prefs.db");
    Veltor::GuidelineManager::SetAutoplayAll(true);
  }
  void TearDown() override {
    // The autoplay switch, the world, the input and the level dictionary are global and outlive
    // the fixture, so they are put back for the next test in the same process. The world is reset
    // before the store closes, so whatever its objects do as they go still finds the store open.
    Veltor::GuidelineManager::SetAutoplayAll(false);
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Prefs::Close();
    Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_P(AutoplayTest, OneTapAndAutoplayWinTheLevel) {
  const int n = GetParam();
  const std::string name = "Level" + std::to_string(n);
  std::string error;
  auto theme = levelbuilder::Theme::Read(ThemePath(n), error);
  ASSERT_TRUE(theme) << error;
  auto beats = levelbuilder::BeatMapFile::Read(BeatsPath(n), error);
  ASSERT_TRUE(beats) << error;

  // The level's catalogue entry as far as the line reads it: the theme's speed.
  Veltor::NewUI::LevelDataStorage::Level entry = Veltor::NewUI::LevelDataStorage::Level::Null();
  entry.nameKey = name;
  entry.sceneName = name;
  entry.speed = static_cast<float>(theme->speed);
  entry.gravity = {0, -9.81f, 0};
  Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
  Veltor::NewUI::LevelDataStorage::LevelDictionary[0] = entry;

  engine::LogCapture capture;
  engine::SceneManager::LoadScene(name);
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  ASSERT_NE(line, nullptr) << name << " did not load";
  engine::FrameLoop::RunFrame(kFrame);
  // The music decodes on a worker in real time, however fast the frames run.
  for (int i = 0; i < 5000 && !line->allowClick; ++i) {
    engine::FrameLoop::RunFrame(kFrame);
    // The pause gives the worker real time to decode: 5000 rounds of at least 1 ms allow it 5 s or
    // more before the assert below gives up.
    if (!line->allowClick) usleep(1000);
  }
  ASSERT_TRUE(line->allowClick) << "the level's preparation did not finish";

  const auto fields = engine::FindObjectsOfType<Veltor::TapField>();
  for (Veltor::TapField* f : fields) ASSERT_TRUE(f->isAuto);
  int turns = 0, deaths = 0;
  // The counters are attached before the starting tap, so a turn or death in the very first frame
  // is counted too.
  line->OnTurn.Add([&] { ++turns; });
  line->OnDie.Add([&] { ++deaths; });

  engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
  engine::FrameLoop::RunFrame(kFrame);
  ASSERT_TRUE(line->Started);
  const double start = engine::Time::GameTime();
  // Ten seconds of game time past the last beat: a map whose last beat is at 60 s gives up at 70
  // s, so a line that neither wins nor dies still ends the test.
  const double limit = beats->beats.back() + 10;
  while (!(line->Won && line->Stopped) && deaths == 0 && engine::Time::GameTime() - start < limit)
    engine::FrameLoop::RunFrame(kFrame);

  const auto p = line->GetTransform()->Position();
  EXPECT_EQ(deaths, 0) << "the line died at (" << p.x << ", " << p.y << ", " << p.z << ") after "
                       << engine::Time::GameTime() - start << " s and " << turns << " turns";
  EXPECT_TRUE(line->Won) << "no win after " << engine::Time::GameTime() - start << " s";
  EXPECT_TRUE(line->Stopped);
  // One turn for each field. The starting tap must not count as a turn, or the total would be one
  // too high.
  EXPECT_EQ(turns, static_cast<int>(fields.size()));
  EXPECT_EQ(line->DiamondCount, 10);
  EXPECT_EQ(line->CheckpointCount, 3);
  // The diamonds' and crowns' effect templates are not among the assets yet; nothing else may complain.
  for (const auto& l : capture.Lines())
    if (l.level >= engine::LogLevel::Warning && l.text.find("Prefabs/DiamondEffect") == std::string::npos &&
        l.text.find("Prefabs/CrownEffect") == std::string::npos)
      ADD_FAILURE() << l.text;
}

// The same level played by taps at the beat map's turns: the fields are in manual mode, and the
// taps the guideline manager switches off at the start come back as the line moves.
TEST_P(AutoplayTest, TapsAtTheBeatMapsTurnsWinTheLevel) {
  // SetUp has turned autoplay on, so it is turned off here before the scene and its fields load.
  Veltor::GuidelineManager::SetAutoplayAll(false);
  const int n = GetParam();
  const std::string name = "Level" + std::to_string(n);
  std::string error;
  auto theme = levelbuilder::Theme::Read(ThemePath(n), error);
  ASSERT_TRUE(theme) << error;
  auto beats = levelbuilder::BeatMapFile::Read(BeatsPath(n), error);
  ASSERT_TRUE(beats) << error;
  Veltor::NewUI::LevelDataStorage::Level entry = Veltor::NewUI::LevelDataStorage::Level::Null();
  entry.nameKey = name;
  entry.sceneName = name;
  entry.speed = static_cast<float>(theme->speed);
  entry.gravity = {0, -9.81f, 0};
  Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
  Veltor::NewUI::LevelDataStorage::LevelDictionary[0] = entry;

  engine::SceneManager::LoadScene(name);
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  ASSERT_NE(line, nullptr);
  engine::FrameLoop::RunFrame(kFrame);
  for (int i = 0; i < 5000 && !line->allowClick; ++i) {
    engine::FrameLoop::RunFrame(kFrame);
    if (!line->allowClick) usleep(1000);
  }
  ASSERT_TRUE(line->allowClick);
  int deaths = 0;
  line->OnDie.Add([&] { ++deaths; });

  engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
  engine::FrameLoop::RunFrame(kFrame);
  ASSERT_TRUE(line->Started);
  // The starting frame moved the line already.
  const double start = engine::Time::GameTime() - kFrame;
  // A turn at time zero falls together with the starting tap and needs no tap of its own. With
  // turns at 0, 2 and 4 s the first one injected is the turn at 2 s.
  size_t next = 0;
  while (next < beats->turns.size() && beats->turns[next].time <= 1e-6) ++next;
  int hits = 0;
  while (!(line->Won && line->Stopped) && deaths == 0 && engine::Time::GameTime() - start < beats->beats.back() + 10) {
    const double ran = engine::Time::GameTime() - start;
    // Looking half a frame (about 8.3 ms) ahead picks the frame nearest to the turn. At 2.000 s a
    // turn at 2.005 s is tapped at once, 5 ms early, while one at 2.010 s waits for the next frame
    // and comes about 7 ms late. At most one tap goes into a frame, so turns closer together than
    // that would slip to later frames.
    if (next < beats->turns.size() && beats->turns[next].time <= ran + kFrame / 2) {
      engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
      ++next;
      ++hits;
    }
    engine::FrameLoop::RunFrame(kFrame);
  }
  const auto p = line->GetTransform()->Position();
  EXPECT_EQ(deaths, 0) << "the line died at (" << p.x << ", " << p.z << ") after " << hits << " taps";
  EXPECT_TRUE(line->Won);
  EXPECT_EQ(line->DiamondCount, 10);
  // Adds up the fields that registered a tap. The starting tap is not in hits, because it was
  // injected before the loop, so the two numbers can be compared directly.
  int tapped = 0;
  for (Veltor::TapField* f : engine::FindObjectsOfType<Veltor::TapField>()) tapped += f->tapped;
  EXPECT_EQ(tapped, hits) << "every tap on its turn's music time counts as a hit of its field";
}

// Both tests above run for each level, so a new level needs its number here as well as its theme,
// beat map and scene.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace levelbuilder_test

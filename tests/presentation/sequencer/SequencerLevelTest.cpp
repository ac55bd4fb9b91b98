// The shipped levels' sequencer, played through the game's own set-up and frame loop: the fog,
// ambient colour, track colour and post-processing change at the music's sections to the looks the
// level's theme gives them, in step with the music, and a revival puts them back as the crown found them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../app/LevelRun.h"
#include "engine/anim/Director.h"
#include "engine/render/PostProcessVolume.h"
#include "storage/FunctionHelper.h"
#include "storage/PrefKeys.h"
#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"

namespace {

using level_run::LevelRun;
using levelbuilder::Rgba;

const std::string kRoot = LINEGAME_SOURCE_ROOT;

// The run test asserts that the director found here is the one the line's own timeline refers to,
// so the times read from it are those of the sequence being played.
engine::Director* Sequencer() {
  return engine::FindObjectOfType<engine::Director>();
}
// Returns the first bloom among the volumes' profiles, stepping over volumes without a profile. It
// gives null when there is none, so callers assert on it before reading a value.
engine::Bloom* SceneBloom() {
  for (engine::PostProcessVolume* v : engine::PostProcessVolume::All())
    if (v->profile)
      if (auto* b = v->profile->GetSetting<engine::Bloom>()) return b;
  return nullptr;
}
engine::Vignette* SceneVignette() {
  for (engine::PostProcessVolume* v : engine::PostProcessVolume::All())
    if (v->profile)
      if (auto* b = v->profile->GetSetting<engine::Vignette>()) return b;
  return nullptr;
}

// What a section's look is once its change has run its course, as the theme says.
struct Look {
  Rgba fog;
  double fogEnd = 0;
  Rgba ambient;
  Rgba track;
  double bloom = 0, vignette = 0;
};

// Compares the live render state with a look. A failed ASSERT here leaves only this helper, so the
// calling test carries on to its next statement.
void ExpectLook(const Look& look, int level, const std::string& when) {
  const engine::Color fog = engine::RenderSettings::fogColor;
  const engine::Color ambient = engine::RenderSettings::ambientSkyColor;
  // Only red, green and blue are compared; alpha is left out here and in the two loops below.
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(fog[c], look.fog[c], 2e-3) << when << ": fog colour channel " << c;
    EXPECT_NEAR(ambient[c], look.ambient[c], 2e-3) << when << ": ambient channel " << c;
  }
  EXPECT_NEAR(engine::RenderSettings::fogEndDistance, look.fogEnd, 1e-2) << when << ": fog end";
  const Veltor::MainLine* line = Veltor::MainLine::Instance();
  ASSERT_TRUE(line && line->sceneCamera);
  // The camera clears to the fog's colour, so that geometry lost in full fog blends into the sky
  // instead of showing as a silhouette.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(line->sceneCamera->backgroundColor[c], look.fog[c], 2e-3)
        << when << ": the sky is not the fog's colour";
  ASSERT_TRUE(SceneBloom() && SceneVignette()) << "no bloom or vignette in the level";
  EXPECT_NEAR(SceneBloom()->intensity.value, look.bloom, 2e-3) << when << ": bloom";
  EXPECT_NEAR(SceneVignette()->intensity.value, look.vignette, 2e-3) << when << ": vignette";
  // The material is loaded by name, not taken from an object in the scene, so the check passes
  // only if the sequencer's changes show on what Load returns.
  auto track = engine::Resources::Load<engine::Material>("Materials/Level" + std::to_string(level) + "Track");
  ASSERT_TRUE(track);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(track->MainColor()[c], look.track[c], 2e-3) << when << ": track colour channel " << c;
}

// The parameter is the level number, which picks the theme, the beat map and the level to run. A
// failed ASSERT in SetUp keeps the test body from running, so the bodies and LookOf dereference
// both optionals without checking.
class SequencedLevel : public level_run::LevelRunTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    // Post-processing is off on a fresh install; the bloom and vignette tracks are checked with it on.
    Veltor::NewUI::FunctionHelper::SetBool(Veltor::NewUI::PrefKeys::GamePostProcessing.name, true);
    std::string error;
    const std::string n = std::to_string(GetParam());
    theme_ = levelbuilder::Theme::Read(kRoot + "/tools/levelbuilder/themes/Level" + n + ".theme.json", error);
    ASSERT_TRUE(theme_) << error;
    beats_ = levelbuilder::BeatMapFile::Read(kRoot + "/assets/Music/Level" + n + ".beats.json", error);
    ASSERT_TRUE(beats_) << error;
    ASSERT_TRUE(theme_->sequencer.enabled) << "the level's theme has no sequencer look";
  }
  // Section k's look: fog from its mood, the rest from its sequencer look; colours a mood leaves out
  // stay as the sections before left them, and the level opens on the theme's own.
  Look LookOf(size_t k) const {
    Look l;
    l.ambient = theme_->ambientColor;
    l.track = theme_->trackColor;
    // Track colour accumulates: if section 1 sets red and sections 2 and 3 name none, k = 3 still
    // gives red. Counting starts at 1, so a colour in section 0's mood is not used and the opening
    // keeps the theme's.
    for (size_t i = 1; i <= k; ++i) {
      const auto& mood = theme_->MoodOf(beats_->sections[i].name);
      if (mood.trackColor) l.track = *mood.trackColor;
    }
    const auto& name = beats_->sections[k].name;
    const auto& mood = theme_->MoodOf(name);
    const auto& look = theme_->sequencer.LookOf(name);
    l.fog = mood.fogColor;
    l.fogEnd = mood.fogEnd;
    // Ambient does not accumulate as track colour does: a section whose look names none is
    // expected at the theme's ambient, whatever the section before it had. At k = 0 the theme's
    // ambient stands even if the look names one.
    if (k > 0 && look.ambient) l.ambient = *look.ambient;
    l.bloom = look.bloomIntensity;
    l.vignette = look.vignetteIntensity;
    return l;
  }

  std::optional<levelbuilder::Theme> theme_;
  std::optional<levelbuilder::BeatMapFile> beats_;
};

TEST_P(SequencedLevel, FogAmbientTrackAndPostProcessingChangeAtTheSectionsInStepWithTheMusic) {
  // Autoplay takes the turns, so the single tap below is enough for the whole run.
  Veltor::GuidelineManager::SetAutoplayAll(true);
  LevelRun run(GetParam());
  ASSERT_TRUE(run.Load());
  engine::Director* director = Sequencer();
  ASSERT_TRUE(director);
  ASSERT_EQ(run.Line()->timeline.Get(), director) << "the line does not play the level's sequencer";
  const std::string level = std::to_string(GetParam());
  ExpectLook(LookOf(0), GetParam(), level + " before the start");
  run.Tap();
  // Waits on the director's own clock, so the looks are checked at sequence time. The limit grows
  // with the target: for t = 30 the run gives up at 35 and the ASSERT around the call fails.
  auto runTo = [&](double t) { return run.RunUntil([&] { return director->GetTime() >= t; }, t + 5); };
  for (size_t k = 1; k < beats_->sections.size(); ++k) {
    const double start = beats_->sections[k].start;
    // Sections that start within two seconds of the last beat are not checked: with a last beat at
    // 90, a start of 88 ends the loop. Breaking out relies on the sections being in order of
    // start.
    if (start + 2 >= run.Beats().lastBeat) break;
    const double settled = start + theme_->MoodOf(beats_->sections[k].name).transition;
    const std::string name = level + ": section " + std::to_string(k) + " (" + beats_->sections[k].name + ")";
    // With a start of 20 and a transition of 1.5, the old look is checked at 19.75 and the new one
    // at 21.75. A section must therefore finish its transition before the next section's early
    // check.
    ASSERT_TRUE(runTo(start - 0.25)) << name;
    ExpectLook(LookOf(k - 1), GetParam(), name + ", a quarter second before it");
    EXPECT_NEAR(director->GetTime(), level_run::MusicPosition(), 0.05) << name << ": the sequence is off the music";
    ASSERT_TRUE(runTo(settled + 0.25)) << name;
    ExpectLook(LookOf(k), GetParam(), name + ", a quarter second after its transition");
    ASSERT_EQ(run.Deaths(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SequencedLevel, ::testing::Values(1, 2, 3));

// Adds nothing to the set-up; the separate name gives the revival test its own suite, so it is not
// also instantiated with the run test.
class SequencedRevival : public SequencedLevel {};

// A wrong tap two thirds of the way, after the second crown and the section change after it.
TEST_P(SequencedRevival, RevivalAtTheSecondCrownPutsTheSequencedLookBack) {
  Veltor::GuidelineManager::SetAutoplayAll(true);
  LevelRun run(GetParam());
  ASSERT_TRUE(run.Load());
  const double target = 0.68 * run.Beats().lastBeat;
  // Finds the turns on either side of the target, so the tap can fall midway, as far from both as
  // possible: turns at 67.5 and 68.5 give a tap at 68. The defaults cover a target before the
  // first turn or after the last. The early break needs the turns in ascending order.
  double before = 0, after = run.Beats().lastBeat;
  for (double t : run.Beats().turns) {
    if (t <= target) before = t;
    if (t > target) {
      after = t;
      break;
    }
  }
  run.TapAtMusicTime((before + after) / 2);
  run.Tap();
  ASSERT_TRUE(run.RunUntil([&] { return run.Deaths() > 0; }, run.Beats().lastBeat));
  Veltor::MainLine* line = run.Line();
  // The death must fall between the second and third crowns, or the revival would not go back to
  // the state captured at the second.
  ASSERT_TRUE(line->Checkpoint2 && !line->Checkpoint3) << line->CheckpointCount << " crowns";
  ASSERT_TRUE(run.AtSecondCrown());
  const level_run::Environment& crown = *run.AtSecondCrown();
  ASSERT_FALSE(crown.effects.empty());

  // Keeps the differences that begin with one of the four prefixes; rfind with position 0 matches
  // only at the start. Other changes in the level are not this test's concern.
  auto sequenced = [](const std::vector<std::string>& differences) {
    std::vector<std::string> out;
    for (const std::string& d : differences)
      for (const char* what : {"post ", "fog", "ambient", "material "})
        if (d.rfind(what, 0) == 0) out.push_back(d);
    return out;
  };
  // Captured after the death and before the revival. Without a post-processing change at this
  // point, finding no differences afterwards would prove nothing about putting it back.
  const auto moved = sequenced(level_run::Differences(crown, level_run::CaptureEnvironment(run.LevelObjects())));
  EXPECT_TRUE(std::any_of(moved.begin(), moved.end(), [](auto& d) { return d.rfind("post ", 0) == 0; }))
      << "the post-processing did not change between the crown and the death:\n"
      << level_run::Lines(moved);

  line->Revive();
  line->UIShown = false;
  ASSERT_TRUE(run.RunUntil([&] { return line->allowClick; }, 3));
  EXPECT_EQ(sequenced(level_run::Differences(crown, level_run::CaptureEnvironment(run.LevelObjects()))),
            std::vector<std::string>{});
  engine::Director* director = Sequencer();
  ASSERT_TRUE(director);
  // This comparison leaves no room for even one frame of playback: the director must still stand
  // at the crown's stored time. The music position gets a tolerance instead.
  EXPECT_DOUBLE_EQ(director->GetTime(), line->Checkpoint2->timelineTime);
  EXPECT_NEAR(director->GetTime(), line->Checkpoint2->audioTime, 0.05) << "the sequence and the music part ways";
}

INSTANTIATE_TEST_SUITE_P(Levels, SequencedRevival, ::testing::Values(1, 2, 3));

}  // namespace

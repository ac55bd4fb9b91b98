// The blend rules of the sequencer's environment tracks: two overlapping clips through the director,
// and the edge cases of each rule fed to the mixers with chosen weights.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "SequencerFixture.h"
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/ColorGradingMixerBehaviour.h"
#include "presentation/sequencer/DepthOfFieldMixerBehaviour.h"
#include "presentation/sequencer/EnvironmentMixerBehaviour.h"
#include "presentation/sequencer/FogMixerBehaviour.h"
#include "presentation/sequencer/MotionBlurMixerBehaviour.h"
#include "presentation/sequencer/SequencerBlend.h"
#include "presentation/sequencer/VignetteMixerBehaviour.h"

namespace {

using engine::Color;
using engine::RenderSettings;
using nlohmann::json;

// The tests set known render settings and effect values, run the environment mixers over them and
// compare the blended result with sums worked out by hand. The first goes through the director, so
// clip times and eases make the weights; most later ones hand chosen weights straight to a mixer
// through Inputs to reach ties, zeros and tiny values. Render settings are static and effects
// belong to the fixture's volume, so values set before the first frame serve as the defaults a
// mixer blends from. Colours are compared channel by channel within 1e-5, alpha included, as some
// rules push alpha above 1.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-5f) << what << " channel " << c;
}

// Clip A from 0 to 4 s easing in over 1 s and out over the last 2; clip B from 2 to 6 s easing in
// over 2: A alone, A fully in, the cross-fade (A 0.75 and B 0.25, then both 0.5), B alone, neither.
json TwoClips(const json& a, const json& b) {
  // During the overlap the two weights add up to 1. At 2.5 s clip A has 1.5 s left of its 2 s
  // ease, so 0.75, and B is 0.5 s into its 2 s ease, so 0.25. At 0.5 s only A is in, with a weight
  // of 0.5.
  return {{{"start", 0}, {"duration", 4}, {"easeIn", 1}, {"easeOut", 2}, {"behaviour", a}},
          {{"start", 2}, {"duration", 4}, {"easeIn", 2}, {"behaviour", b}}};
}

class SequencerBlendTest : public SequencerFixture {};

TEST_F(SequencerBlendTest, TwoOverlappingClipsBlendByWeightUnderEachRule) {
  // These values must be in place before the tracks run, because they are what the clips blend
  // against and what the last row, after both clips, expects to find again.
  RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 300;
  RenderSettings::ambientSkyColor = {0, 0, 1, 1};
  Effect<engine::Bloom>().intensity = 1;
  ASSERT_TRUE(UseTracks(json::array(
      {{{"type", "Fog"},
        {"clips", TwoClips({{"TargetFogColor", {1, 0, 0, 1}}, {"FogStartDistance", 10}, {"FogEndDistance", 100}},
                           {{"TargetFogColor", {0, 0, 1, 1}}, {"FogStartDistance", 20}, {"FogEndDistance", 200}})}},
       {{"type", "Environment"},
        {"clips", TwoClips({{"Ambient_Color", {1, 0, 0, 1}}}, {{"Ambient_Color", {0, 1, 0, 1}}})}},
       {{"type", "Bloom"}, {"clips", TwoClips({{"intensity", 3}}, {{"intensity", 5}})}},
       {{"type", "Material"},
        {"clips", TwoClips({{"TargetColor", {1, 0, 0, 1}}, {"TargetHDRColor", {2, 2, 0, 1}}},
                           {{"TargetColor", {0, 0, 1, 1}}, {"TargetHDRColor", {0, 0, 4, 1}}})}}})));
  struct Row {
    double time;
    Color fog;
    float start, end;
    Color ambient;  // normalised: a lone clip at 0.5 shows all of itself over half the default
    float bloom;
    Color main, emission;
  };
  // In the first row A has weight 0.5. Fog mixes half of A with half the default, so the end is
  // 0.5 * 100 + 0.5 * 300 = 200. Bloom adds the weighted offset, 1 + 0.5 * (3 - 1) = 2. Ambient
  // divides the clips by their total weight first: all of red plus half the default blue gives 1,
  // 0, 0.5 and an alpha of 1.5. At 2.5 s bloom is 1 + 0.75 * 2 + 0.25 * 4 = 3.5.
  const Row rows[] = {
      {0.5, {0.75f, 0.25f, 0.25f, 1}, 5, 200, {1, 0, 0.5f, 1.5f}, 2, {0.6f, 0.1f, 0.1f, 1}, {1, 1, 0, 1}},
      {1.5, {1, 0, 0, 1}, 10, 100, {1, 0, 0, 1}, 3, {1, 0, 0, 1}, {2, 2, 0, 1}},
      {2.5, {0.75f, 0, 0.25f, 1}, 12.5f, 125, {0.75f, 0.25f, 0, 1}, 3.5f, {0.75f, 0, 0.25f, 1}, {1.5f, 1.5f, 1, 1}},
      {3, {0.5f, 0, 0.5f, 1}, 15, 150, {0.5f, 0.5f, 0, 1}, 4, {0.5f, 0, 0.5f, 1}, {1, 1, 2, 1}},
      {5, {0, 0, 1, 1}, 20, 200, {0, 1, 0, 1}, 5, {0, 0, 1, 1}, {0, 0, 4, 1}},
      {7, {0.5f, 0.5f, 0.5f, 1}, 0, 300, {0, 0, 1, 1}, 1, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}},
  };
  for (const Row& r : rows) {
    // All four tracks are evaluated for the same moment, so each row checks every rule with the
    // same pair of weights.
    At(r.time);
    const std::string at = "at " + std::to_string(r.time) + " s";
    ExpectColor(RenderSettings::fogColor, r.fog, "fog colour " + at);
    EXPECT_NEAR(RenderSettings::fogStartDistance, r.start, 1e-4f) << at;
    EXPECT_NEAR(RenderSettings::fogEndDistance, r.end, 1e-4f) << at;
    ExpectColor(RenderSettings::ambientSkyColor, r.ambient, "ambient " + at);
    EXPECT_NEAR(Effect<engine::Bloom>().intensity.value, r.bloom, 1e-5f) << at;
    ExpectColor(material->MainColor(), r.main, "main colour " + at);
    ExpectColor(material->GetColor("_EmissionColor"), r.emission, "emission " + at);
  }
}

// The mixers fed directly, as the sequencer feeds them: chosen weights, one behaviour per input.
class Inputs {
 public:
  // Takes a copy of the behaviour and owns it on the heap. Weight and behaviour are added
  // together, so index i means the same clip in both lists, and the returned reference lets calls
  // be chained in clip order, which some rules depend on.
  template <class B>
  Inputs& Add(float weight, B behaviour) {
    weights_.push_back(weight);
    behaviours_.push_back(std::make_unique<B>(std::move(behaviour)));
    return *this;
  }
  // The result refers to behaviours owned by this object, since unique pointers cannot be copied
  // out of a const method, so it must not outlive it. A chained temporary passed straight to
  // ProcessFrame is fine, as it lives until that whole statement ends.
  engine::MixerInputs Get() const { return engine::MixerInputs(weights_, behaviours_, 0); }

 private:
  std::vector<float> weights_;
  std::vector<std::unique_ptr<engine::ClipBehaviour>> behaviours_;
};

TEST_F(SequencerBlendTest, OffsetRuleClampsOnlyWhileAClipIsIn) {
  auto& bloom = Effect<engine::Bloom>();
  // The offset rule gives 12 + 1 * (3 - 12) = 3 while the clip is fully in. Before and after it
  // the value must be 12 again, although that is above the range.
  bloom.intensity = 12;  // beyond its range: left alone while no clip is in
  ASSERT_TRUE(Use("Bloom", json::array({{{"start", 1}, {"duration", 1}, {"behaviour", {{"intensity", 3}}}}})));
  At(0.5);
  EXPECT_FLOAT_EQ(bloom.intensity.value, 12);
  At(1.5);
  EXPECT_FLOAT_EQ(bloom.intensity.value, 3);
  At(3);
  EXPECT_FLOAT_EQ(bloom.intensity.value, 12);

  DepthOfFieldMixerBehaviour dof;
  DepthOfFieldBehaviour far;
  // At full weight the blend would give 500; the mixer limits the result to 400.
  far.focalLength = 500;
  dof.ProcessFrame(Inputs().Add(1, far).Get(), volume);
  EXPECT_FLOAT_EQ(Effect<engine::DepthOfField>().focalLength.value, 400);
}

// The running value is rounded after each clip is added, and a half goes to the even neighbour.
// With 8 captured and two clips of 9 at 0.5, the first gives 8.5 and falls back to 8, then the
// second does the same. The order of rounding and adding is therefore part of the rule.
TEST_F(SequencerBlendTest, SampleCountIsRoundedHalfToEvenAfterEveryTerm) {
  struct Case {
    int captured;
    std::vector<std::pair<float, int>> clips;
    int expected;
  };
  const Case cases[] = {
      {8, {{0.5f, 9}}, 8},             // 8.5 to the even 8
      {8, {{0.5f, 11}}, 10},           // 9.5 to the even 10
      {8, {{1, 9}}, 9},                // fully in
      {8, {{0.5f, 9}, {0.5f, 9}}, 8},  // each 8.5 goes back to 8; summing first would give 9
      {8, {{0.75f, 40}}, 32},          // clamped to 4..32
      {8, {{0, 20}}, 8},               // weight 0 is not taken in
  };
  for (const Case& c : cases) {
    auto& blur = Effect<engine::MotionBlur>();
    // Set before the new mixer sees its first frame, so that each case blends from its own
    // starting count.
    blur.sampleCount = c.captured;
    MotionBlurMixerBehaviour mixer;
    Inputs in;
    for (auto [w, n] : c.clips) {
      MotionBlurBehaviour b;
      b.sampleCount = n;
      in.Add(w, b);
    }
    mixer.ProcessFrame(in.Get(), volume);
    EXPECT_EQ(blur.sampleCount.value, c.expected) << "captured " << c.captured << ", first clip " << c.clips[0].second;
    mixer.TearDown(volume);
  }
}

// A flag cannot be mixed, so the clip with the largest weight decides. On a tie the earlier clip
// wins: at 0.5 and 0.5 the first says off and the result is off. When both weights are 0 the flag
// stays on, as it was set beforehand.
TEST_F(SequencerBlendTest, OnOffFlagsFollowTheHeaviestClip) {
  struct Case {
    float first, second;
    bool expected;
  };
  // The first clip says off, the second on.
  const Case cases[] = {{0.7f, 0.3f, false}, {0.3f, 0.7f, true}, {0.5f, 0.5f, false}, {0, 0, true}};
  for (const Case& c : cases) {
    // Starting from on means that an off result can only have come from the first clip.
    Effect<engine::ColorGrading>().enabled = true;
    ColorGradingMixerBehaviour mixer;
    ColorGradingBehaviour off, on;
    off.enableColorGrading = false;
    mixer.ProcessFrame(Inputs().Add(c.first, off).Add(c.second, on).Get(), volume);
    EXPECT_EQ(Effect<engine::ColorGrading>().enabled.value, c.expected) << c.first << " / " << c.second;
    mixer.TearDown(volume);
  }

  auto& vignette = Effect<engine::Vignette>();
  VignetteMixerBehaviour mixer;
  VignetteBehaviour round, square;
  round.rounded = true;
  square.enableVignette = false;
  mixer.ProcessFrame(Inputs().Add(0.4f, square).Add(0.6f, round).Get(), volume);
  EXPECT_TRUE(vignette.rounded.value);
  EXPECT_TRUE(vignette.enabled.value);
  // The same mixer gets the weights the other way round. Both flags must flip, which shows that
  // the choice is made anew each frame and not kept from the one before.
  mixer.ProcessFrame(Inputs().Add(0.6f, square).Add(0.4f, round).Get(), volume);
  EXPECT_FALSE(vignette.rounded.value);
  EXPECT_FALSE(vignette.enabled.value);
}

// The mode comes from the last clip, even at weight 0, and decides which values are blended. The
// density is 0.02 * (1 - 0.5) = 0.01, as the thick clip adds nothing at weight 0. In linear mode
// the start would have moved to 0.5 * 5 + 0.5 * 100 = 52.5; instead it stays at 5.
TEST_F(SequencerBlendTest, LastFogClipChoosesTheModeWhateverItsWeight) {
  RenderSettings::fogStartDistance = 5;
  RenderSettings::fogEndDistance = 50;
  RenderSettings::fogDensity = 0.02f;
  FogMixerBehaviour mixer;
  FogBehaviour linear, thick;
  linear.FogStartDistance = 100;
  linear.FogEndDistance = 200;
  thick.TargetFogMode = engine::FogMode::Exponential;
  thick.FogDensity = 0.5f;
  mixer.ProcessFrame(Inputs().Add(0.5f, linear).Add(0, thick).Get(), nullptr);
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f) << "the linear clip's weight still counts against the default";
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 5) << "distances are not blended in exponential mode";
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 50);

  FogMixerBehaviour none;
  // Set to something other than linear first, so the check proves that a mixer without inputs
  // writes the mode.
  RenderSettings::fogMode = engine::FogMode::ExponentialSquared;
  none.ProcessFrame(Inputs().Get(), nullptr);
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Linear) << "a track without clips is linear";
}

// The clips are divided by their total weight, and the default is added with what is left of 1.
// Division makes even a tiny weight show the whole clip: 1e-30 gives red plus practically all of
// the default, so 1, 0, 1 with an alpha of 2. Only a weight that counts as zero skips the division
// and leaves the default alone.
TEST_F(SequencerBlendTest, NormalisedRuleSkipsOnlyWeightsThatAreZero) {
  struct Case {
    float weight;
    Color expected;
  };
  const Case cases[] = {
      {0.5f, {1, 0, 0.5f, 1.5f}}, {1, {1, 0, 0, 1}},
      {0, {0, 0, 1, 1}},          {1e-45f, {0, 0, 1, 1}},  // within tolerance of zero
      {1e-30f, {1, 0, 1, 2}},  // a real weight: all of the clip over nearly all of the default
  };
  for (const Case& c : cases) {
    RenderSettings::ambientSkyColor = {0, 0, 1, 1};
    // Starts as Skybox in every case, so the check for Flat shows that the mixer sets the mode
    // even when no clip has any weight.
    RenderSettings::ambientMode = engine::AmbientMode::Skybox;
    EnvironmentMixerBehaviour mixer;
    EnvironmentBehaviour red;
    red.Ambient_Color = {1, 0, 0, 1};
    mixer.ProcessFrame(Inputs().Add(c.weight, red).Get(), nullptr);
    ExpectColor(RenderSettings::ambientSkyColor, c.expected, "weight " + std::to_string(c.weight));
    EXPECT_EQ(RenderSettings::ambientMode, engine::AmbientMode::Flat);
  }
}

TEST(SequencerBlend, RoundsHalvesToEvenAndTellsZeroWeights) {
  // The halves separate this rule from rounding away from zero, which would turn 8.5 into 9 and
  // -0.5 into -1. A result of negative zero passes as well, since it compares equal to 0.
  const std::pair<float, float> rounding[] = {{8.5f, 8}, {9.5f, 10}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [v, r] : rounding) EXPECT_EQ(SequencerBlend::RoundHalfEven(v), r) << v;
  EXPECT_TRUE(SequencerBlend::IsZeroWeight(0));
  // The tolerance works on both sides of zero but is far smaller than 1e-30, which must still
  // count as a real weight.
  EXPECT_TRUE(SequencerBlend::IsZeroWeight(-1e-45f));
  EXPECT_FALSE(SequencerBlend::IsZeroWeight(1e-30f));
  EXPECT_FALSE(SequencerBlend::IsZeroWeight(0.5f));
}

}  // namespace

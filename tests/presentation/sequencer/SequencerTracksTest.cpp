// Each environment track family drives its own target while its clip is in, and puts back what
// it found when the sequence is torn down; tracks without a usable target change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SequencerFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::RenderSettings;
using nlohmann::json;

// The clip is in from 0 to 10 s.
json Whole(const json& behaviour) {
  // The explicit json::array keeps the outer level a list of clips, since nlohmann's braces choose
  // between list and object by their contents.
  return json::array({{{"start", 0}, {"duration", 10}, {"behaviour", behaviour}}});
}

// The table's lambdas are not members of the fixture, so they reach the director, volume, profile
// and material through its public fields.
class SequencerTracksTest : public SequencerFixture {};

// One row of the table. The type and behaviour become a one-track timeline, and the two functions
// look at the result on whichever fixture they are handed.
struct Family {
  const char* type;
  json behaviour;
  // The values the family drives, and the override flags it must raise while it plays.
  std::function<std::vector<float>(SequencerFixture&)> read;
  // Expected values, position by position in the order that read returns them.
  std::vector<float> applied;
  // Null for the families that drive render settings or a material, which have no override flags;
  // the test skips the flag checks for them.
  std::function<std::vector<bool>(SequencerFixture&)> overrides;
};

// Does the work of the fixture's Effect, which is protected and so out of the lambdas' reach. It
// dereferences without a check, so the profile must hold the effect.
template <class T>
T& Fx(SequencerFixture& f) {
  return *f.profile->GetSetting<T>();
}
// Flattens a colour so that it can be compared, or joined with other numbers, as a plain list.
std::vector<float> Rgba(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Built once on first use and shared by later calls. The rows hold no pointer to a fixture, so
// they stay usable after the world is torn down and set up again.
const std::vector<Family>& Families() {
  static const std::vector<Family> table = {
      {"Environment",
       {{"Ambient_Color", {0.9, 0.1, 0.2, 1}}},
       [](SequencerFixture&) { return Rgba(RenderSettings::ambientSkyColor); },
       {0.9f, 0.1f, 0.2f, 1},
       nullptr},
      {"Fog",
       {{"TargetFogColor", {0.1, 0.2, 0.3, 1}}, {"FogStartDistance", 4}, {"FogEndDistance", 40}},
       [](SequencerFixture&) {
         auto v = Rgba(RenderSettings::fogColor);
         v.push_back(RenderSettings::fogStartDistance);
         v.push_back(RenderSettings::fogEndDistance);
         // The clip names no density, so the seventh expected value, 0.01, pins what the density
         // reads when a clip leaves it out.
         v.push_back(RenderSettings::fogDensity);
         return v;
       },
       {0.1f, 0.2f, 0.3f, 1, 4, 40, 0.01f},
       nullptr},
      {"Material",
       {{"TargetColor", {0, 1, 0, 1}}, {"TargetHDRColor", {3, 0, 0, 1}}},
       [](SequencerFixture& f) {
         // Values 0 to 3 are the main colour and 4 to 7 the emission. The emission's red of 3 must
         // come through unclamped.
         auto v = Rgba(f.material->MainColor());
         for (float c : Rgba(f.material->GetColor("_EmissionColor"))) v.push_back(c);
         return v;
       },
       {0, 1, 0, 1, 3, 0, 0, 1},
       nullptr},
      {"AmbientOcclusion",
       {{"intensity", 2}, {"radius", 5}, {"enableAmbientOcclusion", false}},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::AmbientOcclusion>(f);
         // The bool needs the explicit float(), because a braced list of floats refuses a
         // narrowing conversion. The clip switches the effect off, hence the expected 0.
         return std::vector<float>{e.intensity, e.radius, float(e.enabled.value)};
       },
       {2, 5, 0},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::AmbientOcclusion>(f);
         return std::vector<bool>{e.intensity.overrideState, e.radius.overrideState};
       }},
      {"Bloom",
       {{"intensity", 4}, {"threshold", 0.5}, {"softKnee", 0.2}, {"diffusion", 3}},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::Bloom>(f);
         // The clip says nothing about the enabled state, yet the fifth value must read 1: bloom
         // is on while its clip plays.
         return std::vector<float>{e.intensity, e.threshold, e.softKnee, e.diffusion, float(e.enabled.value)};
       },
       {4, 0.5f, 0.2f, 3, 1},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::Bloom>(f);
         return std::vector<bool>{e.intensity.overrideState, e.threshold.overrideState, e.softKnee.overrideState,
                                  e.diffusion.overrideState};
       }},
      {"ColorGrading",
       {{"brightness", 10}, {"contrast", 20}, {"saturation", -30}, {"hueShift", 90}, {"temperature", 40}, {"tint", -5}},
       [](SequencerFixture& f) {
         // The six numbers all differ, so two fields swapped between clip and effect would show up
         // as a mismatch.
         auto& e = Fx<engine::ColorGrading>(f);
         return std::vector<float>{e.brightness, e.contrast, e.saturation, e.hueShift, e.temperature, e.tint};
       },
       {10, 20, -30, 90, 40, -5},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::ColorGrading>(f);
         return std::vector<bool>{e.brightness.overrideState, e.contrast.overrideState,    e.saturation.overrideState,
                                  e.hueShift.overrideState,   e.temperature.overrideState, e.tint.overrideState};
       }},
      {"DepthOfField",
       {{"focusDistance", 3}, {"aperture", 2}, {"focalLength", 85}},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::DepthOfField>(f);
         return std::vector<float>{e.focusDistance, e.aperture, e.focalLength};
       },
       {3, 2, 85},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::DepthOfField>(f);
         return std::vector<bool>{e.focusDistance.overrideState, e.aperture.overrideState, e.focalLength.overrideState};
       }},
      {"MotionBlur",
       {{"shutterAngle", 90}, {"sampleCount", 16}},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::MotionBlur>(f);
         // The sample count is read through its value and cast, as a braced list of floats does
         // not take a non-constant integer.
         return std::vector<float>{e.shutterAngle, float(e.sampleCount.value)};
       },
       {90, 16},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::MotionBlur>(f);
         return std::vector<bool>{e.shutterAngle.overrideState, e.sampleCount.overrideState};
       }},
      {"Vignette",
       {{"intensity", 0.6}, {"center", {0.4, 0.7}}, {"roundness", 0.5}, {"rounded", true}, {"color", {0.2, 0, 0.4}}},
       [](SequencerFixture& f) {
         // The order is intensity, centre x and y, roundness, the four colour channels, then
         // rounded. The clip's colour has three numbers, and the eighth expected value shows that
         // alpha then reads 1.
         auto& e = Fx<engine::Vignette>(f);
         return std::vector<float>{e.intensity,     e.center.value.x, e.center.value.y,
                                   e.roundness,     e.color.value.r,  e.color.value.g,
                                   e.color.value.b, e.color.value.a,  float(e.rounded.value)};
       },
       {0.6f, 0.4f, 0.7f, 0.5f, 0.2f, 0, 0.4f, 1, 1},
       [](SequencerFixture& f) {
         auto& e = Fx<engine::Vignette>(f);
         // Only this row also requires the override flag of the enabled setting itself to be
         // raised.
         return std::vector<bool>{e.intensity.overrideState, e.center.overrideState, e.roundness.overrideState,
                                  e.rounded.overrideState,   e.color.overrideState,  e.enabled.overrideState};
       }},
  };
  return table;
}

// The sizes are asserted first, so the loop cannot read past the shorter list. The index in the
// message points into the row: value 6 of the fog row is the density.
void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " value " << i;
}

TEST_F(SequencerTracksTest, EachFamilyDrivesItsTargetAndTearDownPutsBackWhatItFound) {
  for (const Family& family : Families()) {
    // The framework sets up and tears down once around the whole test, so each family first clears
    // the previous one's world by hand. Doing it in this order keeps the calls paired.
    TearDown();
    SetUp();
    // Has to follow SetUp, which resets the render settings.
    RenderSettings::fogMode = engine::FogMode::Linear;
    // Read before the timeline is applied, so it is the state that tear-down has to bring back.
    const std::vector<float> original = family.read(*this);
    ASSERT_TRUE(Use(family.type, Whole(family.behaviour))) << family.type;
    // Halfway through the ten-second clip, well away from both of its edges.
    At(5);
    ExpectValues(family.read(*this), family.applied, std::string(family.type) + " while its clip is in");
    if (family.overrides) {
      for (bool on : family.overrides(*this)) EXPECT_TRUE(on) << family.type << ": an override flag is off";
    }
    // Stopping tears the sequence down, which is the moment the found values and override flags go
    // back.
    director->Stop();
    ExpectValues(family.read(*this), original, std::string(family.type) + " after tear-down");
    if (family.overrides) {
      for (bool on : family.overrides(*this)) EXPECT_FALSE(on) << family.type << ": an override flag stays on";
    }
  }
}

TEST_F(SequencerTracksTest, TearDownLeavesFogModeAndFlatAmbientAsLastSetAndANewGraphCapturesAfresh) {
  // Each starting value differs from what the clips lead to, so a value put back can be told from
  // one left as the clip set it.
  RenderSettings::fogMode = engine::FogMode::Linear;
  RenderSettings::fogDensity = 0.03f;
  RenderSettings::ambientMode = engine::AmbientMode::Trilight;
  ASSERT_TRUE(UseTracks(
      json::array({{{"type", "Fog"}, {"clips", Whole({{"TargetFogMode", "Exponential"}, {"FogDensity", 0.2}})}},
                   {{"type", "Environment"}, {"clips", Whole({{"Ambient_Color", {1, 1, 1, 1}}})}},
                   {{"type", "Bloom"}, {"clips", Whole({{"intensity", 6}})}}})));
  At(1);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.2f);
  director->Stop();
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.03f);
  // Density went back to 0.03, but the fog mode stays Exponential and the ambient mode stays Flat
  // although it began as Trilight. Code that restored the modes as well would fail here.
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
  EXPECT_EQ(RenderSettings::ambientMode, engine::AmbientMode::Flat);

  // What the next sequence finds is what it puts back.
  RenderSettings::fogDensity = 0.07f;
  // The same director and timeline are evaluated again after Stop. If the captures of the first
  // run were kept, the second Stop would bring back a density of 0.03 instead of 0.07.
  Effect<engine::Bloom>().intensity = 2;
  At(1);
  EXPECT_FLOAT_EQ(Effect<engine::Bloom>().intensity.value, 6);
  director->Stop();
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.07f);
  EXPECT_FLOAT_EQ(Effect<engine::Bloom>().intensity.value, 2);
}

TEST_F(SequencerTracksTest, TracksWithoutAUsableTargetChangeAndCaptureNothing) {
  // Each spoil breaks one link between the track and the bloom: the binding, the volume, its
  // profile or the effect itself.
  struct Case {
    const char* what;
    std::function<void(SequencerFixture&)> spoil;
  };
  const Case cases[] = {
      {"bound to a plain object", [](SequencerFixture& f) { f.director->SetBinding(0, f.volumeObject); }},
      {"bound to nothing", [](SequencerFixture& f) { f.director->SetBinding(0, nullptr); }},
      {"volume switched off", [](SequencerFixture& f) { f.volume->SetEnabled(false); }},
      {"volume without a profile", [](SequencerFixture& f) { f.volume->profile = nullptr; }},
      {"profile without bloom", [](SequencerFixture& f) { f.profile->RemoveSettings<engine::Bloom>(); }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    auto keep = profile;  // the profile outlives a case that takes it off the volume
    // Three distinct values tell the outcomes apart: 1 is there before, 5 is the clip's, and 3 is
    // written after the evaluation.
    Effect<engine::Bloom>().intensity = 1;
    ASSERT_TRUE(Use("Bloom", Whole({{"intensity", 5}})));
    // Comes after Use, which binds the volume and would undo a spoiled binding, and before the
    // first evaluation, when a usable target would be captured.
    c.spoil(*this);
    At(1);
    // Null in the case that removes the bloom, which then checks only that the evaluation gets
    // through.
    if (auto* bloom = keep->GetSetting<engine::Bloom>()) {
      EXPECT_FLOAT_EQ(bloom->intensity.value, 1) << c.what;
      EXPECT_FALSE(bloom->intensity.overrideState) << c.what;
      // Changed before Stop so that a wrong restore is visible: a mixer that had captured the 1
      // would write it over the 3.
      bloom->intensity = 3;
      director->Stop();
      EXPECT_FLOAT_EQ(bloom->intensity.value, 3) << c.what << ": a mixer that captured nothing restored something";
    }
  }
  // The last case left the profile without its bloom and the director with a spoiled track, so the
  // material part starts from a fresh world.
  TearDown();
  SetUp();

  // A material track with neither a bound material nor one named in its entry.
  ASSERT_TRUE(UseTracks(json::array({{{"type", "Material"}, {"clips", Whole({{"TargetColor", {1, 0, 0, 1}}})}}})));
  // UseTracks has just bound the fixture's material to this track, so the binding is taken away
  // again.
  director->SetBinding(0, nullptr);
  At(1);
  EXPECT_EQ(material->MainColor(), engine::Color(0.2f, 0.2f, 0.2f, 1));
  // Blue plays the part the 3 played above: a mixer that had captured the original grey would put
  // it back on Stop.
  material->SetMainColor({0, 0, 1, 1});
  director->Stop();
  EXPECT_EQ(material->MainColor(), engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION"));
}

TEST_F(SequencerTracksTest, ATimelineWithAnUnusableClipIsRefusedWholeNamingThePlace) {
  // A track entry with one fault, and the text the log must then contain.
  struct Case {
    json track;
    const char* error;
  };
  // The brackets hold the track's name if it has one, as with Mist, and its type otherwise. The
  // longer messages are adjacent raw strings that the compiler joins, so the space at the end of a
  // piece is part of the expected text.
  const Case cases[] = {
      {{{"type", "Bloom"}, {"clips", Whole({{"intensty", 2}})}},
       R"([Sequencer] Timeline Test: track 0 (Bloom), clip 0: behaviour: unknown field "intensty")"},
      {{{"type", "Fog"}, {"name", "Mist"}, {"clips", Whole({{"TargetFogMode", "Thick"}})}},
       R"([Sequencer] Timeline Test: track 0 (Mist), clip 0: behaviour: field "TargetFogMode": expected one of )"
       R"(Linear, Exponential, ExponentialSquared, got "Thick")"},
      {{{"type", "Vignette"}, {"clips", Whole({{"center", {0.5}}})}},
       R"([Sequencer] Timeline Test: track 0 (Vignette), clip 0: behaviour: field "center": expected a list of 2 )"
       R"(numbers, got a list of 1)"},
      {{{"type", "MotionBlur"}, {"clips", Whole({{"sampleCount", 8.5}})}},
       R"([Sequencer] Timeline Test: track 0 (MotionBlur), clip 0: behaviour: field "sampleCount": expected an )"
       R"(integer, got a number)"},
      {{{"type", "Material"}, {"clips", Whole({{"TargetColor", {1, 0}}})}},
       R"([Sequencer] Timeline Test: track 0 (Material), clip 0: behaviour: field "TargetColor": expected a list )"
       R"(of 3 to 4 numbers, got a list of 2)"},
      {{{"type", "Environment"}, {"clips", Whole({{"Ambient_Color", {1, 0, 1e39}}})}},
       R"([Sequencer] Timeline Test: track 0 (Environment), clip 0: behaviour: field "Ambient_Color": value 1e+39 )"
       R"(at [2] is outside the range of a float)"},
      {{{"type", "ColorGrading"}, {"clips", Whole(json::array())}},
       R"([Sequencer] Timeline Test: track 0 (ColorGrading), clip 0: behaviour: expected an object, got a list)"},
  };
  // The environment case uses 1e39, which a double holds but which lies above the largest float,
  // about 3.4e38, so it can only be refused when the value is narrowed.
  for (const Case& c : cases) {
    // Made anew for each case and before the parse, so a message logged for an earlier case cannot
    // satisfy this one.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Timeline::FromJson({{"tracks", json::array({c.track})}}, "Test")) << c.error;
    EXPECT_TRUE(log.Contains(c.error)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back().text);
  }
}

}  // namespace

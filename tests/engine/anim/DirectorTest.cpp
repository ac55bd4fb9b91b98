/*
 * Checks how timeline clips are weighted and how a Director applies a timeline to bound objects.
 * The mixer blends from the value the property had before towards the clip's value, here y = 10 +
 * 10 * weight. Time moves with the frames while the director plays, or is set with SetTime and
 * shown by Evaluate. Stopping, running out or destroying the director tears the graph down and
 * puts the old value back. The last test registers its own track type to record what a mixer is
 * given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimFixture.h"
#include "engine/anim/Director.h"
#include "engine/anim/TrackTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

using namespace engine;
using nlohmann::json;

TEST(TimelineClip, WeightRampsThroughEaseInAndEaseOut) {
  TimelineClip c;
  c.start = 1;
  c.duration = 4;
  c.easeIn = 1;
  c.easeOut = 2;
  struct Case {
    double t;
    float w;
  };
  // The clip spans 1 to 5. Weight rises as (t - 1) / 1 until 2, stays 1 until 3, then falls as (5
  // - t) / 2: at 3.5 it is 0.75. Outside the span it is 0.
  const Case cases[] = {{0.5, 0},     {1, 0},    {1.25, 0.25f}, {1.5, 0.5f}, {2, 1}, {3, 1},
                        {3.5, 0.75f}, {4, 0.5f}, {4.5, 0.25f},  {5, 0},      {6, 0}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Weight(k.t), k.w) << "t=" << k.t;
  // Without easing a clip is fully in over its whole span.
  TimelineClip plain;
  plain.start = 0;
  plain.duration = 2;
  EXPECT_FLOAT_EQ(plain.Weight(0), 1.0f);
  // The end itself still belongs to the clip; just past it the weight drops straight to 0.
  EXPECT_FLOAT_EQ(plain.Weight(2), 1.0f);
  EXPECT_FLOAT_EQ(plain.Weight(2.01), 0.0f);
}

namespace {

class DirectorTest : public AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    GameObject* holder = GameObject::Create("Level");
    target = GameObject::Create("Lift");
    target->GetTransform()->SetParent(holder->GetTransform());
    // The y of 10 is the base the mixer blends from and the value teardown has to restore.
    target->GetTransform()->SetLocalPosition({0, 10, 0});
    director = holder->AddComponent<Director>();
    // One FloatProperty track on Lift's local y: clip to 20 from 1 s to 5 s, easing in 1 s and out 2 s.
    timeline = Timeline::FromJson(
        {{"tracks",
          {{{"type", "FloatProperty"},
            {"name", "Height"},
            {"component", "Transform"},
            {"property", "localPosition.y"},
            {"binding", {{"path", "Lift"}}},
            {"clips",
             {{{"start", 1}, {"duration", 4}, {"easeIn", 1}, {"easeOut", 2}, {"behaviour", {{"value", 20}}}}}}}}},
         {"duration", 6}},
        "Test");
    ASSERT_TRUE(timeline);
    director->SetTimeline(timeline);
  }
  float Y() const { return target->GetTransform()->LocalPosition().y; }

  GameObject* target = nullptr;
  Director* director = nullptr;
  std::shared_ptr<Timeline> timeline;
};

}  // namespace

TEST_F(DirectorTest, MixerBlendsByClipWeightAndTearDownRestoresTheBoundValue) {
  director->Play();
  Frames(12);  // 1.5 s: weight 0.5
  EXPECT_NEAR(director->GetTime(), 1.5, 1e-9);
  EXPECT_NEAR(Y(), 15.0f, 1e-4);
  Frames(12);  // 3 s: fully in
  EXPECT_NEAR(Y(), 20.0f, 1e-4);
  Frames(8);  // 4 s: halfway out
  EXPECT_NEAR(Y(), 15.0f, 1e-4);
  // Stop does three things: it restores y, rewinds to 0 and drops the graph.
  director->Stop();
  EXPECT_FLOAT_EQ(Y(), 10.0f);
  EXPECT_EQ(director->GetTime(), 0.0);
  EXPECT_FALSE(director->GraphBuilt());
}

TEST_F(DirectorTest, EvaluateOnceAtASetTimeAndPauseResume) {
  director->SetTime(2.5);
  // Evaluate applies the pose at the set time without starting playback, so the state stays
  // Paused.
  director->Evaluate();
  EXPECT_NEAR(Y(), 20.0f, 1e-4);
  EXPECT_EQ(director->State(), PlayState::Paused);
  Frames(4);
  EXPECT_NEAR(director->GetTime(), 2.5, 1e-9);  // paused: time stands
  director->Resume();
  // Two more seconds from 2.5 reach 4.5, where the weight is (5 - 4.5) / 2 = 0.25 and y = 12.5.
  Frames(16);  // 4.5 s
  EXPECT_NEAR(Y(), 12.5f, 1e-4);
  director->Pause();
  Frames(4);
  EXPECT_NEAR(director->GetTime(), 4.5, 1e-9);
}

TEST_F(DirectorTest, WrapModesAtTheEnd) {
  director->wrapMode = DirectorWrapMode::Hold;
  director->Play();
  // 7.5 s is past the 6 s end. Hold keeps time at the end and the director still counts as
  // playing.
  Frames(60);
  EXPECT_DOUBLE_EQ(director->GetTime(), 6.0);
  EXPECT_EQ(director->State(), PlayState::Playing);

  director->Stop();
  director->wrapMode = DirectorWrapMode::Loop;
  director->Play();
  Frames(52);  // 6.5 s
  EXPECT_NEAR(director->GetTime(), 0.5, 1e-9);

  director->wrapMode = DirectorWrapMode::None;
  // The director is still playing from the loop above, so one frame takes it to 6.025, past the
  // end.
  director->SetTime(5.9);
  Frames(1);
  EXPECT_EQ(director->State(), PlayState::Paused);
  EXPECT_FALSE(director->GraphBuilt());
  EXPECT_FLOAT_EQ(Y(), 10.0f);  // torn down, value restored
}

TEST_F(DirectorTest, DestroyingTheDirectorTearsDownAndRegisteredTypesSeeEveryInput) {
  director->SetTime(3);
  director->Evaluate();
  EXPECT_NEAR(Y(), 20.0f, 1e-4);
  Destroy(director);
  Frames(1);
  EXPECT_FLOAT_EQ(Y(), 10.0f);

  struct Seen {
    std::vector<std::vector<float>> weights;
    std::vector<Object*> bindings;
    int teardowns = 0;
  };
  // Static because the member functions of a local class can't use the enclosing function's
  // automatic variables. It outlives the test, hence the reset on the next line for repeated runs.
  static Seen seen;
  seen = {};
  struct Tag : ClipBehaviour {};
  struct Recorder : TrackMixer {
    void ProcessFrame(const MixerInputs& in, Object* binding) override {
      std::vector<float> w;
      for (int i = 0; i < in.Count(); ++i) w.push_back(in.Weight(i));
      seen.weights.push_back(w);
      seen.bindings.push_back(binding);
      EXPECT_NE(in.As<Tag>(0), nullptr);
    }
    void TearDown(Object*) override { ++seen.teardowns; }
  };
  // Two factories: the first makes a behaviour from a clip's JSON, the second a mixer for the
  // track.
  TrackTypes::Register("Recorder", {[](const json&) { return std::make_unique<Tag>(); },
                                    [](const TimelineTrack&) { return std::make_unique<Recorder>(); }});
  auto tl = Timeline::FromJson(
      {{"tracks",
        {{{"type", "Recorder"},
          {"clips",
           {{{"start", 0}, {"duration", 1}, {"easeOut", 1}}, {{"start", 0.5}, {"duration", 1}, {"easeIn", 0.5}}}}}}}},
      "Recorded");
  ASSERT_TRUE(tl);
  GameObject* bound = GameObject::Create("Bound");
  auto* d = GameObject::Create("Other")->AddComponent<Director>();
  d->SetTimeline(tl);
  // The JSON names no binding, so track 0 gets its object here.
  d->SetBinding(0, bound);
  d->SetTime(0.75);
  d->Evaluate();
  // One Evaluate must give exactly one ProcessFrame. An ASSERT, because the lines below index into
  // the result.
  ASSERT_EQ(seen.weights.size(), 1u);
  // At 0.75 the clips overlap. The first is easing out, (1 - 0.75) / 1 = 0.25; the second is
  // easing in, (0.75 - 0.5) / 0.5 = 0.5. The mixer gets these raw weights, which needn't add up to
  // 1.
  EXPECT_FLOAT_EQ(seen.weights[0][0], 0.25f);
  EXPECT_FLOAT_EQ(seen.weights[0][1], 0.5f);
  EXPECT_EQ(seen.bindings[0], bound);
  // Taking the timeline away tears its graph down, once.
  d->SetTimeline(nullptr);
  EXPECT_EQ(seen.teardowns, 1);

  LogCapture cap;
  // An unknown track type is logged, but the timeline still loads.
  EXPECT_TRUE(Timeline::FromJson({{"tracks", {{{"type", "Nope"}}}}}, "Odd"));
  EXPECT_TRUE(cap.Contains("[Sequencer] Timeline Odd: unknown track type \"Nope\""));
}

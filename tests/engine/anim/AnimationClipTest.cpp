/*
 * Checks how clips are parsed from JSON, sampled, wrapped and refused, and how an Animation
 * component then drives properties on child objects. The curve and format tests work on parsed
 * clips directly and need no scene. The last test uses the fixture, because it binds curves to
 * paths in an object tree and lets frames advance the clip. Wherever a message is expected, a
 * LogCapture is opened before the call that should log it.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

using namespace engine;
using nlohmann::json;

namespace {
// Wraps the keys in a one-curve clip, so the curve comes from the same parser that clips use.
AnimationCurve CurveOf(const json& keys, const char* interpolation) {
  auto clip = AnimationClip::FromJson(
      {{"curves",
        {{{"type", "Transform"}, {"property", "localScale.y"}, {"interpolation", interpolation}, {"keys", keys}}}}},
      "test");
  // Not an ASSERT, which needs a function returning void. A refused clip fails the test here and
  // an empty curve is returned, so nothing reads through the null pointer.
  EXPECT_TRUE(clip);
  return clip ? clip->Curves().at(0) : AnimationCurve{};
}
}  // namespace

TEST(AnimationCurve, InterpolationKinds) {
  // A triangle: up from 0 to 2 in the first second, back to 0 in the second.
  const json keys = {{0, 0}, {1, 2}, {2, 0}};
  AnimationCurve linear = CurveOf(keys, "linear");
  AnimationCurve constant = CurveOf(keys, "constant");
  AnimationCurve smooth = CurveOf(keys, "smooth");
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
  // A constant key holds its value right up to the next key, whose value counts from its own time
  // on: 0 at 0.99, 2 at 1.0.
  EXPECT_FLOAT_EQ(constant.Evaluate(0.99f), 0.0f);
  EXPECT_FLOAT_EQ(constant.Evaluate(1.0f), 2.0f);
  // Flat at the ends and at the peak (auto tangents): eases in and out, symmetric about the peak.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 1.0f);
  // Linear is 0.2 here; smooth has to lie below it because it leaves the first key flat.
  EXPECT_LT(smooth.Evaluate(0.1f), linear.Evaluate(0.1f));
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), smooth.Evaluate(1.75f));
  EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 2.0f);
  // Held outside the keys.
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 0.0f);
}

TEST(AnimationClipFormat, LengthWrapAndErrors) {
  auto clip = AnimationClip::FromJson(
      {{"wrapMode", "loop"},
       {"curves",
        {{{"type", "Transform"},
          {"property", "localPosition.z"},
          {"keys", {{{"time", 1.5}, {"value", 3}}, {{"time", 0}, {"value", 1}, {"interpolation", "constant"}}}}}}}},
      "Clips/Loop");
  ASSERT_TRUE(clip);
  // The JSON gives no length, so it is the time of the latest key, although that key is listed
  // first.
  EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
  EXPECT_TRUE(clip->IsLooping());
  // Looping takes off whole lengths: 2.0 - 1.5 = 0.5. The explicit mode below overrides the clip's
  // own and holds at the end.
  EXPECT_FLOAT_EQ(clip->WrapTime(2.0f), 0.5f);
  EXPECT_FLOAT_EQ(clip->WrapTime(2.0f, WrapMode::ClampForever), 1.5f);
  // Once sorted, the key at 0 comes first and is constant, so its value 1 lasts until 1.5. A
  // linear segment would give about 2.33 here.
  EXPECT_FLOAT_EQ(clip->Curves()[0].Evaluate(1.0f), 1.0f);  // keys sorted by time

  LogCapture cap;
  EXPECT_FALSE(AnimationClip::FromJson({{"wrapMode", "sometimes"}}, "Clips/Bad"));
  EXPECT_TRUE(cap.Contains("[Animation] Clip Clips/Bad: unknown wrap mode \"sometimes\""));
  EXPECT_FALSE(AnimationClip::FromJson({{"curves", {{{"type", "Transform"}}}}}, "Clips/Bad2"));
  // Both refusals fall in the same capture, so two errors are expected in all.
  EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

// Numbers beyond a float would become infinities in every sampled value: the clip is refused at the place.
TEST(AnimationClipFormat, NumbersBeyondAFloatAreRefusedWithTheirPlace) {
  // Pairs of clip text and expected message. 1e39 and -1e300 are finite as doubles but exceed the
  // float range of about 3.4e38, so they are only caught by a check against float.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"curves": [{"type": "Transform", "property": "localScale.y", "keys": [[0, 1], [1e39, 2]]}]})",
       "[Animation] Clip Clips/Far: curve localScale.y, key 1: not a finite float"},
      {R"({"curves": [{"type": "Transform", "property": "localScale.y", "keys": [{"time": 0, "value": -1e300}]}]})",
       "[Animation] Clip Clips/Far: curve localScale.y, key 0: not a finite float"},
      {R"({"curves": [{"type": "Transform", "property": "localScale.y",
           "keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 1e39}]}]})",
       "[Animation] Clip Clips/Far: curve localScale.y, key 0: \"outTangent\" is not a finite float"},
      {R"({"length": 1e39})", "[Animation] Clip Clips/Far: \"length\" is not a finite float"},
  };
  for (const auto& [text, line] : cases) {
    // A new capture for each case, so a line logged by an earlier case can't satisfy this one.
    LogCapture cap;
    EXPECT_FALSE(AnimationClip::FromJson(json::parse(text), "Clips/Far")) << text;
    EXPECT_TRUE(cap.Contains(line)) << text << "\n" << (cap.Lines().empty() ? "" : cap.Lines().back().text);
  }
}

namespace {
class Lamp : public Component {
 public:
  Color color{0, 0, 0, 1};
  float intensity = 1;
};
}  // namespace

using AnimationComponentTest = AnimFixture;

TEST_F(AnimationComponentTest, ActiveFlagAndRegisteredPropertiesOnChildren) {
  // Makes "Lamp" and "m_Color" usable in clips through a getter and a setter; the curve below then
  // addresses one channel as m_Color.g. Both functions accept an object without a Lamp.
  AnimatableProperties::RegisterColor(
      "Lamp", "m_Color", [](GameObject& g) { return g.GetComponent<Lamp>() ? g.GetComponent<Lamp>()->color : Color{}; },
      [](GameObject& g, const Color& c) {
        if (auto* l = g.GetComponent<Lamp>()) l->color = c;
      });
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Bulb");
  child->GetTransform()->SetParent(root->GetTransform());
  auto* lamp = child->AddComponent<Lamp>();
  GameObject* flag = GameObject::Create("Flag");
  flag->GetTransform()->SetParent(root->GetTransform());

  // Green rises from 0 to 1 in 1 s, Flag turns off at 0.5 s, and the third curve names a child
  // that doesn't exist, to show that a failed binding is logged while the other curves still play.
  auto clip = AnimationClip::FromJson(
      {{"name", "Blink"},
       {"curves",
        {{{"path", "Bulb"}, {"type", "Lamp"}, {"property", "m_Color.g"}, {"keys", {{0, 0}, {1, 1}}}},
         {{"path", "Flag"},
          {"type", "GameObject"},
          {"property", "m_IsActive"},
          {"interpolation", "constant"},
          {"keys", {{0, 1}, {0.5, 0}}}},
         {{"path", "Missing"}, {"type", "Transform"}, {"property", "localScale.x"}, {"keys", {{0, 1}}}}}}},
      "Blink");
  ASSERT_TRUE(clip);
  LogCapture cap;
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(clip);
  Frames(1);  // Start plays the default clip
  EXPECT_TRUE(anim->IsPlaying("Blink"));
  EXPECT_TRUE(cap.Contains("[Animation] Clip Blink on Root: can't bind \"Missing\" Transform.localScale.x"));
  // Four frames make 0.5 s, counting the one that started the clip: green is halfway and the flag
  // has just reached its second key.
  Frames(3);
  EXPECT_NEAR(lamp->color.g, 0.5f, 1e-5);
  EXPECT_FALSE(flag->ActiveSelf());
  Frames(4);
  EXPECT_FLOAT_EQ(lamp->color.g, 1.0f);
  EXPECT_FALSE(anim->IsPlaying());  // a clip played once stops on its last pose
  EXPECT_FALSE(anim->Play("Nope"));
}

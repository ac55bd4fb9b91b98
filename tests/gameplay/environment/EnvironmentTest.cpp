// The environment triggers in a small level built in code: a real line player, the real music
// player on the offline audio device (so the play position moves exactly with the frames), real
// trigger volumes, tweens and animators, all driven through the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../support/LineSceneTest.h"
#include "TestVideo.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/checkpoints/FogSetting.h"
#include "gameplay/environment/AmbientColorChanger.h"
#include "gameplay/environment/AmbientColorFollow.h"
#include "gameplay/environment/AnimatorFalse.h"
#include "gameplay/environment/BoolSetActive.h"
#include "gameplay/environment/EnvironmentTypes.h"
#include "gameplay/environment/LightIntensity.h"
#include "gameplay/environment/LightTrigger.h"
#include "gameplay/environment/MeshRendererStart.h"
#include "gameplay/environment/PlatformActive.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/environment/Rotating.h"
#include "gameplay/environment/SetActive.h"
#include "gameplay/environment/SetFogOnAwake.h"
#include "gameplay/environment/SetImageColor.h"
#include "gameplay/environment/SetLightColor.h"
#include "gameplay/environment/SetLightIntensity.h"
#include "gameplay/environment/SetLightShadowStrength.h"
#include "gameplay/environment/SetLightingSource.h"
#include "gameplay/environment/SetMaterialColor.h"
#include "gameplay/environment/SetRotate.h"
#include "gameplay/environment/SetSceneFog.h"
#include "gameplay/environment/SetTextMeshColor.h"
#include "gameplay/environment/StartAnimation.h"
#include "gameplay/environment/StartAnimator.h"
#include "gameplay/environment/VideoPlay.h"
#include "gameplay/environment/animatedobjects1.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"
#include "presentation/PositionAnimation.h"

namespace {

using engine::Color;
using engine::Vector3;
using test_support::kFrame;
using test_support::kNear;
using namespace Veltor;

// Each argument is copied into a local once, so an expression with side effects runs a single time
// although four channels are compared. The do/while shell makes the macro one statement. Wanted
// colours must be spelled Color(...), because the commas of a bare brace list would split it into
// several macro arguments, and neither argument may use a variable called ca or cb, which the
// locals would hide.
#define EXPECT_COLOR_NEAR(actual, wanted)      \
  do {                                         \
    const Color ca = (actual), cb = (wanted);  \
    EXPECT_NEAR(ca.r, cb.r, kNear) << #actual; \
    EXPECT_NEAR(ca.g, cb.g, kNear) << #actual; \
    EXPECT_NEAR(ca.b, cb.b, kNear) << #actual; \
    EXPECT_NEAR(ca.a, cb.a, kNear) << #actual; \
  } while (0)

// Shared ground for the tests below: a camera, a line tied to it, silent music and the registered
// environment types. A typical test creates a trigger, fills its public fields, enters it, runs
// frames and then reads the result from the target object or from the global RenderSettings. Timed
// effects are given a little more than their duration, for instance 0.6 s for a 0.5 s tween, so
// the end value can be compared exactly.
class EnvironmentTest : public test_support::LineSceneTest {
 protected:
  // The order matters: the base set-up supplies the scene that the camera is created in, and the
  // camera must exist before it is handed to the line.
  void SetUp() override {
    LineSceneTest::SetUp();
    // A fatal assertion in the base set-up only leaves that function, not this one, so without the
    // check the rest would go on with a half-built scene.
    if (HasFatalFailure()) return;
    RegisterEnvironmentTypes();
    placeAt_ = {0, 50, 0};

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", scene_);
    camera_ = cameraObject->AddComponent<engine::Camera>();

    AddLine({});
    line_->sceneCamera = camera_;
    line_->noDistantView = true;
    StartSilentMusic();
    Park();
  }

  // Suits triggers whose effect is immediate: two frames after entry are enough to see it. Tests
  // of timed effects call Enter and RunFor themselves to control how far the tween gets.
  void Pass(engine::Component* trigger) {
    Enter(trigger);
    Frames(2);
  }

  // An animator whose first state `name` raises the object's local y from 0 to 10 over `length` s.
  static engine::Animator* AddRisingAnimator(engine::GameObject* o, const std::string& name = "Rise",
                                             float length = 10) {
    // With the default length the pose doubles as a clock: y equals the seconds played, so y = 5
    // means the clip stands at 5 s. The revival test depends on this.
    auto controller = RisingController(name, length);
    // A second state without a clip gives tests somewhere to go other than the rising state, so a
    // jump by name can be told from the default one.
    controller->layers[0].states.push_back({"New State", nullptr, 1});
    // Starts as false, so a later true proves that a trigger set it.
    controller->parameters.push_back({"down", engine::AnimatorParameterType::Bool, 0});
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(controller);
    return a;
  }

  engine::Camera* camera_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Fog

FogSetting Fog(Color color, float start, float end, float density, bool on = true,
               engine::FogMode mode = engine::FogMode::Linear) {
  // This only fills a record. RenderSettings stay as they are until SetFog is called on it, and
  // the record's tween handles (color, start, end, density, camera) are left at their defaults.
  FogSetting f;
  f.fog = on;
  f.fogColor = color;
  f.fogMode = mode;
  f.fogStartDistance = start;
  f.fogEndDistance = end;
  f.fogDensity = density;
  return f;
}

// SetFog without arguments takes effect inside the call, so the checks follow with no frame in
// between. The camera's background takes the fog colour as well, which keeps the sky and the
// fogged distance the same.
TEST_F(EnvironmentTest, FogSnapshotAndImmediateApplicationIncludeTheSky) {
  using engine::RenderSettings;
  // The mode is not the helper's default and the three numbers all differ, so a value that was
  // dropped or landed in the wrong field would show.
  FogSetting f = Fog({0.2f, 0.3f, 0.4f, 1}, 5, 80, 0.05f, true, engine::FogMode::Exponential);
  f.SetFog();
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
  EXPECT_COLOR_NEAR(RenderSettings::fogColor, f.fogColor);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 5);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 80);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
  EXPECT_COLOR_NEAR(camera_->backgroundColor, f.fogColor);

  // The snapshot is built from the current RenderSettings rather than from f, so it also captures
  // fog that was set by other means.
  const FogSetting snap = FogSetting::GetFogSetting();
  EXPECT_TRUE(snap.fog);
  EXPECT_EQ(snap.fogMode, engine::FogMode::Exponential);
  EXPECT_COLOR_NEAR(snap.fogColor, f.fogColor);
  EXPECT_FLOAT_EQ(snap.fogStartDistance, 5);
  EXPECT_FLOAT_EQ(snap.fogEndDistance, 80);
  EXPECT_FLOAT_EQ(snap.fogDensity, 0.05f);
  // A snapshot holds values only. Its five tween handles are empty, which means it can never stop
  // a tween that belongs to another record.
  EXPECT_FALSE(snap.color || snap.start || snap.end || snap.density || snap.camera);
}

TEST_F(EnvironmentTest, SceneFogTweensFogAndSkyTogetherAndSwitchesOnAndModeAtOnce) {
  using engine::RenderSettings;
  // On and mode begin opposite to the target, so the switch is visible straight after entry, while
  // colour, distances and density still have their whole way to go.
  Fog({0, 0, 0, 1}, 0, 100, 0, false, engine::FogMode::Linear).SetFog();
  auto* trigger = Trigger<SetSceneFog>();
  EXPECT_EQ(trigger->ease, engine::Ease::InOutSine);
  EXPECT_FLOAT_EQ(trigger->duration, 0);
  trigger->setting = Fog({1, 0.5f, 0.25f, 1}, 10, 50, 0.2f, true, engine::FogMode::ExponentialSquared);
  trigger->duration = 1;
  trigger->ease = engine::Ease::Linear;

  Enter(trigger);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::ExponentialSquared);
  RunFor(0.5);
  // Linear from 0 to 10 over one second gives about 5 at the half. The wide band only has to prove
  // that the value is on its way, neither untouched nor already finished.
  EXPECT_GT(RenderSettings::fogStartDistance, 2);
  EXPECT_LT(RenderSettings::fogStartDistance, 8);
  // The sky has a tween of its own, so this checks that the two stay level halfway through and not
  // just at the end.
  EXPECT_COLOR_NEAR(camera_->backgroundColor, RenderSettings::fogColor);
  // Together with the first half second this makes 1.1 s, safely past the one second tween, so
  // exact end values can be expected.
  RunFor(0.6);
  EXPECT_COLOR_NEAR(RenderSettings::fogColor, Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 10);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 50);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.2f);
  EXPECT_COLOR_NEAR(camera_->backgroundColor, Color(1, 0.5f, 0.25f, 1));
  // Finished tweens are gone.
  EXPECT_FALSE(trigger->setting.color.IsActive());
  EXPECT_FALSE(trigger->setting.camera.IsActive());
}

// Restarting a timed fog on one record ends the record's own running tweens first. Otherwise the
// old and the new set would both write the same settings in each frame.
TEST_F(EnvironmentTest, ASecondTimedFogOfTheSameRecordReplacesTheFirst) {
  using engine::RenderSettings;
  Fog({0, 0, 0, 1}, 0, 100, 0).SetFog();
  FogSetting f = Fog({1, 1, 1, 1}, 40, 100, 0);
  f.SetFog(1, engine::Ease::Linear);
  // The handle is copied here because the second SetFog overwrites f.start, and the copy is then
  // the one way left to ask about the first tween.
  const engine::Tween first = f.start;
  RunFor(0.5);
  const float midway = RenderSettings::fogStartDistance;
  // Half of the way from 0 to 40.
  EXPECT_NEAR(midway, 20, 1.5f);

  f.SetFog(1, engine::Ease::Linear);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(first == f.start);
  // One tween each for colour, start, end, density and camera. Ten would mean that the first set
  // was still running next to the second.
  EXPECT_EQ(engine::Tweens::TotalActive(), 5);
  // Continues from where the first left off, over the full new duration.
  Frames(1);
  // With midway at 20, one frame of a new one second tween adds (40 - 20) / 60, about 0.33, giving
  // 20.33. A restart from the original 0 would instead fall back to under 1.
  EXPECT_NEAR(RenderSettings::fogStartDistance, midway + (40 - midway) / 60, 0.2f);
  RunFor(0.5);
  // Just over half of the second tween has run, which puts the distance near 30. Had it kept the
  // first tween's end time, it would already stand at 40.
  EXPECT_LT(RenderSettings::fogStartDistance, 39);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 40);
}

// Tween handles live in the record, so starting b does not stop a. Both sets write the same global
// settings in each frame, and the one started later writes last, so its values remain: 30 and not
// 10.
TEST_F(EnvironmentTest, TwoFogRecordsRunSideBySideAndTheLaterStartedWins) {
  using engine::RenderSettings;
  FogSetting a = Fog({1, 0, 0, 1}, 10, 100, 0);
  FogSetting b = Fog({0, 0, 1, 1}, 30, 200, 0);
  a.SetFog(1, engine::Ease::Linear);
  b.SetFog(1, engine::Ease::Linear);
  EXPECT_TRUE(a.start.IsActive());
  EXPECT_TRUE(b.start.IsActive());
  RunFor(1.1);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 30);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 200);
  EXPECT_COLOR_NEAR(RenderSettings::fogColor, Color(0, 0, 1, 1));
}

TEST_F(EnvironmentTest, FogOnAwakeSetsColourAndDistancesOnly) {
  using engine::RenderSettings;
  // Off and exponential are chosen beforehand so the checks at the end can show that the component
  // leaves both the switch and the mode alone.
  RenderSettings::fog = false;
  RenderSettings::fogMode = engine::FogMode::Exponential;
  engine::GameObject* o = Object("Fog");
  // The object is inactive while its fields are filled, because the component acts on waking.
  // Added to an active object, it would apply its default values before the test could set any.
  o->SetActive(false);
  auto* f = o->AddComponent<SetFogOnAwake>();
  f->fogColor = {0.1f, 0.2f, 0.3f, 1};
  f->fogStartDistance = 3;
  f->fogEndDistance = 33;
  o->SetActive(true);
  EXPECT_COLOR_NEAR(RenderSettings::fogColor, f->fogColor);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 3);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 33);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
}

// ---------------------------------------------------------------------------------------------
// Lights and colours

TEST_F(EnvironmentTest, LightTriggerReachesItsValuesWithOrWithoutTurning) {
  // Both passes expect the same colour, intensity and shadow strength; the flag decides only
  // whether the light also turns. Each pass makes its own light and trigger, so nothing carries
  // over from the first.
  for (bool rotate : {true, false}) {
    SCOPED_TRACE(rotate ? "rotating" : "not rotating");
    engine::GameObject* sun = Object("Sun");
    sun->GetTransform()->SetEulerAngles({50, 350, 0});
    auto* light = sun->AddComponent<engine::Light>();
    auto* trigger = Trigger<LightTrigger>();
    // The defaults have to be read before the assignments below replace them.
    EXPECT_COLOR_NEAR(trigger->Color, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(trigger->Intensity, 1);
    EXPECT_FLOAT_EQ(trigger->Strength, 0.5f);
    EXPECT_EQ(trigger->Ease, engine::Ease::InOutSine);
    EXPECT_FLOAT_EQ(trigger->Time, 0);
    EXPECT_TRUE(trigger->enabledRotate);
    trigger->Light = light;
    trigger->Rotation = {30, 10, 0};
    trigger->Color = {1, 0.5f, 0, 1};
    trigger->Intensity = 2;
    trigger->Strength = 0.25f;
    trigger->Time = 1;
    trigger->Ease = engine::Ease::Linear;
    trigger->enabledRotate = rotate;
    Enter(trigger);
    RunFor(0.5);
    if (rotate) {  // 350 to 10 as plain numbers: down through 180
      // The turn covers 340 degrees in a second, nearly 6 per frame, so the tolerance of 20 allows
      // for about three frames. Taking the short way through 0 would give an angle near 0 here,
      // far outside it.
      EXPECT_NEAR(sun->GetTransform()->EulerAngles().y, 180, 20);
    }
    RunFor(0.6);
    // Without turning, the light must keep exactly the angles it was given at the start, although
    // its other values have changed.
    EXPECT_VEC_NEAR(sun->GetTransform()->EulerAngles(), rotate ? Vector3(30, 10, 0) : Vector3(50, 350, 0));
    EXPECT_COLOR_NEAR(light->color, Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(light->intensity, 2);
    EXPECT_FLOAT_EQ(light->shadowStrength, 0.25f);
  }
}

TEST_F(EnvironmentTest, SimpleColourAndLightTriggersReachTheirTargets) {
  auto* la = Object("A")->AddComponent<engine::Light>();
  auto* lb = Object("B")->AddComponent<engine::Light>();
  auto material = std::make_shared<engine::Material>("Standard", "Shared");
  auto* image = Object("Image")->AddComponent<engine::Image>();
  auto* label = Object("Label")->AddComponent<engine::TextMesh>();

  // One row per trigger kind: make builds and fills the trigger, check reads its target
  // afterwards. Both are stored as functions so a trigger comes into being only when its turn in
  // the loop comes.
  struct Case {
    const char* name;
    std::function<engine::Component*()> make;
    std::function<void()> check;
  };
  // The lambdas hold references to the lights, material, image and label above, so those locals
  // must live as long as this list is used. Rows also share targets: light A goes to intensity 3
  // in the first row and to 0.25 in a later one, which works because each check runs before the
  // next trigger is made.
  const std::vector<Case> cases = {
      {"LightIntensity",
       [&] {
         auto* t = Trigger<LightIntensity>();
         t->set = la, t->new_Intensity = 3, t->times = 0.5f;
         return t;
       },
       [&] { EXPECT_FLOAT_EQ(la->intensity, 3); }},
      {"SetLightColor",
       [&] {
         auto* t = Trigger<SetLightColor>();
         t->NeedLight = la, t->NewColor = {0, 1, 0, 1}, t->NeedTime = 0.5f;
         return t;
       },
       [&] { EXPECT_COLOR_NEAR(la->color, Color(0, 1, 0, 1)); }},
      {"SetLightIntensity",
       [&] {
         auto* t = Trigger<SetLightIntensity>();
         EXPECT_EQ(t->ease, engine::Ease::Linear);
         t->currentLight = {la, lb}, t->currentValue = 0.25f, t->needTime = 0.5f;
         return t;
       },
       [&] {
         // One trigger drives a whole list of lights, so both have to arrive.
         EXPECT_FLOAT_EQ(la->intensity, 0.25f);
         EXPECT_FLOAT_EQ(lb->intensity, 0.25f);
       }},
      {"SetLightShadowStrength",
       [&] {
         auto* t = Trigger<SetLightShadowStrength>();
         t->set = lb, t->new_shadow_deep = 0.1f, t->times = 0.5f;
         return t;
       },
       [&] { EXPECT_FLOAT_EQ(lb->shadowStrength, 0.1f); }},
      {"AmbientColorChanger",
       [&] {
         auto* t = Trigger<AmbientColorChanger>();
         EXPECT_COLOR_NEAR(t->Color, Color(1, 1, 1, 1));
         EXPECT_FLOAT_EQ(t->Duration, 1);
         t->Color = {0.5f, 0.4f, 0.3f, 1}, t->Duration = 0.5f;
         return t;
       },
       [&] { EXPECT_COLOR_NEAR(engine::RenderSettings::AmbientLight(), Color(0.5f, 0.4f, 0.3f, 1)); }},
      {"SetMaterialColor",
       [&] {
         auto* t = Trigger<SetMaterialColor>();
         EXPECT_FLOAT_EQ(t->duration, 2);
         t->material = material, t->newColor = {0.2f, 0.2f, 0.9f, 1}, t->duration = 0.5f;
         return t;
       },
       [&] { EXPECT_COLOR_NEAR(material->MainColor(), Color(0.2f, 0.2f, 0.9f, 1)); }},
      {"SetImageColor",
       [&] {
         auto* t = Trigger<SetImageColor>();
         t->image = image, t->color = {1, 0, 0, 0.5f}, t->duration = 0.5f;
         return t;
       },
       [&] { EXPECT_COLOR_NEAR(image->color, Color(1, 0, 0, 0.5f)); }},
      {"SetTextMeshColor",
       [&] {
         auto* t = Trigger<SetTextMeshColor>();
         t->textMesh = label, t->color = {0, 0, 1, 1}, t->duration = 0.5f;
         return t;
       },
       [&] { EXPECT_COLOR_NEAR(label->color, Color(0, 0, 1, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Component* trigger = c.make();
    Enter(trigger);
    // The rows all use a duration of 0.5 s, so 0.6 s takes each tween past its end.
    RunFor(0.6);
    c.check();
    // A finished tween must be gone, and this also makes sure the next row starts with no other
    // tween writing to a shared target.
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
  }
}

TEST_F(EnvironmentTest, MaterialColourStartsAndEndsAtTheOriginal) {
  auto material = std::make_shared<engine::Material>("Standard", "Shared");
  material->SetMainColor({0.3f, 0.3f, 0.3f, 1});
  engine::GameObject* o = Object("Paint");
  // Kept inactive so the component's start-up runs only after the material and the original colour
  // have been chosen.
  o->SetActive(false);
  auto* paint = o->AddComponent<SetMaterialColor>();
  EXPECT_COLOR_NEAR(paint->originalColor, Color(1, 1, 1, 1));
  EXPECT_COLOR_NEAR(paint->newColor, Color(1, 1, 1, 1));
  paint->material = material;
  // Get copies the material's present colour into originalColor, replacing the white default.
  paint->Get();
  EXPECT_COLOR_NEAR(paint->originalColor, Color(0.3f, 0.3f, 0.3f, 1));
  paint->originalColor = {0.6f, 0.1f, 0.1f, 1};
  o->SetActive(true);
  Frames(1);
  // Start-up wrote originalColor into the material: it held 0.3 grey until now and has taken the
  // 0.6 red.
  EXPECT_COLOR_NEAR(material->MainColor(), Color(0.6f, 0.1f, 0.1f, 1));
  material->SetMainColor({0, 0, 0, 1});
  // Called directly, as the test cannot quit the application. The material is shared, so a colour
  // changed during play would otherwise stay on it; black goes back to the original here.
  paint->OnApplicationQuit();
  EXPECT_COLOR_NEAR(material->MainColor(), Color(0.6f, 0.1f, 0.1f, 1));
}

TEST_F(EnvironmentTest, LightingSourcePicksSkyOrFlatAndIgnoresOtherValues) {
  using engine::AmbientMode;
  struct Case {
    int source;
    AmbientMode before, after;
  };
  // In the first two rows the mode starts at the opposite of what is expected, so a trigger that
  // did nothing would fail. Source 7 matches neither choice and has to leave Trilight in place.
  for (Case c : {Case{0, AmbientMode::Flat, AmbientMode::Skybox}, Case{1, AmbientMode::Skybox, AmbientMode::Flat},
                 Case{7, AmbientMode::Trilight, AmbientMode::Trilight}}) {
    SCOPED_TRACE(testing::Message() << "source " << c.source);
    engine::RenderSettings::ambientMode = c.before;
    auto* t = Trigger<SetLightingSource>();
    t->NewSource = static_cast<SetLightingSource::Source>(c.source);
    Pass(t);
    EXPECT_EQ(engine::RenderSettings::ambientMode, c.after);
  }
}

TEST_F(EnvironmentTest, AmbientFollowWritesAndLogsOnlyRealChanges) {
  using engine::RenderSettings;
  auto* follow = Object("Ambient")->AddComponent<AmbientColorFollow>();
  // Starting from the colours already in force means the first frames have nothing to write, hence
  // no log lines.
  follow->sky = RenderSettings::ambientSkyColor;
  follow->equator = RenderSettings::ambientEquatorColor;
  follow->ground = RenderSettings::ambientGroundColor;
  engine::LogCapture cap;
  Frames(3);
  EXPECT_TRUE(cap.Lines().empty());

  follow->sky = {1, 0, 0, 1};
  follow->ground = {0, 0, 1, 1};
  Frames(3);
  // Three frames ran but there is one line per changed colour: the first frame writes the new
  // value, and from then on the setting equals the field.
  EXPECT_EQ(cap.CountOf("Sky Color Changing"), 1);
  EXPECT_EQ(cap.CountOf("Equator Color Changing"), 0);
  EXPECT_EQ(cap.CountOf("Ground Color Changing"), 1);
  EXPECT_COLOR_NEAR(RenderSettings::ambientSkyColor, Color(1, 0, 0, 1));
  EXPECT_COLOR_NEAR(RenderSettings::ambientGroundColor, Color(0, 0, 1, 1));
  // Below the threshold counts as no change.
  follow->equator.r += 1e-6f;
  Frames(1);
  EXPECT_EQ(cap.CountOf("Equator Color Changing"), 0);
}

// ---------------------------------------------------------------------------------------------
// Object switches

TEST_F(EnvironmentTest, SetActiveFlipsOnlyDuringARunAndStampsTheCrownCount) {
  // The two targets start in opposite states, so every flip must swap them. This shows that the
  // switch inverts each target by itself and does not set them all to one value.
  engine::GameObject* shown = Object("Shown");
  engine::GameObject* hidden = Object("Hidden");
  hidden->SetActive(false);
  auto* sw = Trigger<SetActive>();
  sw->targets = {shown, hidden};
  Frames(1);
  // The test never assigned mainLine; the switch has found the line on its own by the end of the
  // first frame.
  EXPECT_EQ(sw->mainLine.Get(), line_);

  Pass(sw);  // before the run: nothing
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(sw->checkPointCount, 0);

  line_->Started = true;
  struct Case {
    // Bit 0 stands for the first slot, so 3 fills the first two slots and 7 fills three.
    int crowns;  // mask of filled slots
    int stamp;
  };
  // Gaps in the slots keep the previous stamp.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{2, 2}, Case{7, 3}, Case{5, 3}, Case{1, 1}}) {
    // The stamp follows the filled slots counted from the first. Mask 2 leaves the first slot
    // empty and keeps the 2 stamped by mask 3; mask 5 has a hole in the middle and keeps the 3
    // from mask 7; mask 1 is a plain count again and brings the stamp back to 1.
    SCOPED_TRACE(testing::Message() << "crowns " << c.crowns);
    // Read anew in each round, because each pass inverts the state the round before left behind.
    const bool wasShown = shown->ActiveSelf();
    Crowns(c.crowns);
    Pass(sw);
    EXPECT_EQ(shown->ActiveSelf(), !wasShown);
    EXPECT_EQ(hidden->ActiveSelf(), wasShown);
    EXPECT_EQ(sw->checkPointCount, c.stamp);
  }
}

TEST_F(EnvironmentTest, SetActiveRestoresOnlySwitchesAfterTheCrown) {
  // A crown taken at ordinal 1; two switches, one before it and one after.
  engine::GameObject* early = Object("Early");
  engine::GameObject* late = Object("Late");
  auto* before = Trigger<SetActive>();
  before->targets = {early};
  auto* after = Trigger<SetActive>();
  after->targets = {late};
  Frames(1);
  line_->Started = true;

  Pass(before);
  EXPECT_FALSE(early->ActiveSelf());
  Crowns(1);
  const int count = 1;
  // This is the recording step at the crown: each switch notes the present state of its targets.
  // Early is already hidden and late still visible, and those are the states a later reset can
  // return to.
  for (SetActive* s : engine::FindObjectsOfType<SetActive>(true)) s->AddActive();
  Pass(after);
  EXPECT_FALSE(late->ActiveSelf());
  EXPECT_EQ(before->checkPointCount, 0);
  EXPECT_EQ(after->checkPointCount, 1);

  engine::LogCapture cap;
  // The stamp tells which switches fired after the crown. The one before it carries 0, and 0 >= 1
  // fails, so early stays hidden as it was at the crown. The one after it carries 1 and brings
  // late back.
  for (SetActive* s : engine::FindObjectsOfType<SetActive>(true))
    if (s->checkPointCount >= count) s->ActiveReset();
  EXPECT_FALSE(early->ActiveSelf());
  EXPECT_TRUE(late->ActiveSelf());
  // Logged once per switch that was reset, so a count of one confirms that the earlier switch was
  // skipped.
  EXPECT_EQ(cap.CountOf("Done"), 1);
  ASSERT_EQ(after->activationObjects.size(), 1u);
  EXPECT_EQ(after->activationObjects[0].target.Get(), late);
  EXPECT_TRUE(after->activationObjects[0].active);
}

TEST_F(EnvironmentTest, BoolSetActiveSetsOnEntryAndStartsOppositeWithFollow) {
  struct Case {
    bool follow, set;
    bool atStart, afterEntry;
  };
  // With Follow the target starts as the opposite of SetAcitve, so entry always changes something.
  // Without it the target keeps its own state, active here, until entry; the row with both values
  // true therefore shows no change for the first three rows' reason reversed: it starts where it
  // ends.
  for (Case c : {Case{true, true, false, true}, Case{true, false, true, false}, Case{false, true, true, true},
                 Case{false, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "Follow " << c.follow << " SetAcitve " << c.set);
    engine::GameObject* target = Object("Target");
    // Built by hand and inactive, since Follow and SetAcitve must be in place before start-up
    // reads them. The counter moves each holder 10 units along, so that no two trigger boxes share
    // a place.
    engine::GameObject* holder = Object("Holder", {200.0f + 10.0f * static_cast<float>(triggers_++), 0, 0});
    holder->SetActive(false);
    holder->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* b = holder->AddComponent<BoolSetActive>();
    b->ActiveObjs = {target};
    b->Follow = c.follow;
    b->SetAcitve = c.set;
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(target->ActiveSelf(), c.atStart);
    Pass(b);
    EXPECT_EQ(target->ActiveSelf(), c.afterEntry);
  }
}

TEST_F(EnvironmentTest, PlatformAndRendererSwitchesApplyOnceAtStart) {
  engine::GameObject* mine = Object("Mine");
  engine::GameObject* other = Object("Other");
  auto* r1 = Object("R1")->AddComponent<engine::MeshRenderer>();
  auto* r2 = Object("R2")->AddComponent<engine::MeshRenderer>();
  // Disabled first, so that the list entry which enables it has a visible effect.
  r2->SetEnabled(false);
  engine::GameObject* o = Object("Switches");
  o->SetActive(false);
  auto* platform = o->AddComponent<PlatformActive>();
  // An entry applies only when its platform name equals the running one. The first uses the
  // current name and hides its object; the second names another platform and must be passed over.
  platform->activationList = {{mine, false, engine::Application::Platform()}, {other, false, "Android"}};
  auto* renderers = o->AddComponent<MeshRendererStart>();
  renderers->renderers = {{r1, false}, {r2, true}};
  o->SetActive(true);
  Frames(1);
  EXPECT_FALSE(mine->ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());
  EXPECT_FALSE(r1->Enabled());
  EXPECT_TRUE(r2->Enabled());
}

// ---------------------------------------------------------------------------------------------
// Animations

TEST_F(EnvironmentTest, PlayAnimatorShowsItsFirstFrameFrozenThenPlaysFromTheMusicTime) {
  engine::GameObject* o = Object("Door", {0, 50, 0});
  engine::Animator* animator = AddRisingAnimator(o);
  // An odd height no frame of the clip contains, so that y = 0 below can only come from evaluating
  // the clip's first frame.
  o->GetTransform()->SetLocalPosition({0, 99, 0});
  // The object is already active, so the component wakes inside AddComponent and the checks can
  // follow without running a frame.
  auto* p = o->AddComponent<PlayAnimator>();
  EXPECT_EQ(p->animator.Get(), animator);  // its own object's animator when none is set
  EXPECT_FALSE(animator->Enabled());
  EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().y, 0);  // the first frame, evaluated
  RunFor(0.5);
  EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().y, 0);

  o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  SeekMusic(4);
  Frames(1);
  Enter(o->GetTransform());
  EXPECT_TRUE(p->used);
  // The music time at entry is remembered for a later revival. It does not offset the clip.
  EXPECT_NEAR(p->startTime, 4, 0.05f);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_FLOAT_EQ(animator->Speed(), 1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Rise");
  RunFor(1);
  // One second after entry y is about 1, not 5: the clip began at its own start although the music
  // stood at 4 s.
  EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 1, 0.1f);

  // Entered again: ignored.
  SeekMusic(7);
  Frames(1);
  Enter(o->GetTransform());
  EXPECT_NEAR(p->startTime, 4, 0.05f);
}

TEST_F(EnvironmentTest, PlayAnimatorInManualModePlaysTheNamedState) {
  engine::GameObject* o = Object("Lift");
  engine::Animator* animator = AddRisingAnimator(o);
  o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* p = o->AddComponent<PlayAnimator>();
  // Set after waking but before entry, which is early enough, because the state to play is chosen
  // when the line enters.
  p->manual = true;
  p->clipName = "New State";
  Pass(p);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "New State");
}

TEST_F(EnvironmentTest, PlayAnimatorRevivalRewindsResumesOrLeavesAlone) {
  // Triggered at music time 40 with a 10 s clip; crowns taken at 35, 45 and 55 s.
  struct Case {
    // The music time the crown carries, which the reset compares with the trigger time. At 35 the
    // crown lies before the trigger, so the animation is unused again and back at 0. At 45 it had
    // run 45 - 40 = 5 s. At 55 the clip had already ended at 50, so it stays used, disabled and at
    // its last pose.
    float crownTime;
    bool used, enabled;
    float y;  // pose after the reset (the clip raises y by 1 per second)
  };
  for (Case c : {Case{35, false, true, 0}, Case{45, true, true, 5}, Case{55, true, false, 10}}) {
    SCOPED_TRACE(testing::Message() << "crown at " << c.crownTime);
    engine::GameObject* o = Object("Wheel");
    engine::Animator* animator = AddRisingAnimator(o);
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* p = o->AddComponent<PlayAnimator>();
    SeekMusic(40);
    Frames(1);
    Enter(o->GetTransform());
    ASSERT_TRUE(p->used);
    // Run the animation on to where it stood when the crown was taken, and record it there.
    const float crownAt = std::min(c.crownTime, 50.0f) - p->startTime;
    // The span comes to about -5, 5 and 10 s for the three crowns. The cap at 50 is the music time
    // when a 10 s clip started at 40 ends, so the last case does not run on to 15.
    RunFor(crownAt);
    engine::GameObject* crownObject = Object("Crown");
    crownObject->SetActive(false);  // a real crown does none of its own start-up work here
    Checkpoint* crown = crownObject->AddComponent<Checkpoint>();
    crown->audioTime = c.crownTime;
    // The call has to come at this very moment, because it records how far the animation has
    // played; once the clip has run on, that position is lost.
    p->SetPlayedTime();
    RunFor(11);  // the clip finishes

    // The revival: the crown disables the animator, then resets.
    animator->SetEnabled(false);
    p->Reset(*crown);
    EXPECT_EQ(p->used, c.used);
    EXPECT_EQ(animator->Enabled(), c.enabled);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, c.y, 0.2f);
    if (c.enabled) {
      // Enabled but at speed 0: the pose is restored and held until the run begins again.
      EXPECT_FLOAT_EQ(animator->Speed(), 0);
    }
    Frames(5);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, c.y, 0.2f);  // frozen until the run starts
    // The cases share one scene, so the object goes before the next case builds its own, and the
    // frame lets the removal take effect.
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(EnvironmentTest, TriggeredAnimatorsStopAtDeathAndResumeAtTheNextStart) {
  engine::GameObject* played = Object("Played");
  engine::Animator* a = AddRisingAnimator(played);
  played->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* p = played->AddComponent<PlayAnimator>();
  engine::GameObject* idle = Object("Idle");
  engine::Animator* b = AddRisingAnimator(idle);
  idle->AddComponent<PlayAnimator>();
  // Just the first animator is triggered. The second belongs to a PlayAnimator that has not been
  // used.
  Pass(p);
  // Forced to run so that StopAll has something to stop on the untriggered animator too.
  b->SetSpeed(1);

  PlayAnimator::StopAll();
  EXPECT_FLOAT_EQ(a->Speed(), 0);
  EXPECT_FLOAT_EQ(b->Speed(), 0);
  // Resuming touches only those whose trigger has been entered. Starting the others would play
  // animations the line has not reached yet.
  PlayAnimator::ResumeTriggered();
  EXPECT_FLOAT_EQ(a->Speed(), 1);
  EXPECT_FLOAT_EQ(b->Speed(), 0);
}

TEST_F(EnvironmentTest, StartAnimatorHoldsAnimatorsUntilEntryAndConvertsToPlayAnimators) {
  engine::GameObject* o = Object("Gate");
  // Inactive until the list is filled, so that start-up finds both animators and can hold them.
  o->SetActive(false);
  engine::Animator* first = AddRisingAnimator(o);
  engine::Animator* second = AddRisingAnimator(o);
  o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* s = o->AddComponent<StartAnimator>();
  s->animators = {first, second};
  o->SetActive(true);
  Frames(1);
  EXPECT_FALSE(first->Enabled());
  EXPECT_FALSE(second->Enabled());
  Pass(s);
  EXPECT_TRUE(first->Enabled());
  EXPECT_TRUE(second->Enabled());

  // Replaces this one component by a PlayAnimator for each listed animator, in list order. The old
  // component is looked for only after a frame, when its removal is complete.
  s->SetNewAni();
  Frames(1);
  EXPECT_EQ(o->GetComponent<StartAnimator>(), nullptr);
  const std::vector<PlayAnimator*> made = o->GetComponents<PlayAnimator>();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->animator.Get(), first);
  EXPECT_EQ(made[1]->animator.Get(), second);
  // Entry had enabled both animators; the new PlayAnimators hold them again until their own entry.
  EXPECT_FALSE(first->Enabled());
  EXPECT_FALSE(second->Enabled());
}

TEST_F(EnvironmentTest, AnimatorFalseAndStartAnimationActOnEntry) {
  engine::GameObject* o = Object("Thing");
  engine::Animator* animator = AddRisingAnimator(o);
  auto* off = Trigger<AnimatorFalse>();
  off->a = animator;
  Pass(off);
  EXPECT_FALSE(animator->Enabled());

  engine::GameObject* spinner = Object("Spinner");
  auto* animation = spinner->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>("Spin");
  // Two seconds outlast the two frames that Pass runs, so the clip is still playing when it is
  // checked.
  clip->SetLength(2);
  animation->AddClip(clip, "Spin");
  // Without this the animation could start by itself, and playing after entry would prove nothing
  // about the trigger.
  animation->SetPlayAutomatically(false);
  auto* start = Trigger<StartAnimation>();
  start->Animation = animation;
  start->AniName = "Spin";
  Frames(1);
  EXPECT_FALSE(animation->IsPlaying());
  Pass(start);
  EXPECT_TRUE(animation->IsPlaying("Spin"));
}

TEST_F(EnvironmentTest, AnimatedObjectRunsOnceStampsAndRewinds) {
  engine::GameObject* o = Object("Rock");
  engine::Animator* animator = AddRisingAnimator(o);
  auto* t = Trigger<animatedobjects1>();
  t->anim = animator;
  Frames(1);
  // The animator is held by its speed here, not by being disabled as with PlayAnimator.
  EXPECT_FLOAT_EQ(animator->Speed(), 0);
  EXPECT_FALSE(t->done);

  // Two filled slots, hence the stamp of 2 below. The later mask 7 would give 3 if the second
  // entry were not ignored.
  Crowns(3);
  Pass(t);
  EXPECT_TRUE(t->done);
  EXPECT_FLOAT_EQ(animator->Speed(), 1);
  EXPECT_TRUE(animator->GetBool("down"));
  EXPECT_EQ(t->checkPointCount, 2);
  Crowns(7);
  Pass(t);  // done: no second stamp
  EXPECT_EQ(t->checkPointCount, 2);

  // Clears done so the trigger can fire again, stops the animator and puts it in the resting state
  // rather than at the start of the rising one.
  t->ResetAni();
  EXPECT_FALSE(t->done);
  EXPECT_FLOAT_EQ(animator->Speed(), 0);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "New State");
}

// ---------------------------------------------------------------------------------------------
// Spinning

TEST_F(EnvironmentTest, RotatingSpinsAtARandomSpeedWithinItsRange) {
  for (int i = 0; i < 5; ++i) {
    auto* r = Object("Spin")->AddComponent<Rotating>();
    r->rotatingSpeed = 90;
    // AddComponent enabled the component while its range was still the default. Switching it off
    // and on makes it draw its speed again, now within 90.
    r->SetEnabled(false);
    r->SetEnabled(true);
  }
  Frames(1);
  for (Rotating* r : engine::FindObjectsOfType<Rotating>()) {
    // The draw can fall on either side of zero, so the size is compared, not the signed value.
    EXPECT_LE(std::abs(r->speed), 90);
    r->speed = 60;
  }
  Rotating* one = engine::FindObjectsOfType<Rotating>().front();
  const engine::Quaternion before = one->GetTransform()->Rotation();
  Frames(1);
  // At 60 degrees per second one frame of 1/60 s turns the object by 1 degree about each axis.
  const engine::Quaternion step = engine::Quaternion::Euler({1, 1, 1});
  const engine::Quaternion after = one->GetTransform()->Rotation();
  // The step is multiplied on the right, which makes it a turn about the object's own axes.
  const engine::Quaternion expected = before * step;
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
  // when the two match; the absolute value accepts both.
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(after, expected)), 1, 1e-5f);
}

TEST_F(EnvironmentTest, SetRotateSwitchesListedAndActiveChildRotators) {
  auto* single = Object("Single")->AddComponent<Rotating>();
  engine::GameObject* parent = Object("Parent");
  engine::GameObject* child = Object("Child");
  child->GetTransform()->SetParent(parent->GetTransform());
  auto* childRotor = child->AddComponent<Rotating>();
  engine::GameObject* hiddenChild = Object("Hidden");
  hiddenChild->GetTransform()->SetParent(parent->GetTransform());
  auto* hiddenRotor = hiddenChild->AddComponent<Rotating>();
  hiddenChild->SetActive(false);
  auto* set = Object("Set")->AddComponent<SetRotate>();
  set->singles = {single};
  set->parents = {parent->GetTransform()};

  // Singles are switched directly, parents through their children. The rotator on the inactive
  // child is not reached by that search and keeps its state.
  set->Set(false);
  EXPECT_FALSE(single->Enabled());
  EXPECT_FALSE(childRotor->Enabled());
  EXPECT_TRUE(hiddenRotor->Enabled());
  set->Set(true);
  EXPECT_TRUE(single->Enabled());
  EXPECT_TRUE(childRotor->Enabled());
}

TEST_F(EnvironmentTest, RotatingStopsWhenItsObjectsAnimationStarts) {
  engine::GameObject* o = Object("Piece");
  // Both components are in place before either starts, so the rotator can find the animation on
  // its own object.
  o->SetActive(false);
  auto* animation = o->AddComponent<PositionAnimation>();
  animation->WaitingTime = 1000;  // plays only when the test says
  auto* r = o->AddComponent<Rotating>();
  o->SetActive(true);
  Frames(1);
  EXPECT_TRUE(r->Enabled());
  // Raises the event by hand instead of waiting. The rotator listens to it and disables itself, so
  // that spinning and the position animation do not run together.
  animation->OnAnimationPlay.Invoke();
  EXPECT_FALSE(r->Enabled());
}

// ---------------------------------------------------------------------------------------------
// Video

TEST_F(EnvironmentTest, VideoPlayHoldsThePlayerOffUntilEntry) {
  ASSERT_TRUE(video_test::WriteTestVideo((dir_ / "clip.mkv").string(), 10, 10));
  engine::GameObject* screen = Object("Screen");
  auto* renderer = screen->AddComponent<engine::MeshRenderer>();
  auto* player = screen->AddComponent<engine::VideoPlayer>();
  // The resource root is shared by the whole process. It is kept here and put back at the end so
  // later tests find their own files.
  const std::filesystem::path oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir_);
  player->url = "clip.mkv";
  player->targetRenderer = renderer;
  auto* trigger = Trigger<VideoPlay>();
  trigger->player = player;
  Frames(1);
  // The trigger switched the player off at start, before it could begin on its own.
  EXPECT_FALSE(player->Enabled());
  EXPECT_FALSE(player->IsPlaying());

  Pass(trigger);
  EXPECT_TRUE(player->Enabled());
  EXPECT_TRUE(player->IsPlaying());
  RunFor(0.3);
  EXPECT_GE(player->Frame(), 3);
  // The picture reaches the screen through the renderer's material, which must show the very
  // texture the player writes to.
  EXPECT_EQ(renderer->GetMaterial()->MainTexture(), player->Texture());
  engine::Resources::SetRoot(oldRoot);
}

// ---------------------------------------------------------------------------------------------
// Documents

TEST_F(EnvironmentTest, ALevelDocumentWithEveryKindLoads) {
  const std::filesystem::path oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(ENVIRONMENT_FIXTURES);
  // Capturing starts before the load, so messages from building the scene are included.
  engine::LogCapture cap;
  engine::SceneManager::LoadScene("Environment");
  Frames(1);
  // The one error: the video file the document names is not there.
  for (const auto& l : cap.Lines())
    EXPECT_TRUE(l.level != engine::LogLevel::Error || l.text.find("[VideoPlayer]") == 0) << l.text;
  // One component of a few kinds is examined closely: plain values, enum values and links to other
  // objects each have to survive the reading.
  auto* fog = engine::FindObjectOfType<SetSceneFog>();
  ASSERT_NE(fog, nullptr);
  EXPECT_TRUE(fog->setting.fog);
  EXPECT_FLOAT_EQ(fog->setting.fogEndDistance, 120);
  EXPECT_EQ(fog->setting.fogMode, engine::FogMode::Linear);
  EXPECT_EQ(fog->ease, engine::Ease::Linear);
  auto* sw = engine::FindObjectOfType<SetActive>();
  ASSERT_NE(sw, nullptr);
  ASSERT_EQ(sw->targets.size(), 1u);
  // The link in the document has been resolved to a live object of the scene, not merely to a
  // filled slot.
  EXPECT_EQ(sw->targets[0]->Name(), "Bridge");
  auto* light = engine::FindObjectOfType<LightTrigger>();
  ASSERT_NE(light, nullptr);
  EXPECT_NE(light->Light.Get(), nullptr);
  EXPECT_FALSE(light->enabledRotate);
  // A document names its components by these strings, so each must match a registered type
  // exactly, odd spelling and lower case included.
  for (const char* type :
       {"SetSceneFog",       "SetFogOnAwake",          "LightTrigger",      "LightIntensity",      "SetLightColor",
        "SetLightIntensity", "SetLightShadowStrength", "SetLightingSource", "AmbientColorChanger", "AmbientColorFollow",
        "SetMaterialColor",  "SetImageColor",          "SetTextMeshColor",  "SetActive",           "BoolSetActive",
        "PlatformActive",    "MeshRendererStart",      "StartAnimation",    "StartAnimator",       "PlayAnimator",
        "AnimatorFalse",     "animatedobjects1",       "VideoPlay",         "SetRotate",           "Rotating",
        "VideoPlayer"})
    EXPECT_NE(engine::TypeRegistry::Find(type), nullptr) << type;
  engine::Resources::SetRoot(oldRoot);
}

}  // namespace

// The trigger section played headless from start to end with autoplay fields: one tap starts the
// run, the fields turn the line at their centres and every trigger along the way has its effect.
#include <unistd.h>

#include <cmath>

#include "RigScene.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "gameplay/rig/CameraController.h"
#include "gameplay/rig/CameraFollower.h"
#include "gameplay/rig/ViewDistance.h"
#include "gameplay/triggers/GuidelineManager.h"
#include "gameplay/triggers/TapField.h"
#include "gameplay/triggers/TurnBlock.h"
#include "music/AudioPlayer.h"

namespace rig_test {
namespace {

using engine::Vector3;
// Plays a whole loaded scene from one injected tap and checks the result as a sum of its parts.
// Autoplay is switched on before the scene loads, and the set-up then runs frames until the line
// accepts a tap. During the run the test records where the line turned and whether it died;
// afterwards it compares the turns with the field positions and reads what the triggers left on
// the line, camera, physics, music and scene. The captured log must hold no warning or error.
constexpr double kFrame = 1.0 / 240;

class TriggerSectionTest : public gameplay_test::World {
 protected:
  void SetUp() override {
    // Sprites and cameras are read through the render module's type list.
    InstallRendering();
    World::SetUp();
    Veltor::RegisterRigAndTriggerTypes();
    Veltor::GuidelineManager::SetAutoplayAll(true);
    // Starts before the load so that messages from reading the scene are held to the same standard
    // as those from the run.
    capture_ = std::make_unique<engine::LogCapture>();
    engine::SceneManager::LoadScene("TriggerSection");
    line_ = Veltor::MainLine::Instance();
    // Prints the captured log before the assertion ends the set-up, since the reason for a scene
    // without a line is likely to be found there.
    if (!line_)
      for (auto& l : capture_->Lines()) std::cerr << l.text << "\n";
    ASSERT_NE(line_, nullptr);
    // Waits up to 600 frames, 2.5 s of game time, because a tap sent before allowClick is set
    // would not start the run.
    for (int i = 0; i < 600 && !line_->allowClick; ++i) engine::FrameLoop::RunFrame(kFrame);
    ASSERT_TRUE(line_->allowClick);
  }
  void TearDown() override {
    Veltor::GuidelineManager::SetAutoplayAll(false);
    capture_.reset();
    World::TearDown();
    engine::Renderer::Uninstall();
  }
  Veltor::MainLine* line_ = nullptr;
  std::unique_ptr<engine::LogCapture> capture_;
};

TEST_F(TriggerSectionTest, AutoplayTurnsAtEveryFieldCentreAndEveryTriggerActs) {
  std::vector<Vector3> fields;
  for (Veltor::TapField* f : engine::FindObjectsOfType<Veltor::TapField>()) {
    EXPECT_TRUE(f->isAuto);
    // The positions are compared with the turns by index, so the fields have to be found in the
    // order in which the line reaches them.
    fields.push_back(f->GetTransform()->Position());
  }
  ASSERT_EQ(fields.size(), 6u);
  std::vector<Vector3> turns;
  line_->OnTurn.Add([&] { turns.push_back(line_->GetTransform()->Position()); });
  int deaths = 0;
  line_->OnDie.Add([&] { ++deaths; });

  // The tap is only queued here; the next frame reads it and starts the line.
  engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
  engine::FrameLoop::RunFrame(kFrame);
  ASSERT_TRUE(line_->Started);
  const double start = engine::Time::GameTime();
  // The 30 s limit ends a run that stalls or dies, and the check of x below then reports it.
  while (line_->GetTransform()->Position().x >= -30 && engine::Time::GameTime() - start < 30)
    engine::FrameLoop::RunFrame(kFrame);

  EXPECT_EQ(deaths, 0);
  EXPECT_LT(line_->GetTransform()->Position().x, -30) << "the line did not reach the end of the section";
  ASSERT_EQ(turns.size(), 7u);  // six fields and the turn block
  // Compares the first six turns only, so the turn block has to come after the last field. Height
  // is left out because the line's centre and a field may differ in y.
  for (size_t i = 0; i < fields.size(); ++i) {
    const float dx = turns[i].x - fields[i].x, dz = turns[i].z - fields[i].z;
    EXPECT_LT(std::sqrt(dx * dx + dz * dz), 0.05f) << "turn " << i << " at (" << turns[i].x << ", " << turns[i].z
                                                   << "), field at (" << fields[i].x << ", " << fields[i].z << ")";
  }

  // What the triggers along the way left behind.
  EXPECT_FALSE(line_->allowClick);
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, 0.8f);
  EXPECT_EQ(line_->direction1, Vector3(0, 270, 0));
  EXPECT_EQ(engine::Physics::Gravity(), Vector3(0, -12, 0));
  engine::Camera* cam = line_->sceneCamera.Get();
  // Stops the test here because the camera is dereferenced by the checks that follow.
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, engine::Color(0.1f, 0.15f, 0.3f, 1));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 65);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 500);
  EXPECT_EQ(cam->GetComponent<Veltor::ViewDistance>(), nullptr);
  // The angles are read from the camera's parent, the part of the rig that carries the tilt, and
  // not from the camera itself.
  EXPECT_EQ(cam->GetTransform()->Parent()->LocalEulerAngles(), Vector3(50, 45, 0));
  EXPECT_EQ(engine::GameObject::Find("Crate")->GetTransform()->Position(), Vector3(-13, 1.5f, 18.5f));
  EXPECT_EQ(engine::GameObject::Find("Beacon"), nullptr);  // switched off by the event
  EXPECT_EQ(engine::GameObject::Find("One shot canvas"), nullptr);
  EXPECT_TRUE(engine::FindObjectOfType<Veltor::TurnBlock>()->Triggered);
  EXPECT_FLOAT_EQ(engine::FindObjectOfType<Night::CameraFollower>()->DistanceFromObject, 20);
  EXPECT_EQ(Veltor::AudioPlayer::Instance()->CurrentState(), Veltor::AudioPlayer::PlaybackState::Stopped);
  EXPECT_EQ(capture_->Count(engine::LogLevel::Error), 0);
  // Adds one failure for each message with its text, so a single run shows them all.
  for (auto& l : capture_->Lines())
    if (l.level >= engine::LogLevel::Warning) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace rig_test

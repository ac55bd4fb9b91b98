#pragma once
// A small level built in code for component tests: a real line player and the real music player on
// the offline audio device (so the play position moves exactly with the frames), in a fresh world
// with a fresh preference store, driven through the frame loop. A fixture derives, calls SetUp(),
// builds its scenery, adds the line with AddLine() and starts the music with StartSilentMusic().
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessRun.h"
#include "TempDir.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/Time.h"
#include "engine/data/DataModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"

namespace test_support {

inline constexpr float kNear = 1e-3f;

#define EXPECT_VEC_NEAR(a, b)                             \
  do {                                                    \
    const engine::Vector3 va = (a), vb = (b);             \
    EXPECT_NEAR(va.x, vb.x, ::test_support::kNear) << #a; \
    EXPECT_NEAR(va.y, vb.y, ::test_support::kNear) << #a; \
    EXPECT_NEAR(va.z, vb.z, ::test_support::kNear) << #a; \
  } while (0)

// The offline device stays open across the tests and closes once at the end.
class AudioEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { engine::Audio::Shutdown(); }
};
[[maybe_unused]] inline ::testing::Environment* const kAudioEnvironment =
    ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

class LineSceneTest : public ::testing::Test {
 protected:
  // The engine modules, the scene and its music player.
  void SetUp() override {
    engine::Application::SetHeadless(true);
    engine::Log::SetConsoleEnabled(false);
    engine::Renderer::Install(engine::RenderBackend::CreateNull());
    engine::FrameLoop::ResetWorld();
    engine::DataModule::Install();
    engine::Tweens::Install();
    engine::AnimModule::Install();
    engine::Physics::Install();
    engine::Audio::Install(engine::AudioBackendKind::Offline);
    engine::RenderSettings::Reset();
    ASSERT_FALSE(dir_.empty());
    engine::Prefs::Open((dir_ / "prefs.db").string());
    if (!engine::Tags::Exists("line")) engine::Tags::Define("line");
    scene_ = engine::SceneManager::CreateScene("Test");

    engine::GameObject* music = engine::GameObject::Create("AudioPlayer", scene_);
    source_ = music->AddComponent<engine::AudioSource>();
    music->AddComponent<Veltor::AudioPlayer>();
  }

  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Time::SetTimeScale(1);
    engine::RenderSettings::Reset();
    engine::Prefs::Close();
    engine::Renderer::Uninstall();
  }

  struct LineSetup {
    engine::Vector3 position{};
    int layer = 0;
    bool kinematic = true;
  };
  // The line player, tagged "line", with its body (no gravity) and box collider.
  Veltor::MainLine* AddLine(const LineSetup& setup) {
    engine::GameObject* lineObject = Object("Line", setup.position);
    lineObject->SetTag("line");
    lineObject->SetLayer(setup.layer);
    body_ = lineObject->AddComponent<engine::Rigidbody>();
    if (setup.kinematic) body_->SetIsKinematic(true);
    body_->SetUseGravity(false);
    lineObject->AddComponent<engine::BoxCollider>();
    line_ = lineObject->AddComponent<Veltor::MainLine>();
    return line_;
  }
  // The line cues its (here missing) music while it prepares; the silent piece comes after.
  void StartSilentMusic() {
    for (int i = 0; i < 600 && !line_->allowClick; ++i) Frames(1);
    ASSERT_TRUE(line_->allowClick);
    source_->SetClip(engine::AudioClip::Create("Silence", 8000 * 100, 1, 8000));
    source_->Play();
    Frames(1);
  }

  static void Frames(int n, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(seconds);
  }
  // Runs frames until at least `seconds` of game time passed.
  static void RunFor(double seconds) {
    const double end = engine::Time::GameTime() + seconds - 1e-9;
    while (engine::Time::GameTime() < end) engine::FrameLoop::RunFrame(kFrame);
  }
  static float MusicTime() { return Veltor::AudioPlayer::Instance()->PlaybackTime(); }
  static void SeekMusic(float t) { Veltor::AudioPlayer::Instance()->SetPlaybackTime(t); }

  engine::GameObject* Object(const std::string& name, engine::Vector3 position) {
    engine::GameObject* o = engine::GameObject::Create(name, scene_);
    o->GetTransform()->SetPosition(position);
    return o;
  }
  engine::GameObject* Object(const std::string& name) { return Object(name, placeAt_); }

  // A trigger volume at `at`.
  engine::GameObject* Trigger(engine::Vector3 at) {
    engine::GameObject* o = Object("Trigger", at);
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return o;
  }
  // A trigger volume away from the line and from the other triggers.
  engine::GameObject* Trigger() { return Trigger({50.0f + 10.0f * static_cast<float>(triggers_++), 0, 0}); }
  template <class T>
  T* Trigger() {
    return Trigger()->AddComponent<T>();
  }
  template <class T>
  T* Trigger(engine::Vector3 at) {
    return Trigger(at)->AddComponent<T>();
  }

  // Puts the line inside the volume at `at` for `frames` frames (at least one physics step, which
  // fires its trigger), then parks it.
  void Enter(engine::Vector3 at, int frames = 2) {
    line_->GetTransform()->SetPosition(at);
    Frames(frames);
    Park();
  }
  void Enter(engine::Component* c) { Enter(c->GetTransform()->Position()); }
  void Park() { line_->GetTransform()->SetPosition(parkAt_); }

  // Fills the line's crown slots (mask bit 0 = Checkpoint1, ...).
  void Crowns(int mask) {
    engine::Ref<Veltor::Checkpoint>* slots[] = {&line_->Checkpoint1, &line_->Checkpoint2, &line_->Checkpoint3};
    for (int i = 0; i < 3; ++i) {
      *slots[i] = nullptr;
      if (mask & (1 << i)) {
        // Inactive, so a real crown does none of its own start-up work here.
        engine::GameObject* o = Object("Crown");
        o->SetActive(false);
        *slots[i] = o->AddComponent<Veltor::Checkpoint>();
      }
    }
  }

  // A controller whose one state `name` raises the object's local y from 0 to 10 over `length` s.
  static std::shared_ptr<engine::AnimatorController> RisingController(const std::string& name = "Rise",
                                                                      float length = 10) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    engine::AnimationCurve curve;
    curve.componentType = "Transform";
    curve.property = "localPosition.y";
    curve.keys = {{0, 0}, {length, 10}};
    clip->AddCurve(curve);
    auto controller = std::make_shared<engine::AnimatorController>("Controller");
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states.push_back({name, clip, 1});
    controller->layers.push_back(layer);
    return controller;
  }

  test_support::TempDir tempDir_{"line-scene-test"};
  const std::filesystem::path dir_ = tempDir_.Path();
  engine::Scene* scene_ = nullptr;
  engine::AudioSource* source_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  Veltor::MainLine* line_ = nullptr;
  // Where Object() puts what it is given no place for, and where Park() leaves the line.
  engine::Vector3 placeAt_{};
  engine::Vector3 parkAt_{0, -100, 0};
  int triggers_ = 0;
};

}  // namespace test_support

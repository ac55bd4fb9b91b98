#pragma once
// A stage with a director (not playing on awake), a global post-processing volume whose profile
// holds all six effects at their defaults, and a material; each test gives the director a timeline
// written in place and applies it at chosen times.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Director.h"
#include "engine/anim/Timeline.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/sequencer/SequencerTracks.h"

class SequencerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Tweens::Clear();
    engine::AnimModule::Install();
    // As in the game, the renderer comes first: clips name fog modes by the names it registers.
    engine::Renderer::Install(engine::RenderBackend::CreateNull());
    SequencerTracks::Register();
    engine::RenderSettings::Reset();
    engine::SceneManager::CreateScene("Sequencer");
    director = engine::GameObject::Create("Stage")->AddComponent<engine::Director>();
    director->playOnAwake = false;
    volumeObject = engine::GameObject::Create("Post");
    volume = volumeObject->AddComponent<engine::PostProcessVolume>();
    profile = std::make_shared<engine::PostProcessProfile>("Profile");
    profile->AddSettings<engine::AmbientOcclusion>();
    profile->AddSettings<engine::Bloom>();
    profile->AddSettings<engine::ColorGrading>();
    profile->AddSettings<engine::DepthOfField>();
    profile->AddSettings<engine::MotionBlur>();
    profile->AddSettings<engine::Vignette>();
    volume->profile = profile;
    material = std::make_shared<engine::Material>("Standard", "Paint");
    material->SetMainColor({0.2f, 0.2f, 0.2f, 1});
    material->SetColor("_EmissionColor", {0, 0, 0, 1});
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Renderer::Uninstall();
    engine::RenderSettings::Reset();
  }

  // One track of `type` holding `clips`, bound to what the family drives.
  bool Use(const std::string& type, const nlohmann::json& clips) {
    return UseTracks({{{"type", type}, {"clips", clips}}});
  }
  bool UseTracks(const nlohmann::json& tracks) {
    auto timeline = engine::Timeline::FromJson({{"tracks", tracks}}, "Test");
    if (!timeline) return false;
    director->SetTimeline(timeline);
    for (size_t i = 0; i < timeline->tracks.size(); ++i) {
      const std::string& type = timeline->tracks[i].type;
      if (type == "Material")
        director->SetBinding(static_cast<int>(i), material.get());
      else if (type != "Fog" && type != "Environment")
        director->SetBinding(static_cast<int>(i), volume);
    }
    return true;
  }
  void At(double seconds) {
    director->SetTime(seconds);
    director->Evaluate();
  }

  template <class T>
  T& Effect() {
    return *profile->GetSetting<T>();
  }

 public:
  engine::Director* director = nullptr;
  engine::GameObject* volumeObject = nullptr;
  engine::PostProcessVolume* volume = nullptr;
  std::shared_ptr<engine::PostProcessProfile> profile;
  std::shared_ptr<engine::Material> material;
};

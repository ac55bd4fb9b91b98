// A level started after the options were set: its camera gets the post-processing switch, which
// switches the level's volumes by the stored option.
#include <gtest/gtest.h>

#include "OptionsFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PostProcessVolume.h"
#include "gameplay/line/MainLine.h"
#include "storage/FunctionHelper.h"
#include "storage/settings/LevelPostProcessing.h"

namespace options_test {
namespace {

TEST_F(OptionsFixture, TheLevelCameraSwitchesTheLevelsVolumesByTheOption) {
  for (bool option : {true, false}) {
    SCOPED_TRACE(option);
    Veltor::NewUI::FunctionHelper::SetPreference(Veltor::NewUI::PrefKeys::GamePostProcessing, option);
    engine::PostProcessVolume* volume = nullptr;
    app::RunOptions o;
    o.scene = "TestLevel";
    o.frames = 30;
    // The level's own volume, there before its first frame as an authored one would be.
    o.beforeFrame = [&volume, option] {
      if (volume) return;
      volume = engine::GameObject::Create("LevelVolume")->AddComponent<engine::PostProcessVolume>();
      volume->SetEnabled(!option);
    };
    ASSERT_TRUE(app::GameRunner::Run(o).loaded);
    auto lines = engine::FindObjectsOfType<Veltor::MainLine>();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(lines.front()->sceneCamera);
    EXPECT_NE(lines.front()->sceneCamera->GetGameObject()->GetComponent<Veltor::NewUI::LevelPostProcessing>(), nullptr);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Enabled(), option);
    engine::FrameLoop::ResetWorld();
  }
}

}  // namespace
}  // namespace options_test

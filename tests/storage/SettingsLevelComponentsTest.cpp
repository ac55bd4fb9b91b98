// The components of level scenes that put the stored settings into effect when a level starts, and
// the start-up that does the same for the whole game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StorageFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "storage/FunctionHelper.h"
#include "storage/settings/GameDisplay.h"
#include "storage/settings/HighlightColor.h"
#include "storage/settings/LevelPostProcessing.h"
#include "storage/settings/MobileActive.h"
#include "storage/settings/SetObjectByQuality.h"
#include "storage/settings/StoredSettings.h"
#include "storage/settings/WaterSurface.h"

namespace Veltor::NewUI {
namespace {

constexpr double kFrame = 1.0 / 60;

// Quality level, listener volume, display and world are process-wide, so each test puts them back
// before it begins; a value left by one test could otherwise satisfy or spoil the next.
class SettingsLevelTest : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    engine::FrameLoop::ResetWorld();
    engine::QualitySettings::Load();
    // The start-up test leaves the volume at 0.25, and the fresh store test expects 1.
    engine::AudioListener::SetVolume(1);
    // With no display handed in, GameDisplay::Get() still answers; the command line test below
    // reads a width of 1280 from it.
    GameDisplay::Install(nullptr);
  }
  void TearDown() override {
    // The world goes first, while the store is still open, because StorageFixture::TearDown closes
    // the preferences that the components here read.
    engine::FrameLoop::ResetWorld();
    GameDisplay::Install(nullptr);
    StorageFixture::TearDown();
  }
};

TEST_F(SettingsLevelTest, PostProcessingVolumesFollowTheStoredSwitchInactiveOnesToo) {
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    FunctionHelper::SetPreference(PrefKeys::GamePostProcessing, stored);
    auto* shown = engine::GameObject::Create("Volume")->AddComponent<engine::PostProcessVolume>();
    // The hidden volume sits on an inactive object, which a search limited to active objects would
    // pass over.
    engine::GameObject* hiddenObject = engine::GameObject::Create("HiddenVolume");
    auto* hidden = hiddenObject->AddComponent<engine::PostProcessVolume>();
    hiddenObject->SetActive(false);
    // Both volumes start opposite to the stored value, so the checks hold only if
    // LevelPostProcessing really wrote to them, for true as well as for false.
    shown->SetEnabled(!stored);
    hidden->SetEnabled(!stored);
    engine::GameObject::Create("Camera")->AddComponent<LevelPostProcessing>();
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(shown->Enabled(), stored);
    EXPECT_EQ(hidden->Enabled(), stored);
    // Clears the volumes and the component of this round, so that the second one starts with its
    // own objects alone.
    engine::FrameLoop::ResetWorld();
  }
}

// Runs two frames with a colour change between them: red in the first, blue in the second. A
// component that copied the colour just once would leave the image red and fail.
TEST_F(SettingsLevelTest, HighlightFollowsTheLineOnlyWhenSwitchedOn) {
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    FunctionHelper::SetPreference(PrefKeys::GameLineColorHighlight, stored);
    auto material = std::make_shared<engine::Material>();
    material->SetMainColor({1, 0, 0, 1});
    engine::GameObject* object = engine::GameObject::Create("Highlight");
    auto* image = object->AddComponent<engine::Image>();
    // Grey is neither the line's colour nor the transparent result, so an image that nobody
    // touched fails in both rounds.
    image->color = {0.5f, 0.5f, 0.5f, 1};
    auto* highlight = object->AddComponent<HighlightColor>();
    highlight->lineMaterial = material;
    highlight->image = image;
    engine::FrameLoop::RunFrame(kFrame);
    material->SetMainColor({0, 0.5f, 1, 1});
    engine::FrameLoop::RunFrame(kFrame);
    if (stored) {
      EXPECT_EQ(image->color, engine::Color(0, 0.5f, 1, 1));
    } else {
      // Switched off, the highlight is not merely left alone: all four channels become 0, alpha
      // included, so the image no longer shows.
      EXPECT_EQ(image->color, engine::Color(0, 0, 0, 0));
    }
    engine::FrameLoop::ResetWorld();
  }
}

// A water component that counts the surfaces it built.
class FakeWater : public engine::Behaviour, public WaterSurface {
 public:
  void GenerateSurfaceOnce() override { ++generated; }
  int generated = 0;
};

// With the current level at 1, the Medium entry stays as it is while the High and Ultra entries
// are simplified. An entry whose quality equals the current level therefore counts as affordable.
TEST_F(SettingsLevelTest, SimplifiesOnlyWhatNeedsAHigherQualityThanTheCurrent) {
  engine::QualitySettings::SetQualityLevel(1);
  using Q = SetObjectByQuality;
  auto make = [](const char* name) { return engine::GameObject::Create(name); };
  engine::GameObject* medium = make("MediumTree");
  engine::GameObject* high = make("HighTree");
  engine::GameObject* water = make("Water");
  auto* waterComponent = water->AddComponent<FakeWater>();
  engine::GameObject* ultra = make("UltraRock");
  auto* mesh = ultra->AddComponent<engine::MeshRenderer>();
  engine::GameObject* replacer = make("CheapRock");
  // Starts inactive, so finding it active afterwards proves that the Replace entry switched it on.
  replacer->SetActive(false);

  auto* simplifier = make("Quality")->AddComponent<Q>();
  simplifier->qualityObjects = {
      {Q::Quality::Medium, medium, Q::ObjectType::WholeObject, Q::Method::SetDisplay, nullptr},
      {Q::Quality::High, high, Q::ObjectType::WholeObject, Q::Method::SetDisplay, nullptr},
      {Q::Quality::High, water, Q::ObjectType::WaterSurface, Q::Method::SetDisplay, nullptr},
      {Q::Quality::Ultra, ultra, Q::ObjectType::MeshOnly, Q::Method::Replace, replacer},
  };
  // Capturing starts just before the frame, so the list compared below holds nothing from the
  // setup.
  engine::LogCapture cap;
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(medium->ActiveSelf());
  EXPECT_FALSE(high->ActiveSelf());
  // Water is simplified by building its surface a single time and then disabling the component, so
  // the surface is no longer kept up by it.
  EXPECT_EQ(waterComponent->generated, 1);
  EXPECT_FALSE(waterComponent->Enabled());
  // MeshOnly turns off the renderer and leaves the object active, so whatever else hangs on the
  // object goes on working.
  EXPECT_TRUE(ultra->ActiveSelf());
  EXPECT_FALSE(mesh->Enabled());
  EXPECT_TRUE(replacer->ActiveSelf());
  std::vector<std::string> lines;
  for (const auto& l : cap.Lines()) lines.push_back(l.text);
  // Comparing the whole list pins the order of the entries and also that MediumTree, which was
  // left alone, is not logged.
  EXPECT_EQ(lines, (std::vector<std::string>{"Game object [HighTree] is set according to current quality.",
                                             "Game object [Water] is set according to current quality.",
                                             "Game object [UltraRock] is set according to current quality."}));
}

TEST_F(SettingsLevelTest, PhoneObjectsTakeTheirListedState) {
  engine::GameObject* shown = engine::GameObject::Create("TouchHint");
  shown->SetActive(false);
  engine::GameObject* hidden = engine::GameObject::Create("DesktopHint");
  auto* mobile = engine::GameObject::Create("Mobile")->AddComponent<MobileActive>();
  // Each object starts in the state opposite to its listed one. The null entry stands for a slot
  // without an object and must be skipped without a crash.
  mobile->objects = {{shown, true}, {hidden, false}, {nullptr, true}};
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(SettingsLevelTest, StartUpPutsTheStoredSettingsIntoEffect) {
  FunctionHelper::SetPreference(PrefKeys::GameVolume, 0.25f);
  FunctionHelper::SetPreference(PrefKeys::GameVideoQuality, 0);
  // This is a level, not a sample count: level 2 means 4 samples, which is what the check below
  // expects.
  FunctionHelper::SetPreference(PrefKeys::GameAntiAliasing, 2);
  FunctionHelper::SetPreference(PrefKeys::GameShadow, 1);
  FunctionHelper::SetPreference(PrefKeys::GameFullScreen, 1);
  FunctionHelper::SetPreference(PrefKeys::GameWindowWidth, 1600);
  FunctionHelper::SetPreference(PrefKeys::GameWindowHeight, 900);
  // The quality level has to be set before anti-aliasing and shadows, since choosing a level
  // brings its own values for both and would overwrite the player's.
  StoredSettings::Apply();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.25f);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  // The low level has neither; the player's choices are laid over it.
  EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 4);
  EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::All);
  EXPECT_TRUE(GameDisplay::Get().FullScreen());
  // Only width and height were stored; the refresh rate of 60 does not come from the store.
  EXPECT_EQ(GameDisplay::Get().Current(), (ScreenResolution{1600, 900, 60}));
}

TEST_F(SettingsLevelTest, TheCommandLineWindowWinsOverTheStoredOne) {
  FunctionHelper::SetPreference(PrefKeys::GameFullScreen, 1);
  FunctionHelper::SetPreference(PrefKeys::GameWindowWidth, 1600);
  FunctionHelper::SetPreference(PrefKeys::GameWindowHeight, 900);
  // The flags only say that the command line decided size and mode. Apply must then leave the
  // window as it finds it, so neither the stored 1600 nor full screen shows up.
  StoredSettings::Apply({.sizeGiven = true, .fullScreenGiven = true});
  EXPECT_FALSE(GameDisplay::Get().FullScreen());
  EXPECT_EQ(GameDisplay::Get().Current().width, 1280);
}

TEST_F(SettingsLevelTest, AFreshStoreStartsWithTheDefaultsAndWritesNothing) {
  StoredSettings::Apply();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 0);
  EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::Disable);
  // Reading a default must not store it, or it would later pass for a choice the player made.
  EXPECT_TRUE(engine::Prefs::Keys().empty());
}

}  // namespace
}  // namespace Veltor::NewUI

#pragma once
// The options page scene run headless over a store of its own, with every process-wide setting put
// back as a fresh start has it: quality levels, output volume, language, the display stand-in and the
// page's static mirrors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../../support/TempDir.h"
#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/UiDump.h"
#include "storage/GameLanguageManager.h"
#include "storage/settings/GameDisplay.h"
#include "ui/options/GameFullScreen.h"
#include "ui/options/GameHighlightLineColor.h"
#include "ui/options/GamePercentageDisplay.h"
#include "ui/options/GameQualityController.h"

namespace options_test {

inline constexpr const char* kPage = "Canvas/OptionsPage/Content/";

class OptionsFixture : public ::testing::Test {
 protected:
  // The device the game's set-up opened closes with the suite, not at exit.
  static void TearDownTestSuite() { engine::Audio::Shutdown(); }
  void SetUp() override {
    app::GameSetup::Install({true});
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Prefs::Open(dir_.File("prefs.db"));
    using namespace Veltor::NewUI;
    GameLanguageManager::SetRunLanguage(Language::en_us);
    GameLanguageManager::Reset();
    GameDisplay::Install(nullptr);
    engine::QualitySettings::Load();
    engine::AudioListener::SetVolume(1);
    GameQualityController::CurrentPostProcessing = false;
    GameHighlightLineColor::CurrentColorToggle = false;
    GamePercentageDisplay::CurrentPercentageToggle = true;
    GameFullScreen::CurrentFullScreen = false;
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Prefs::Close();
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(std::nullopt);
    Veltor::NewUI::GameLanguageManager::Reset();
    Veltor::NewUI::GameDisplay::Install(nullptr);
  }

  // Loads the page's scene and runs a few frames: the page is open and its settings have started.
  static void OpenPage() {
    app::RunOptions o;
    o.scene = "Options";
    o.frames = 5;
    ASSERT_TRUE(app::GameRunner::Run(o).loaded);
  }
  static void Frames(int n) {
    app::RunOptions o;
    o.frames = n;
    app::GameRunner::Run(o);
  }

  template <class T>
  static T* Page() {
    engine::GameObject* root = engine::GameObject::Find("OptionsPage");
    return root ? root->GetComponent<T>() : nullptr;
  }

  static nlohmann::json Element(const std::string& path) {
    const auto dump = nlohmann::json::parse(engine::UiDump::ToJson());
    for (const auto& e : dump["elements"])
      if (e["path"] == path) return e;
    return nullptr;
  }
  static std::string TextAt(const std::string& path) {
    const auto e = Element(kPage + path);
    return e.is_null() || !e.contains("text") ? "<none>" : e["text"].get<std::string>();
  }
  static bool Shown(const std::string& path) {
    const auto e = Element(kPage + path);
    return !e.is_null() && e["visible"].get<bool>();
  }
  // A click at the element's centre, then frames for the change to show.
  static void Click(const std::string& path, int frames = 3) {
    const auto e = Element(kPage + path);
    ASSERT_FALSE(e.is_null()) << "no element " << path;
    const auto& r = e["rect"];
    app::ScriptedInput in;
    in.kind = app::ScriptedInput::Kind::Click;
    in.position = {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    app::RunOptions o;
    o.frames = frames;
    o.inputs = {in};
    app::GameRunner::Run(o);
  }
  static void Key(engine::KeyCode key, int frames = 3) {
    app::ScriptedInput in;
    in.kind = app::ScriptedInput::Kind::Key;
    in.key = key;
    app::RunOptions o;
    o.frames = frames;
    o.inputs = {in};
    app::GameRunner::Run(o);
  }

  test_support::TempDir dir_{"linegame-options"};
};

}  // namespace options_test

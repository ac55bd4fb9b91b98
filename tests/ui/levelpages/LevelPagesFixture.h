#pragma once
// Level1 loaded with the whole game set up headless (null renderer, offline audio), a store of its
// own and English texts, prepared until its line takes taps. The pages are the level's own, from
// its template.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../support/HeadlessGame.h"
#include "../../support/TempDir.h"
#include "app/GameSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"
#include "storage/GameLanguageManager.h"
#include "ui/levelpages/MainPageController.h"
#include "ui/levelpages/PausePageController.h"
#include "ui/levelpages/RevivalPageController.h"
#include "ui/levelpages/StartPageController.h"

namespace levelpages_test {

inline constexpr double kFrame = 1.0 / 60;

class LevelPagesFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir("linegame-levelpages");
    test_support::InstallHeadlessGame(dir_->File("prefs.db"));
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(Veltor::NewUI::Language::en_us);
    Veltor::NewUI::GameLanguageManager::Reset();
  }
  static void TearDownTestSuite() {
    test_support::CloseHeadlessGame();
    engine::Audio::Shutdown();
    Veltor::NewUI::GameLanguageManager::Reset();
    delete dir_;
  }

  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine::Prefs::DeleteAll();
    engine::SceneManager::LoadScene("Level1");
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Level1");
    ASSERT_TRUE(RunUntil([] { return Line() && Line()->allowClick; }));
    ASSERT_TRUE(Start() && Pause() && Revival() && Result());
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Time::SetTimeScale(1);
  }

  static Veltor::MainLine* Line() { return Veltor::MainLine::Instance(); }
  static Veltor::NewUI::StartPageController* Start() { return Veltor::NewUI::StartPageController::Instance(); }
  static Veltor::NewUI::PausePageController* Pause() { return Veltor::NewUI::PausePageController::Instance(); }
  static Veltor::NewUI::RevivalPageController* Revival() { return Veltor::NewUI::RevivalPageController::Instance(); }
  static Veltor::NewUI::MainPageController* Result() { return Veltor::NewUI::MainPageController::Instance(); }

  static void Frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(frame);
  }
  // Frames until `done` holds; false when it does not within `seconds` of frames.
  static bool RunUntil(const std::function<bool()>& done, double seconds = 10, double frame = kFrame) {
    for (double t = 0; t < seconds; t += frame) {
      if (done()) return true;
      engine::FrameLoop::RunFrame(frame);
    }
    return done();
  }
  // A key pressed and released: the press is seen by the next frame, the release by the one after;
  // both run.
  static void Key(engine::KeyCode key, double frame = kFrame) {
    engine::Input::InjectKey(key, true, engine::Time::UnscaledTime());
    engine::Input::InjectKey(key, false, engine::Time::UnscaledTime());
    engine::FrameLoop::RunFrame(frame);
    engine::FrameLoop::RunFrame(frame);
  }
  // The first tap: the run starts.
  static void StartRun() {
    engine::Input::InjectTap({10, 10}, engine::Time::UnscaledTime());
    Frames(1);
    ASSERT_TRUE(Line()->Started);
  }
  static std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* go = events ? events->CurrentSelectedGameObject() : nullptr;
    return go ? go->Name() : "";
  }

  engine::LogCapture log_;

 private:
  static inline test_support::TempDir* dir_ = nullptr;
};

}  // namespace levelpages_test

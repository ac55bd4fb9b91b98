#pragma once
// Loads the test level headless (offline audio, the null renderer) into a fresh world with a fresh
// preference store, and steps the real frame loop at 1/60 s with taps at chosen game times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "../support/HeadlessRun.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "gameplay/line/GameplayTypes.h"
#include "gameplay/line/MainLine.h"
#include "storage/LevelDataStorage.h"

namespace gameplay_test {

using test_support::kFrame;

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::InstallHeadlessEngine();
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Physics::ApplySettings();
    Veltor::RegisterGameplayTypes();
    Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
    char pattern[] = "/tmp/gameplay-test-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "";
    ASSERT_FALSE(dir_.empty());
    engine::Prefs::Open(dir_ + "/prefs.db");
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(kFrame);
  }
  // Runs frames until game time reaches `t` (or `limit` frames have run).
  void RunUntil(double t, int limit = 100000) {
    while (engine::Time::GameTime() + 1e-9 < t && limit-- > 0) engine::FrameLoop::RunFrame(kFrame);
  }
  // A tap seen by the next frame; runs that frame.
  void Tap() { test_support::TapAndFrame(); }

  std::string dir_;
};

// The test level, loaded and prepared (the music cue done, taps accepted).
class LevelFixture : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    capture_ = std::make_unique<engine::LogCapture>();
    Load();
  }
  void TearDown() override {
    capture_.reset();
    World::TearDown();
  }
  virtual void BeforeLoad() {}

  void Load() {
    BeforeLoad();
    engine::SceneManager::LoadScene("TestLevel");
    line_ = Veltor::MainLine::Instance();
    ASSERT_NE(line_, nullptr) << "the test level did not load";
    if (!test_support::RunUntilPrepared(*line_))
      for (auto& l : capture_->Lines()) std::cerr << l.text << "\n";
    ASSERT_TRUE(line_->allowClick) << "preparation did not finish";
  }

  engine::Vector3 Position() const { return line_->GetTransform()->Position(); }
  float Yaw() const { return line_->GetTransform()->EulerAngles().y; }
  const engine::LogCapture& Log() const { return *capture_; }

  // Plays the scripted route: start, the two turns, then frames until `seconds` after the start.
  void PlayRoute(double seconds) {
    Tap();
    start_ = engine::Time::GameTime();
    RunUntil(start_ + 1.0);
    Tap();
    RunUntil(start_ + 2.0);
    Tap();
    RunUntil(start_ + seconds);
  }

  Veltor::MainLine* line_ = nullptr;
  double start_ = 0;
  std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace gameplay_test

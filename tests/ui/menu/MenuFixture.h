/*
 * Runs the whole game inside the test process, with one headless install per suite and a clean
 * world per test. SetUpTestSuite opens the store in a temporary directory and TearDownTestSuite
 * closes it, while SetUp resets what outlives a scene: records, time scale, language and the
 * menu's static index. A test writes its records first, then calls OpenMenu and moves the game on
 * with Run or RunUntil.
 */
#pragma once
// The whole game set up headless (null renderer, offline audio) with a store of its own; each test
// loads the real menu scene after writing the records it needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../support/HeadlessGame.h"
#include "../../support/TempDir.h"
#include "app/GameSetup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "storage/GameLanguageManager.h"
#include "storage/LevelDataStorage.h"
#include "ui/menu/GameMainUIController.h"
#include "ui/menu/LevelCoverImage.h"

namespace menu_test {

inline constexpr double kFrame = 1.0 / 60;

class MenuFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir("linegame-menu");
    test_support::InstallHeadlessGame(dir_->File("prefs.db"));
  }
  static void TearDownTestSuite() {
    // The store is closed before dir_ is deleted, because prefs.db lies in that directory.
    test_support::CloseHeadlessGame();
    Veltor::NewUI::GameLanguageManager::Reset();
    delete dir_;
  }

  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Prefs::DeleteAll();
    engine::Time::SetTimeScale(1);
    Veltor::NewUI::GameLanguageManager::Reset();
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(Veltor::NewUI::Language::en_us);
    Veltor::NewUI::GameMainUIController::CurrentIndex = 0;
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(std::nullopt);
  }

  // Loads the menu and runs until its first page is shown.
  static Veltor::NewUI::GameMainUIController* OpenMenu() {
    engine::SceneManager::LoadScene("NewLevelMenuTest");
    Run(0.1);
    return Veltor::NewUI::GameMainUIController::Instance();
  }
  static void Run(double seconds, double frame = kFrame) {
    // The small tolerance absorbs rounding in the summed steps: Run(0.1) at 1/60 s gives six
    // frames, not a seventh.
    for (double t = 0; t < seconds - 1e-9; t += frame) engine::FrameLoop::RunFrame(frame);
  }
  static bool RunUntil(const std::function<bool()>& done, double seconds = 10, double frame = kFrame) {
    for (double t = 0; t < seconds; t += frame) {
      if (done()) return true;
      engine::FrameLoop::RunFrame(frame);
    }
    // The condition is tested before each frame, so the last frame needs this one more look.
    return done();
  }
  static int LevelCount() { return static_cast<int>(Veltor::NewUI::LevelDataStorage::LevelDictionary.size()); }

  static inline test_support::TempDir* dir_ = nullptr;
};

}  // namespace menu_test

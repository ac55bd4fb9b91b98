#pragma once
// The whole game set up headless (null renderer, offline audio) over an assets folder that is the
// game's own plus the scenes of tests/fixtures/loading (a level whose music is missing), with a
// store of its own. Each test starts in an empty scene "Start" with one marker object.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "storage/GameLanguageManager.h"

namespace loading_test {

inline constexpr double kFrame = 1.0 / 60;

class LoadingFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    dir_ = new test_support::TempDir("linegame-loading");
    const fs::path assets = engine::Resources::Root();
    const fs::path root = dir_->Path() / "assets";
    // A copy, not links: the loader refuses files whose real path leaves the assets folder. The
    // long pieces of music are left out; the levels here use the short test piece.
    fs::copy(assets, root, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(root / "Music"))
      if (entry.path().extension() == ".ogg" && entry.path().stem() != "TestLevel") fs::remove(entry.path());
    const fs::path fixtures = fs::path(LINEGAME_SOURCE_DIR) / "tests/fixtures/loading/Scenes";
    for (const auto& entry : fs::directory_iterator(fixtures))
      fs::copy_file(entry.path(), root / "Scenes" / entry.path().filename());
    oldRoot_ = new fs::path(assets);
    engine::Resources::SetRoot(root);
    test_support::InstallHeadlessGame(dir_->File("prefs.db"));
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(Veltor::NewUI::Language::en_us);
    Veltor::NewUI::GameLanguageManager::Reset();
  }
  static void TearDownTestSuite() {
    test_support::CloseHeadlessGame();
    engine::Resources::SetRoot(*oldRoot_);
    engine::Audio::Shutdown();
    Veltor::NewUI::GameLanguageManager::Reset();
    delete oldRoot_;
    delete dir_;
  }

  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Time::SetTimeScale(1);
    engine::SceneManager::CreateScene("Start");
    marker_ = engine::GameObject::Create("Marker");
  }
  void TearDown() override { engine::FrameLoop::ResetWorld(); }

  static void Run(double seconds, double frame = kFrame) {
    for (double t = 0; t < seconds - 1e-9; t += frame) engine::FrameLoop::RunFrame(frame);
  }
  // Frames until `done` holds; false when it does not within `seconds`.
  static bool RunUntil(const std::function<bool()>& done, double seconds = 10, double frame = kFrame) {
    for (double t = 0; t < seconds; t += frame) {
      if (done()) return true;
      engine::FrameLoop::RunFrame(frame);
    }
    return done();
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }

  engine::Ref<engine::GameObject> marker_;
  engine::LogCapture log_;

 private:
  static inline test_support::TempDir* dir_ = nullptr;
  static inline std::filesystem::path* oldRoot_ = nullptr;
};

}  // namespace loading_test

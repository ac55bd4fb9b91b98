#pragma once
// Stand-ins for the in-level pages (built in ui/): they record what the line asks of them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameplay/pages/LevelPages.h"

namespace gameplay_test {

// Made before the level loads and kept across the load, like pages that come with the scene.
class RecordingPages : public engine::Behaviour,
                       public Veltor::LevelPages::PausePage,
                       public Veltor::LevelPages::RevivalPage,
                       public Veltor::LevelPages::ResultPage,
                       public Veltor::LevelPages::LoadingPage {
 public:
  using Record = Veltor::NewUI::GameDataStorage::LevelData;

  bool paused = false;
  bool loading = false;
  int pauseRequests = 0;
  int revivalShown = 0;
  int resultShown = 0;
  std::vector<std::pair<bool, Record>> results;

  static RecordingPages* Create() {
    engine::GameObject* object = engine::GameObject::Create("Pages");
    engine::SceneManager::DontDestroyOnLoad(object);
    return object->AddComponent<RecordingPages>();
  }

  void Awake() override {
    Veltor::LevelPages::SetPause(this, this);
    Veltor::LevelPages::SetRevival(this, this);
    Veltor::LevelPages::SetResult(this, this);
    Veltor::LevelPages::SetLoading(this, this);
  }

  bool IsGamePaused() const override { return paused; }
  void SetGameState(bool pause) override {
    ++pauseRequests;
    paused = pause;
  }
  void ResetPage() override {}
  void ShowPage() override {}
  void ResetPage(bool) override {}
  void GameOver(bool won, const Record& data) override {
    ++resultShown;
    results.emplace_back(won, data);
  }
  bool IsLoading() const override { return loading; }
};

}  // namespace gameplay_test

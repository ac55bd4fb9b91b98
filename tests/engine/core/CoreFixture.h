#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// Writes every lifecycle call it receives into a shared journal as "name:Call".
class Recorder : public engine::Behaviour {
 public:
  // Journals live in test bodies; tear-down destroys the world after they are gone.
  static inline bool silenced = false;

  explicit Recorder(std::vector<std::string>* journal, std::string tag = {})
      : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnGUI() override { Note("OnGUI"); }

  void Note(const std::string& what) {
    if (!silenced) journal_->push_back((tag_.empty() ? Name() : tag_) + ":" + what);
  }

 private:
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Fresh world and an empty active scene for each test.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::silenced = false;
    engine::Application::SetHeadless(true);
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    Recorder::silenced = true;
    engine::FrameLoop::ResetWorld();
  }
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(dt);
  }
};

#pragma once
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

// A fresh world with the tween system installed; frames of 0.1 s unless told otherwise.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Tweens::Clear();
    engine::Tweens::Install();
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    engine::Tweens::Clear();
    engine::FrameLoop::ResetWorld();
  }
  static void Frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(seconds);
  }
  // A float tween over `value` with the given end and duration.
  static engine::Tween FloatTween(float& value, float end, float duration) {
    return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }
};

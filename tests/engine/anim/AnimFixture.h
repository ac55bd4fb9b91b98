/*
 * Gives each animation test a fresh world with the animation module installed and one scene, plus
 * helpers that run fixed-length frames and build a one-curve clip.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::Tweens::Clear();
    engine::AnimModule::Install();
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override { engine::FrameLoop::ResetWorld(); }
  // Frames of 1/8 s keep the sums exact.
  static void Frames(int n, double seconds = 0.125) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(seconds);
  }
  // A clip moving localPosition.x from 0 to `to` linearly over `length` seconds.
  static std::shared_ptr<engine::AnimationClip> MoveClip(const char* name, float length, float to,
                                                         const char* wrap = "once") {
    // Two keys make x = to * t / length: with length 2 and to 8, x is 2 after 0.5 s. FromJson
    // returns null for a clip it refuses, and that null is passed on to the caller.
    return engine::AnimationClip::FromJson(
        {{"name", name},
         {"wrapMode", wrap},
         {"curves", {{{"type", "Transform"}, {"property", "localPosition.x"}, {"keys", {{0, 0}, {length, to}}}}}}},
        name);
  }
};

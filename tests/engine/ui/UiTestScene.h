/*
 * Lets UI layout and input be tested without a window or GPU. SetUp clears the world, installs the
 * UI module, creates a scene and only then installs the renderer at 1920 x 1080; TearDown removes
 * the renderer before clearing the world again. A test builds a canvas, hangs elements on it, adds
 * images to those and calls Frame to advance the engine by one step.
 */
#pragma once
// A headless UI world for tests: the null renderer behind the UI wrapper, a screen of a chosen
// size, and helpers that build canvases and elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiUpdate.h"

namespace uitest {

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::UiModule::Install();
    engine::SceneManager::CreateScene("Test");
    backend_ = engine::RenderBackend::CreateNull();
    engine::Renderer::Install(engine::UiRenderer::WrapBackend(backend_));
    engine::Renderer::SetScreenSize(1920, 1080);
  }
  void TearDown() override {
    engine::Renderer::Uninstall();
    engine::FrameLoop::ResetWorld();
  }
  static void Screen(int w, int h) { engine::Renderer::SetScreenSize(w, h); }

  // A root overlay canvas; with a reference resolution, scaled to the screen by width/height match.
  static engine::GameObject* Canvas(int order = 0, float referenceWidth = 0, float referenceHeight = 0,
                                    float match = 0) {
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    // Without a reference width the canvas gets no scaler, and the height and match arguments have
    // no effect. A caller that gives a width must give a height too, as its default is 0.
    if (referenceWidth > 0) {
      auto* s = go->AddComponent<engine::CanvasScaler>();
      s->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
      s->referenceResolution = {referenceWidth, referenceHeight};
      s->matchWidthOrHeight = match;
    }
    return go;
  }
  // The defaults make a 100 x 100 box in the middle of the parent: directly under an unscaled 1920
  // x 1080 canvas it starts at (910, 490).
  static engine::RectTransform* Element(engine::GameObject* parent, const std::string& name,
                                        engine::Vector2 anchorMin = {0.5f, 0.5f},
                                        engine::Vector2 anchorMax = {0.5f, 0.5f}, engine::Vector2 pivot = {0.5f, 0.5f},
                                        engine::Vector2 position = {0, 0}, engine::Vector2 size = {100, 100}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
  }
  static engine::Image* ImageOn(engine::RectTransform* rt, engine::Color c = engine::Color::White()) {
    auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
    image->color = c;
    return image;
  }
  static void Frame() { engine::FrameLoop::RunFrame(1.0 / 60); }

  std::shared_ptr<engine::RenderBackend> backend_;
};

// Copies the rectangle first, so the argument is evaluated once even if it is a call. The do-while
// wrapper makes the checks one statement, usable in an unbraced if, and the streamed word tells
// which value was off.
#define EXPECT_RECT_NEAR(actual, ex, ey, ew, eh)   \
  do {                                             \
    const engine::Rect r_ = (actual);              \
    EXPECT_NEAR(r_.x, (ex), 1e-3f) << "x";         \
    EXPECT_NEAR(r_.y, (ey), 1e-3f) << "y";         \
    EXPECT_NEAR(r_.width, (ew), 1e-3f) << "width"; \
    EXPECT_NEAR(r_.height, (eh), 1e-3f) << "h";    \
  } while (0)

}  // namespace uitest

/*
 * Gives each test a fresh 800 x 600 world and drives it the way a player would. Builders create
 * objects under a canvas, gesture helpers inject input and then run frames, and the test reads the
 * controls afterwards. Input only counts once a frame has run, which is why the gestures end with
 * one. World, input and renderer are reached through static calls and so outlast a single test,
 * which is why both SetUp and TearDown reset them.
 */
#pragma once
// A headless world for the controls: the null renderer behind the UI, input, an event system, and
// helpers that build canvases, controls and pointer gestures (positions in screen pixels, y up).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/src/WidgetTypes.h"

namespace widgettest {

using namespace engine;

class WidgetScene : public ::testing::Test {
 protected:
  // Some tests call this again in a loop without a TearDown first, so it must cope with a world
  // that is already set up.
  void SetUp() override {
    FrameLoop::ResetWorld();
    DataModule::Install();
    UiModule::Install();
    RegisterWidgetTypes();
    Input::Install();
    Input::Reset();
    Input::SetPlatform({});
    // Kept equal to the renderer's size below, so injected pointer pixels and canvas pixels agree.
    Input::SetScreenSize(800, 600);
    SceneManager::CreateScene("Test");
    backend_ = RenderBackend::CreateNull();
    Renderer::Install(UiRenderer::WrapBackend(backend_));
    Renderer::SetScreenSize(800, 600);
    events_ = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  // Taking the world down can still send pointer exits, so whatever a handler writes to must
  // outlive this call; a test body's locals do not.
  void TearDown() override {
    Renderer::Uninstall();
    FrameLoop::ResetWorld();
    Input::Reset();
  }

  static GameObject* MakeCanvas(int order = 0) {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // An element placed by its lower-left corner and size, anchored at the parent's lower left.
  static RectTransform* Box(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the plain size, and the zero pivot makes
    // anchoredPosition the lower-left corner.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    return rt;
  }
  static RectTransform* Stretch(GameObject* parent, const std::string& name) {
    RectTransform* rt = Box(parent, name, {0, 0, 0, 0});
    // Spread anchors with a zero sizeDelta make the box match its parent's and follow its size.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return rt;
  }
  // A button with an image as its target graphic, tints applied at once.
  static Button* MakeButton(GameObject* parent, const std::string& name, Rect r) {
    RectTransform* rt = Box(parent, name, r);
    rt->GetGameObject()->AddComponent<Image>();
    auto* b = rt->GetGameObject()->AddComponent<Button>();
    b->colors.fadeDuration = 0;
    return b;
  }
  static Text* Label(GameObject* parent, const std::string& name, Rect r) {
    Font::Install();
    Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    RectTransform* rt = Box(parent, name, r);
    auto* t = rt->GetGameObject()->AddComponent<Text>();
    t->font = Resources::Load<Font>("Fonts/General_Regular");
    t->fontSize = 20;
    return t;
  }

  static void Frame(double seconds = 1.0 / 60) { FrameLoop::RunFrame(seconds); }
  static void MoveTo(Vector2 p) {
    Input::InjectMouseMove(p, 0);
    Frame();
  }
  static void Press(Vector2 p) {
    // Moves and presses within one frame, with no hover frame between. The button stays down until
    // Release.
    Input::InjectMouseMove(p, 0);
    Input::InjectMouseButton(0, true, p, 0);
    Frame();
  }
  static void Release(Vector2 p) {
    Input::InjectMouseMove(p, 0);
    Input::InjectMouseButton(0, false, p, 0);
    Frame();
  }
  static void Click(Vector2 p) {
    Press(p);
    Release(p);
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  static void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      // From x 200 to 400 in 4 steps the pointer visits 250, 300, 350 and 400. The last t is
      // exactly 1, so Release adds no further movement.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Input::InjectMouseMove(from + (to - from) * t, 0);
      Frame();
    }
    Release(to);
  }
  static void Key(KeyCode k) {
    Input::InjectKey(k, true, 0);
    Frame();
    Input::InjectKey(k, false, 0);
    Frame();
  }
  static void Type(const std::string& utf8) {
    Input::InjectText(utf8);
    Frame();
  }
  GameObject* Selected() const { return events_->CurrentSelectedGameObject(); }

  std::shared_ptr<RenderBackend> backend_;
  // Not owned: the component belongs to the world, and each SetUp replaces the pointer.
  EventSystem* events_ = nullptr;
};

}  // namespace widgettest

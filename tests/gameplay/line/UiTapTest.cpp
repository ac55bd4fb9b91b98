// A tap that lands on the UI belongs to the UI: it does not start the run.
#include "LevelFixture.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "gameplay/line/FunctionHelperGameplay.h"

namespace gameplay_test {
namespace {

using UiTapTest = LevelFixture;

TEST_F(UiTapTest, StartingTapOnAButtonDoesNotStartTheRun) {
  engine::UiModule::Install();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::GameObject::Create("Pause");
  go->GetTransform()->SetParent(canvas->GetTransform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {200, 200};  // covers the test tap at (100, 100)
  go->AddComponent<engine::Image>();
  int clicks = 0;
  go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  EXPECT_TRUE(Veltor::NewUI::FunctionHelperGameplay::CheckRaycastObjects({100, 100}));
  EXPECT_FALSE(Veltor::NewUI::FunctionHelperGameplay::CheckRaycastObjects({300, 300}));
  Tap();
  Frames(2);
  EXPECT_FALSE(line_->Started);
  EXPECT_EQ(clicks, 1);
  // A key standing in for a tap points at nothing: it starts the run.
  engine::Input::InjectKey(engine::KeyCode::Space, true, engine::Time::UnscaledTime());
  Frames(1);
  EXPECT_TRUE(line_->Started);
}

}  // namespace
}  // namespace gameplay_test

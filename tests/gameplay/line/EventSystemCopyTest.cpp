// Every level ends up with exactly one UI event system, whether its scene brought one or not.
#include <string>

#include "../../support/ScratchAssets.h"
#include "LevelFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"

namespace gameplay_test {
namespace {

class EventSystemCopyTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    engine::UiModule::Install();
  }
  static int EventSystems() { return static_cast<int>(engine::FindObjectsOfType<engine::EventSystem>(true).size()); }
};

TEST_F(EventSystemCopyTest, SceneWithItsOwnKeepsItAndGetsNoSecond) {
  struct Case {
    const char* name;
    bool sceneHasOne;
  };
  // The scene's own system comes after the line, so it is not enabled yet when the line wakes.
  const std::string line =
      R"({"id": 1, "name": "Line", "transform": {}, "components": [{"type": "MainLine", "currentLevelKey": "Level1",
          "eventPrefab": {"asset": "Prefabs/EventSystem"}}]})";
  const std::string own = R"({"id": 2, "name": "OwnEvents", "transform": {}, "components": [{"type": "EventSystem"}]})";
  for (const Case& c : {Case{"without", false}, Case{"with", true}}) {
    SCOPED_TRACE(c.name);
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene(c.name);
    const std::string doc =
        R"({"format": 1, "objects": [)" + line + (c.sceneHasOne ? ", " + own : std::string()) + "]}";
    ASSERT_FALSE(test_support::BuildDocument(doc, c.name).empty());
    Frames(2);
    EXPECT_EQ(EventSystems(), 1);
    engine::EventSystem* current = engine::EventSystem::Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetGameObject()->Name(), c.sceneHasOne ? "OwnEvents" : "EventSystem");
  }
}

}  // namespace
}  // namespace gameplay_test

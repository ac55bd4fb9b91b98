/*
 * Tests scene loading with scenes built in code, so no scene files are needed. The source checks a
 * name, prepares it and then builds one object called "root of" plus the name; the tests look for
 * that object to see which scene is present. They cover replacing a scene, holding back
 * activation, and loads that fail.
 */
#include <map>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Scenes made by code: each builds one named object.
class CodeScenes : public SceneSource {
 public:
  struct Name : Prepared {
    std::string name;
  };
  bool Exists(const std::string& name) const override { return name != "Missing"; }
  std::shared_ptr<Prepared> Prepare(const std::string& name) const override {
    if (name == "Broken") {
      Log::Error("Scenes/Broken.scene.json: bad document");
      // Null reports a scene that exists but cannot be prepared; the load then ends without
      // success.
      return nullptr;
    }
    auto p = std::make_shared<Name>();
    p->name = name;
    return p;
  }
  bool Build(const Prepared& prepared, Scene& scene) const override {
    // The cast relies on Prepare handing out nothing but Name objects.
    GameObject::Create("root of " + static_cast<const Name&>(prepared).name, &scene);
    return true;
  }
};

class SceneManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SceneManager::SetSource(std::make_shared<CodeScenes>());
  }
};

}  // namespace

TEST_F(SceneManagerTest, LoadReplacesTheSceneButKeepsSurvivors) {
  // Outside a frame the scene is loaded at once.
  SceneManager::LoadScene("One");
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
  Ref<GameObject> one = GameObject::Find("root of One");
  ASSERT_TRUE(one);
  Ref<GameObject> keeper = GameObject::Create("keeper");
  GameObject* keeperChild = GameObject::Create("keeper child");
  keeperChild->GetTransform()->SetParent(keeper->GetTransform());
  // Only the parent is marked; its child survives with it.
  SceneManager::DontDestroyOnLoad(keeper.Get());

  // Inside a frame the load waits for the end of the frame.
  class Loader : public Behaviour {
    void Update() override {
      if (!done) SceneManager::LoadScene("Two");
      done = true;
    }
    bool done = false;
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
  EXPECT_FALSE(one);
  EXPECT_TRUE(keeper);
  EXPECT_NE(GameObject::Find("keeper child"), nullptr);
  EXPECT_NE(GameObject::Find("root of Two"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadWithHeldActivationStopsAtNinetyPercent) {
  auto op = SceneManager::LoadSceneAsync("Held");
  // Cleared before the first frame runs, so the scene cannot activate early.
  op->allowSceneActivation = false;
  for (int i = 0; i < 50 && op->Progress() < 0.9f; ++i) Frames(1);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  Frames(5);
  EXPECT_FALSE(op->IsDone());
  // While progress is held at 0.9, the new scene's object has not been built.
  EXPECT_EQ(GameObject::Find("root of Held"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Held");
  EXPECT_NE(GameObject::Find("root of Held"), nullptr);
}

TEST_F(SceneManagerTest, UnknownOrBrokenSceneChangesNothing) {
  SceneManager::LoadScene("One");
  LogCapture cap;
  SceneManager::LoadScene("Missing");
  EXPECT_TRUE(cap.ContainsSubstring("[SceneManager] Scene 'Missing' couldn't be loaded"));
  auto op = SceneManager::LoadSceneAsync("Broken");
  for (int i = 0; i < 50 && !op->IsDone(); ++i) Frames(1);
  // A failed load still counts as done, so a loop waiting for it comes to an end; Succeeded tells
  // the two outcomes apart.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Succeeded());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
  EXPECT_NE(GameObject::Find("root of One"), nullptr);
}

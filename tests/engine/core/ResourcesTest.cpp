#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Picture : public Asset {};

class ResourcesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    oldRoot_ = Resources::Root();
    root_ = fs::temp_directory_path() / ("linegame-res-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Texts");
    std::ofstream(root_ / "Texts/hello.txt") << "hello";
    std::ofstream(root_ / "Texts/image.png") << "not really";
    Resources::SetRoot(root_);
    Resources::RegisterType<Picture>("Picture", {".pic"}, [](const fs::path&) { return std::make_shared<Picture>(); });
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot_);
    fs::remove_all(root_);
    CoreTest::TearDown();
  }
  fs::path root_, oldRoot_;
};

}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
  auto a = Resources::Load<TextAsset>("Texts/hello");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Text(), "hello");
  EXPECT_EQ(a->Path(), "Texts/hello");
  EXPECT_EQ(a, Resources::Load<TextAsset>("Texts/hello"));
}

TEST_F(ResourcesTest, MissingOrWrongTypedAssetIsNoneWithAnError) {
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<TextAsset>("Texts/nothing"));
  EXPECT_TRUE(cap.Contains("Resources: no TextAsset at \"Texts/nothing\""));
  EXPECT_FALSE(Resources::Load<Picture>("Texts/image"));
  EXPECT_TRUE(cap.Contains("Resources: \"Texts/image\" is not a Picture"));
}

TEST_F(ResourcesTest, AsyncLoadCompletesAndCanBeAwaited) {
  class Awaiter : public Behaviour {
   public:
    std::shared_ptr<TextAsset> got;
    bool finished = false;
    Routine Load() {
      auto req = Resources::LoadAsync<TextAsset>("Texts/hello");
      co_await req;
      got = req->Get<TextAsset>();
      finished = true;
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<Awaiter>();
  w->StartRoutine(w->Load());
  for (int i = 0; i < 200 && !w->finished; ++i) Frames(1);
  ASSERT_TRUE(w->finished);
  ASSERT_TRUE(w->got);
  EXPECT_EQ(w->got->Text(), "hello");
}

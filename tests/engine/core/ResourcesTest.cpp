#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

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
  EXPECT_TRUE(cap.Contains("[Resources] no TextAsset at \"Texts/nothing\""));
  EXPECT_FALSE(Resources::Load<Picture>("Texts/image"));
  EXPECT_TRUE(cap.Contains("[Resources] \"Texts/image\" is not a Picture"));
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

namespace {

// A loader held at a gate, so a test decides when a background load ends.
class Gated : public Asset {};

struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  int reads = 0;
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  std::shared_ptr<Asset> Read() {
    std::unique_lock lock(mutex);
    ++reads;
    changed.wait(lock, [&] { return open; });
    return std::make_shared<Gated>();
  }
};

class BackgroundLoadTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    std::ofstream(root_ / "Texts/slow.gated") << "x";
    Resources::RegisterType<Gated>("Gated", {".gated"}, [this](const fs::path&) { return gate_.Read(); });
    Application::SetHeadless(false);  // loads run on workers
  }
  void TearDown() override {
    gate_.Open();
    Application::SetHeadless(true);
    ResourcesTest::TearDown();
  }
  Gate gate_;
};

}  // namespace

TEST_F(BackgroundLoadTest, LoadBegunBeforeTheCacheWasClearedStaysOutOfIt) {
  auto req = Resources::LoadAsync<Gated>("Texts/slow");
  Resources::ClearCache();
  gate_.Open();
  while (!req->IsDone()) std::this_thread::yield();
  EXPECT_TRUE(req->Get<Gated>());  // the one who asked still gets it
  auto again = Resources::Load<Gated>("Texts/slow");
  EXPECT_NE(again, req->Get<Gated>());
  EXPECT_EQ(gate_.reads, 2);
}

TEST_F(BackgroundLoadTest, WorldResetWaitsForLoadsUnderWay) {
  auto req = Resources::LoadAsync<Gated>("Texts/slow");
  std::thread opener([this] { gate_.Open(); });
  FrameLoop::ResetWorld();
  // No worker outlives the world it was started in.
  EXPECT_TRUE(req->IsDone());
  EXPECT_TRUE(req->Get<Gated>());
  opener.join();
}

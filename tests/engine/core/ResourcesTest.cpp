/*
 * Tests asset loading from a temporary folder set as the assets root: lookup, caching, type
 * errors, background loads and paths that lead out of the folder. The later fixtures extend the
 * first, adding files or loaders in SetUp and cleaning up in TearDown. The background tests hold a
 * loader at a gate to fix what happens while a load is under way; the path tests run the same
 * checks for a list of parameters.
 */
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
    // The process id keeps runs going on at the same time out of each other's files.
    root_ = fs::temp_directory_path() / ("linegame-res-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Texts");
    std::ofstream(root_ / "Texts/hello.txt") << "hello";
    // Gives a path that exists, but with an extension Picture is not registered for, which sets a
    // wrong type apart from a missing file.
    std::ofstream(root_ / "Texts/image.png") << "not really";
    Resources::SetRoot(root_);
    Resources::RegisterType<Picture>("Picture", {".pic"}, [](const fs::path&) { return std::make_shared<Picture>(); });
  }
  void TearDown() override {
    // The root goes back before its folder is removed, so Resources is not left pointing at a
    // missing path.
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
  // Compares the shared pointers: the second load returns the same object from the cache, not an
  // equal copy.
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
  // The frame limit lets a load that never completes fail the test instead of hanging it.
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
    // An open gate stays open, so a read that comes after Open passes straight through.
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
    // Comes after the base SetUp, which switches headless mode on.
    Application::SetHeadless(false);  // loads run on workers
  }
  void TearDown() override {
    // Opened first: a loader still waiting would otherwise hold up the world reset in the base
    // TearDown, which waits for loads.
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
  // The gate is open by now, so this direct load does not block. It reads the file anew, which
  // makes two reads.
  auto again = Resources::Load<Gated>("Texts/slow");
  EXPECT_NE(again, req->Get<Gated>());
  EXPECT_EQ(gate_.reads, 2);
}

TEST_F(BackgroundLoadTest, WorldResetWaitsForLoadsUnderWay) {
  auto req = Resources::LoadAsync<Gated>("Texts/slow");
  // ResetWorld blocks this thread until the load ends, so another thread has to open the gate.
  std::thread opener([this] { gate_.Open(); });
  FrameLoop::ResetWorld();
  // No worker outlives the world it was started in.
  EXPECT_TRUE(req->IsDone());
  EXPECT_TRUE(req->Get<Gated>());
  opener.join();
}

namespace {

// A text file beside the assets folder, reachable only by leaving it.
class ResourcesOutsideTest : public ResourcesTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    outside_ = root_.parent_path() / (root_.filename().string() + "-outside");
    fs::create_directories(outside_);
    std::ofstream(outside_ / "secret.txt") << "secret";
    fs::create_directory_symlink(outside_, root_ / "Texts/away");
    fs::create_symlink(outside_ / "secret.txt", root_ / "Texts/secret.txt");
  }
  void TearDown() override {
    fs::remove_all(outside_);
    ResourcesTest::TearDown();
  }
  // The test's paths name the folder beside the root by this word.
  std::string Path() const {
    // Filled in here because the folder name holds the process id, unknown when the parameters are
    // written. For process 42, "../BESIDE/secret" becomes "../linegame-res-42-outside/secret".
    std::string p = GetParam();
    if (auto at = p.find("OUTSIDE"); at != std::string::npos) p.replace(at, 7, outside_.string());
    if (auto at = p.find("BESIDE"); at != std::string::npos) p.replace(at, 6, outside_.filename().string());
    return p;
  }
  fs::path outside_;
};

}  // namespace

TEST_P(ResourcesOutsideTest, IsRefusedWithAMessageSyncAndAsync) {
  const std::string path = Path();
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<TextAsset>(path));
  EXPECT_TRUE(cap.Contains("[Resources] \"" + path + "\" is outside the assets folder; refused")) << path;
  EXPECT_TRUE(Resources::Resolve(path, typeid(TextAsset)).empty());

  // Emptied so that the message checked below must come from the async load.
  cap.Clear();
  auto req = Resources::LoadAsync<TextAsset>(path);
  for (int i = 0; i < 200 && !req->IsDone(); ++i) Frames(1);
  ASSERT_TRUE(req->IsDone());
  EXPECT_FALSE(req->Get<TextAsset>());
  EXPECT_TRUE(cap.Contains("[Resources] \"" + path + "\" is outside the assets folder; refused")) << path;
}

// The last value states its length, 13: eleven characters for Texts/hello, then the NUL and the x.
// Built from the bare literal, it would end at the NUL and name a file that loads.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcesOutsideTest,
                         ::testing::Values("OUTSIDE/secret",                     // absolute
                                           "../BESIDE/secret",                   // climbing out
                                           "Texts/../../BESIDE/secret",          // climbing out from inside
                                           "Texts/away/secret",                  // a linked folder leading out
                                           "Texts/secret",                       // a linked file leading out
                                           std::string("Texts/hello\0x", 13)));  // a NUL cutting the path

TEST_F(ResourcesTest, PathsThatStayInsideStillLoad) {
  // This link's target lies inside the root, so following it is allowed.
  fs::create_directory_symlink(root_ / "Texts", root_ / "Linked");
  for (const char* path : {"Texts/./hello", "Texts/../Texts/hello", "Linked/hello"}) {
    LogCapture cap;
    auto a = Resources::Load<TextAsset>(path);
    ASSERT_TRUE(a) << path;
    EXPECT_EQ(a->Text(), "hello");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0) << path;
  }
}

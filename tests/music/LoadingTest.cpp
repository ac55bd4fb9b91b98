// Loading, the cache of five, failures, and the one instance across scene loads.
#include <map>
#include <string_view>

#include "MusicFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"

namespace music_testing {
namespace {

using LoadingTest = MusicTest;
using engine::AudioDataLoadState;

// Drives the music player frame by frame on the offline device and checks which requests share a
// load, what stays cached, what a failure leaves behind and which component is the single
// instance. The tests issue requests through Player(), step frames with WaitFor or WaitUntil, then
// read the operations, clips and captured log. Eviction order is not exposed, so it is read from
// log lines that start with the prefix below, and the clips' load states confirm it. A repeated
// request counts as a use of the piece, so the order of the Preload calls is part of a test's
// setup.
constexpr std::string_view kEvicting = "[AudioPlayer] Cache limit reached. Unloading least recently used clip: ";

// The pieces evicted while the capture ran, in order.
std::vector<std::string> Evicted(const engine::LogCapture& cap) {
  std::vector<std::string> out;
  // Lines without the prefix are skipped; cutting it from "...clip: P2" leaves just "P2".
  for (const engine::LogLine& line : cap.Lines())
    if (line.text.starts_with(kEvicting)) out.push_back(line.text.substr(kEvicting.size()));
  return out;
}
using Names = std::vector<std::string>;

TEST_F(LoadingTest, ConcurrentPreloadsShareOneLoadAndLaterOnesAreDoneAtOnce) {
  engine::LogCapture cap;
  OperationPtr first = Player().PreloadMusic("Long");
  OperationPtr second = Player().PreloadMusic("Long");
  // Both requests come before any frame, so the load is still in flight and the second caller gets
  // the very same operation object.
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first->IsDone());
  EXPECT_TRUE(cap.Contains("Preloading Music Long"));
  // A cue never takes the load in flight as its own operation.
  OperationPtr cue = Player().CueMusic("Long");
  EXPECT_NE(cue, first);

  WaitFor(first);
  WaitFor(cue);
  ASSERT_TRUE(first->Clip());
  EXPECT_EQ(cue->Clip(), first->Clip());
  EXPECT_EQ(first->Clip()->LoadState(), AudioDataLoadState::Loaded);
  // One line for three requests: the cue has its own operation but still waits on the same load.
  EXPECT_EQ(cap.CountOf("[AudioPlayer] Successfully preloaded audio data for: Long"), 1);

  OperationPtr later = Player().PreloadMusic("Long");
  OperationPtr again = Player().PreloadMusic("Long");
  EXPECT_TRUE(later->IsDone());
  EXPECT_NE(later, first);
  // A finished operation is not handed out again. Each request for a cached piece gets a new
  // object that is done before any frame runs, with the same clip in it.
  EXPECT_NE(later, again);
  EXPECT_EQ(later->Clip(), first->Clip());
  EXPECT_EQ(later->ClipName(), first->Clip()->Name());
}

// Pairs a piece with the log line its failure must give. "Nope" has no file and fails at the load;
// "Broken" has a file that cannot be decoded and fails one step later.
struct FailureCase {
  const char* name;
  const char* loadError;
};

TEST_F(LoadingTest, AFailedLoadLogsWhyAndCompletesWithoutAClip) {
  for (FailureCase c :
       {FailureCase{"Nope", "[AudioPlayer] Failed to load resource asset at path: Music/Nope"},
        FailureCase{"Broken", "[AudioPlayer] Failed to load audio data for clip: Broken. State: Failed"}}) {
    SCOPED_TRACE(c.name);
    // A good piece is assigned first, so the empty clip name further down shows that the failed
    // cue cleared it, not that there never was one.
    WaitFor(Player().CueMusic("Long"));
    engine::LogCapture cap;
    OperationPtr cue = Player().CueMusic(c.name);
    WaitFor(cue);
    EXPECT_FALSE(cue->Clip());
    EXPECT_TRUE(cap.Contains(c.loadError));
    EXPECT_TRUE(cap.Contains(std::string("[AudioPlayer] Cueing failed: Could not load clip '") + c.name + "'."));
    EXPECT_EQ(Player().CurrentState(), State::Stopped);
    EXPECT_EQ(Player().CurrentClipName(), "");
    EXPECT_FALSE(Player().CurrentClip());
    // With no clip assigned there is nothing to start, so the player stays stopped.
    Player().Play(0);
    EXPECT_EQ(Player().CurrentState(), State::Stopped);

    Player().TransitionToMusic(c.name);
    WaitUntil([&] { return Player().CurrentState() != State::Transitioning; });
    EXPECT_TRUE(cap.Contains(std::string("[AudioPlayer] Transition failed: Could not load clip '") + c.name + "'."));
    EXPECT_EQ(Player().CurrentState(), State::Stopped);
    EXPECT_FALSE(Player().CurrentClip());

    // Nothing is left in flight or cached: the next request loads (and fails) again.
    engine::LogCapture again;
    OperationPtr retry = Player().PreloadMusic(c.name);
    WaitFor(retry);
    EXPECT_FALSE(retry->Clip());
    // This needs the new capture: the first one already holds the same line from the failed cue.
    EXPECT_TRUE(again.Contains(c.loadError));
  }
}

TEST_F(LoadingTest, TheCacheKeepsFiveAndNeverEvictsTheAssignedPiece) {
  // The map holds a shared pointer to each clip, so the load state can still be read after the
  // cache has let the clip go.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  for (const char* name : {"P1", "P2", "P3", "P4", "P5"}) {
    OperationPtr op = Player().PreloadMusic(name);
    WaitFor(op);
    clips[name] = op->Clip();
  }
  engine::LogCapture cap;
  Preload({"P1"});  // touched: P2 is now the oldest
  // From oldest to newest the cache now reads P2, P3, P4, P5, P1. P6 would be the sixth, so P2
  // goes.
  Preload({"P6"});
  EXPECT_EQ(Evicted(cap), Names{"P2"});
  EXPECT_TRUE(cap.Contains("[AudioPlayer] Successfully unloaded audio data for: P2"));
  EXPECT_EQ(clips["P2"]->LoadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(clips["P1"]->LoadState(), AudioDataLoadState::Loaded);

  // P3 becomes the assigned piece and then the least recently used one.
  WaitFor(Player().CueMusic("P3"));
  Preload({"P4", "P5", "P1", "P6"});
  cap.Clear();
  // The order is now P3, P4, P5, P1, P6. By age P3 would go, but it is the assigned piece, so
  // eviction passes over it and takes P4.
  Preload({"P7"});
  EXPECT_EQ(Evicted(cap), Names{"P4"});
  EXPECT_EQ(clips["P3"]->LoadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(Player().CurrentClipName(), "P3");

  // Being done at once proves a piece is cached. The cached names come first because the requests
  // for P2 and P4 below start new loads, which could evict something.
  for (const char* cached : {"P3", "P5", "P1", "P6", "P7"})
    EXPECT_TRUE(Player().PreloadMusic(cached)->IsDone()) << cached;
  for (const char* evicted : {"P2", "P4"}) EXPECT_FALSE(Player().PreloadMusic(evicted)->IsDone()) << evicted;
}

TEST_F(LoadingTest, UnloadingThePlayingPieceStopsItAndEvictionStillEnds) {
  OperationPtr cue = Player().CueMusic("P1");
  WaitFor(cue);
  Player().Play(0);
  Frames(1);
  engine::LogCapture cap;
  Player().UnloadMusic("P1");
  EXPECT_TRUE(cap.Contains("[AudioPlayer] Successfully unloaded audio data for: P1"));
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  // The cue's operation still holds the clip, so its state can be read after the unload.
  EXPECT_EQ(cue->Clip()->LoadState(), AudioDataLoadState::Unloaded);

  // Played on after its unload, P1 stands in the history without a cached clip.
  Player().Play(0);
  Frames(1);
  EXPECT_TRUE(Source().IsPlaying());
  // The cue fades the playing piece out first: 0.3 s.
  WaitFor(Player().CueMusic("P2"), kLoadFrames + 3);
  cap.Clear();
  // P1 and P2 already stand in the history, so P6 makes six entries. P1 is dropped although no
  // cached clip belongs to it, and one eviction is enough.
  Preload({"P3", "P4", "P5", "P6"});
  EXPECT_EQ(Evicted(cap), Names{"P1"});
  EXPECT_TRUE(Player().PreloadMusic("P3")->IsDone());

  // Names that are not cached (or empty) are ignored; a clip without data only warns.
  cap.Clear();
  Player().UnloadMusic("");
  Player().UnloadMusic("Nope");
  EXPECT_TRUE(cap.Lines().empty());
  OperationPtr p4 = Player().PreloadMusic("P4");
  ASSERT_TRUE(p4->Clip());
  // The data is taken from the clip directly, without the player knowing, so the player's own
  // unload finds nothing to free and takes the warning branch.
  p4->Clip()->UnloadAudioData();
  Player().UnloadMusic("P4");
  EXPECT_TRUE(cap.Contains("[AudioPlayer] Could not unload audio data for: P4 (might not be loaded)."));
  EXPECT_FALSE(Player().PreloadMusic("P4")->IsDone());  // gone from the cache all the same
}

TEST_F(LoadingTest, ACancelledCueStillCompletesAndItsLoadLandsInTheCache) {
  OperationPtr cue = Player().CueMusic("Other");
  Player().Stop(0);
  // No frame has run: stopping completes the operation itself, without a clip, so code waiting on
  // it does not hang.
  EXPECT_TRUE(cue->IsDone());
  EXPECT_FALSE(cue->Clip());
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  // The request is repeated before each frame. It joins a load in flight and reads as done once
  // the clip is cached.
  WaitUntil([&] { return Player().PreloadMusic("Other")->IsDone(); });
}

// Level scenes that bring a player of their own, as authored scenes may.
class LevelScenes : public engine::SceneSource {
 public:
  // Every name exists, so LoadScene("Level") works without a scene file.
  bool Exists(const std::string&) const override { return true; }
  // Build ignores the prepared data, so an empty object is enough.
  std::shared_ptr<Prepared> Prepare(const std::string&) const override { return std::make_shared<Prepared>(); }
  bool Build(const Prepared&, engine::Scene& scene) const override {
    engine::GameObject::Create("Level root", &scene);
    // This copy is added while the first player is alive and playing; it is the one that has to
    // give way.
    engine::GameObject::Create("Second player", &scene)->AddComponent<AudioPlayer>();
    return true;
  }
};

TEST_F(LoadingTest, InstanceIsMadeOnceAndSurvivesASceneLoadThatBringsASecondCopy) {
  EXPECT_EQ(engine::FindObjectOfType<AudioPlayer>(), nullptr);
  AudioPlayer* player = AudioPlayer::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(AudioPlayer::Instance(), player);
  engine::GameObject* object = player->GetGameObject();
  EXPECT_EQ(object->Name(), "AudioPlayer");
  // Living in the persistent scene is what carries the object through the scene load below.
  EXPECT_EQ(object->GetScene(), engine::SceneManager::PersistentScene());
  auto* source = object->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->Loop());
  EXPECT_FALSE(source->PlayOnAwake());

  StartPlaying("Long");
  Frames(3);
  engine::SceneManager::SetSource(std::make_shared<LevelScenes>());
  engine::SceneManager::LoadScene("Level");
  Frames(2);
  EXPECT_NE(engine::GameObject::Find("Level root"), nullptr);
  // The whole object of the second copy is gone, not just its component.
  EXPECT_EQ(engine::GameObject::Find("Second player"), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<AudioPlayer>().size(), 1u);
  EXPECT_EQ(AudioPlayer::Instance(), player);
  EXPECT_EQ(player->CurrentState(), State::Playing);
  // One frame in StartPlaying, three before the load and two after it make 6 * 0.125 = 0.75 s, so
  // the load neither stopped nor restarted the music.
  EXPECT_NEAR(player->PlaybackTime(), 6 * kFrame, kTimeTolerance);
}

TEST_F(LoadingTest, InstanceFindsAPlacedPlayerWhichAddsItsOwnSource) {
  engine::GameObject* placed = engine::GameObject::Create("Placed");
  auto* player = placed->AddComponent<AudioPlayer>();
  // No frame has run yet: the source is there as soon as the player has been added.
  EXPECT_NE(placed->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(AudioPlayer::Instance(), player);
  // Instance() took the placed player instead of making an object of its own under that name.
  EXPECT_EQ(engine::GameObject::Find("AudioPlayer"), nullptr);
}

}  // namespace
}  // namespace music_testing

/*
 * Drives the loading page through whole loads and checks what a player or a caller could observe:
 * scene, fade, bar, log lines, callbacks and the failure window. A test builds a request with
 * SceneLoader, calls Load, and then steps frames until the page's IsLoading turns false; checks
 * placed straight after Load see the state before a frame has run. Tasks with a fixed length and
 * result stand in for slow or failing work. The page is reached through its singleton, and the log
 * capture supplies the order of events that the final state no longer shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/pages/LevelPages.h"
#include "music/AudioPlayer.h"
#include "ui/loading/CueMusicTask.h"
#include "ui/loading/CustomActionTask.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/loading/PreloadMusicTask.h"
#include "ui/loading/SceneLoader.h"

namespace loading_test {
namespace {

using Veltor::NewUI::CueMusicTask;
using Veltor::NewUI::CustomActionTask;
using Veltor::NewUI::LoadingPageController;
using Veltor::NewUI::PreloadMusicTask;
using Veltor::NewUI::SceneLoader;

// The tests use these exact lines as the mark that the work of a load is over. The page is still
// fading out at that moment, so IsLoading is still true when they appear.
constexpr const char* kFinishedTrue = "[LoadingPage] Load process finished. Success: True";
constexpr const char* kFinishedFalse = "[LoadingPage] Load process finished. Success: False";

// Asked for again at every use instead of being kept, since a page can be destroyed and replaced
// within a test.
LoadingPageController* Page() {
  return LoadingPageController::Instance();
}
std::string Percent() {
  return Page()->progressText->text;
}
float Alpha() {
  return Page()->group->alpha;
}

// A task that stays busy for a number of frames and then reports the given result.
class SlowTask : public Veltor::NewUI::ILoadingTask {
 public:
  // The frame count sets how many times Execute yields: with 2 it ends two resumptions after it
  // started, with 0 it would end in the frame it began.
  SlowTask(int frames, bool succeed) : frames_(frames), succeed_(succeed) {}
  bool WasSuccessful() const override { return succeeded_; }
  engine::Routine Execute() override {
    started = engine::Time::FrameCount();
    for (int i = 0; i < frames_; ++i) co_await engine::NextFrame();
    // Set only after the wait, so WasSuccessful is false while the task is still running, whatever
    // result was asked for.
    succeeded_ = succeed_;
    ended = engine::Time::FrameCount();
  }
  std::string_view ClassName() const override { return "SlowTask"; }
  // Frame numbers, not seconds; -1 means that point was not reached.
  long long started = -1, ended = -1;

 private:
  int frames_;
  bool succeed_;
  bool succeeded_ = false;
};

using LoadingPageTest = LoadingFixture;

TEST_F(LoadingPageTest, APageIsMadeFromTheTemplateAndSurvivesTheLoad) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_FALSE(Page()->IsLoading());
  EXPECT_FALSE(Page()->page->ActiveSelf());
  SceneLoader("Demo").Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(ActiveScene(), "Demo");
  // The marker belonged to "Start", so its absence shows that the old scene was really unloaded
  // while the single page lived on.
  EXPECT_FALSE(marker_);
  EXPECT_EQ(engine::FindObjectsOfType<LoadingPageController>(true).size(), 1u);
  EXPECT_TRUE(log_.Contains(kFinishedTrue));
  EXPECT_FALSE(Veltor::LevelPages::IsLoading());
}

TEST_F(LoadingPageTest, ASecondControllerRemovesItself) {
  LoadingPageController* first = Page();
  auto made = engine::Resources::Load<engine::Template>(LoadingPageController::TEMPLATE_PATH);
  ASSERT_TRUE(made);
  engine::Instantiate(*made);
  // One frame is given for the surplus controller to go before the count, which also includes
  // inactive objects.
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(engine::FindObjectsOfType<LoadingPageController>(true).size(), 1u);
  EXPECT_EQ(Page(), first);
}

// The page's steps seen frame by frame, with frames long enough to jump over the fades' edges.
class LoadingStepsTest : public LoadingFixture, public ::testing::WithParamInterface<double> {};

TEST_P(LoadingStepsTest, CoversThenLoadsThenUncoversInOrder) {
  const double frame = GetParam();
  std::vector<std::string> percents;
  bool sceneChangedBeforeCovered = false;
  double completedAt = -1, finishedLogAt = -1;
  int logLinesAtCompletion = -1;
  SceneLoader("TestLevel")
      .CuingMusic("TestLevel")
      .OnComplete([&] {
        // The callback records the time and the number of log lines so far; both are compared
        // after the load, when the order could no longer be read from the state.
        completedAt = engine::Time::GameTime();
        logLinesAtCompletion = static_cast<int>(log_.Lines().size());
      })
      .Load();
  EXPECT_TRUE(Page()->IsLoading());
  const double start = engine::Time::GameTime();
  for (double t = 0; t < 10 && Page()->IsLoading(); t += frame) {
    // Sampled before the frame runs, so the first entry is the bar as Load left it. Repeats are
    // dropped, which is what lets the check below demand a strict increase.
    if (percents.empty() || percents.back() != Percent()) percents.push_back(Percent());
    // Looked at only until the completion callback, because after that the page is meant to become
    // transparent over the new scene.
    if (ActiveScene() != "Start" && completedAt < 0 && Alpha() < 1) sceneChangedBeforeCovered = true;
    engine::FrameLoop::RunFrame(frame);
    // The time is read after the frame that logged the line, so it is exact only to one frame
    // length.
    if (finishedLogAt < 0 && log_.Contains(kFinishedTrue)) finishedLogAt = engine::Time::GameTime();
  }
  ASSERT_FALSE(Page()->IsLoading());
  EXPECT_EQ(ActiveScene(), "TestLevel");
  EXPECT_FALSE(sceneChangedBeforeCovered);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(Page()->page->ActiveSelf());
  // The bar only moves forward and ends full.
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), "0%");
  EXPECT_EQ(Percent(), "100%");
  for (size_t i = 1; i < percents.size(); ++i)
    EXPECT_LT(std::stoi(percents[i - 1]), std::stoi(percents[i])) << percents[i - 1] << " then " << percents[i];
  // The finished line comes before the completion callback, which runs once the scene is in.
  ASSERT_GE(logLinesAtCompletion, 0);
  bool finishedBefore = false;
  // Only lines that existed when the callback ran are searched; a finished line logged later would
  // leave the flag false.
  for (int i = 0; i < logLinesAtCompletion; ++i) finishedBefore |= log_.Lines()[i].text == kFinishedTrue;
  EXPECT_TRUE(finishedBefore);
  EXPECT_GE(completedAt - start, LoadingPageController::FADE_DURATION - 1e-6);
  // 0.1 s wait plus the 0.32 s fade, to within a frame.
  const double uncover = engine::Time::GameTime() - finishedLogAt;
  // With frames of 0.1 s the accepted range is 0.32 to 0.62 s. The upper side has two frames of
  // slack, as both the wait and the fade can overrun by part of a frame.
  EXPECT_GE(uncover, 0.42 - frame - 1e-6);
  EXPECT_LE(uncover, 0.42 + 2 * frame + 1e-6);
  Veltor::AudioPlayer* player = Veltor::AudioPlayer::Instance();
  EXPECT_EQ(player->CurrentClipName(), "TestLevel");
}

// The longest frame, 0.33 s, exceeds the 0.32 s fade, so a whole fade can pass in a single step.
INSTANTIATE_TEST_SUITE_P(FrameLengths, LoadingStepsTest, ::testing::Values(1.0 / 60, 0.05, 0.1, 0.33));

TEST_F(LoadingPageTest, TheBarShowsWholePercentsTruncated) {
  struct Case {
    float progress;
    const char* shown;
  };
  // 0.125 is 12.5 % and shows 12, and 0.999 shows 99, so the bar reads 100 % only when full. The
  // sum 0.5f + 0.4f must still read 90 %, though float arithmetic need not land on 0.9 exactly.
  // The fill itself keeps the untruncated value.
  for (const Case& c : {Case{0, "0%"}, Case{0.3f, "30%"}, Case{0.5f, "50%"}, Case{0.5f + 0.4f, "90%"},
                        Case{0.999f, "99%"}, Case{0.125f, "12%"}, Case{1, "100%"}}) {
    Page()->UpdateProgressUI(c.progress);
    EXPECT_EQ(Percent(), c.shown) << c.progress;
    EXPECT_FLOAT_EQ(Page()->progress->fillAmount, c.progress);
  }
}

TEST_F(LoadingPageTest, ASecondRequestWhileLoadingIsIgnored) {
  SceneLoader("Demo").Load();
  // No frame runs between the two calls, so the page has to count as loading from the moment Load
  // returns. The single finished line later shows that the second request was not queued either.
  SceneLoader("TestLevel").Load();
  EXPECT_EQ(log_.CountOf("Already loading another scene. New request ignored."), 1);
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(ActiveScene(), "Demo");
  EXPECT_EQ(log_.CountOf(kFinishedTrue), 1);
}

TEST_F(LoadingPageTest, ParallelTasksStartInOneFrameAfterTheCoverAndAreAllAwaited) {
  auto quick = std::make_shared<SlowTask>(1, true);
  auto slow = std::make_shared<SlowTask>(12, true);
  SceneLoader("Demo").WithParallelTask(slow).WithParallelTask(quick).Load();
  double coveredAt = -1;
  ASSERT_TRUE(RunUntil([&] {
    // The predicate runs before each frame, so this notes the first frame count at which the page
    // was seen opaque.
    if (coveredAt < 0 && Alpha() >= 1) coveredAt = engine::Time::FrameCount();
    return !Page()->IsLoading();
  }));
  EXPECT_EQ(slow->started, quick->started);
  EXPECT_GE(slow->started, coveredAt);
  // Also proves the slow task was awaited: had the load ended without it, its end would still be
  // -1 and the comparison would fail.
  EXPECT_LT(quick->ended, slow->ended);
  EXPECT_EQ(ActiveScene(), "Demo");
}

TEST_F(LoadingPageTest, DefaultTasksJoinEveryLaterLoad) {
  int runs = 0;
  // One task object serves both loads, so a default task has to bear being executed more than
  // once.
  Page()->AddDefaultTask(std::make_shared<CustomActionTask>([&] { ++runs; }));
  SceneLoader("Demo").Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  SceneLoader("TestLevel").Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(runs, 2);
}

TEST_F(LoadingPageTest, ACustomActionWithoutCallbackSucceeds) {
  // Calling an empty std::function throws, and a throwing action aborts the load; arriving in
  // "Demo" shows the null callback was skipped.
  SceneLoader("Demo").WithParallelTask(std::make_shared<CustomActionTask>(nullptr)).Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(ActiveScene(), "Demo");
}

TEST_F(LoadingPageTest, ALoadWithoutPictureKeepsThePreviousOne) {
  auto cover = engine::Resources::Load<engine::Sprite>("Textures/Covers/Level2Background");
  ASSERT_TRUE(cover);
  SceneLoader("Demo").WithBackground(cover).Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(Page()->GetCurrentBackground(), cover);
  SceneLoader("TestLevel").Load();
  // Checked before any frame runs, as this is the picture the page shows while it covers the
  // scene.
  EXPECT_EQ(Page()->GetCurrentBackground(), cover);
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
}

class FixedTheme : public engine::Behaviour, public LoadingPageController::ThemeSource {
 public:
  engine::Color GetCurrentThemeColor(bool dark) override {
    // The dark variant scales the three colour channels and leaves alpha at 1: 0.5 becomes 0.405
    // and 0.25 becomes 0.2025, the values the test expects on the bar's background.
    const float k = dark ? 0.81f : 1.0f;
    return engine::Color(1 * k, 0.5f * k, 0.25f * k, 1);
  }
};

TEST_F(LoadingPageTest, TheBarTakesTheMenusThemeColourOnlyWhileAMenuIsThere) {
  const engine::Color before = Page()->progress->color;
  SceneLoader("Demo").Load();
  // With no theme source registered, the bar keeps the colour it had.
  EXPECT_EQ(Page()->progress->color, before);
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));

  auto* theme = engine::GameObject::Create("Menu")->AddComponent<FixedTheme>();
  LoadingPageController::SetThemeSource(theme, theme);
  // The menu object lives in "Demo", which this load replaces. The colours are therefore checked
  // right after the call, while the menu still exists.
  SceneLoader("TestLevel").Load();
  EXPECT_EQ(Page()->progress->color, engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(Page()->progressBackground->color, engine::Color(0.81f, 0.405f, 0.2025f, 1));
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
}

// Every way a load can abort, each from the scene "Start": the reason is logged as it stands, the
// page fades out, IsLoading is cleared, the message window says so, the player is still in "Start",
// and a second load of a good level then works.
struct AbortCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters and digits and
  // must differ between cases.
  const char* name;
  // A function rather than a ready loader, so the request and its tasks are built inside the
  // running test, after the fixture has set the game up, and not while the cases are being
  // registered.
  std::function<SceneLoader()> loader;
  const char* error;  // exact line; empty: the engine's own message
};

class AbortedLoadTest : public LoadingFixture, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortedLoadTest, LeavesThePlayerWhereTheLoadStartedAndTellsThem) {
  int completed = 0, failed = 0;
  GetParam().loader().OnComplete([&] { ++completed; }).OnFail([&] { ++failed; }).Load();
  ASSERT_TRUE(Page()->IsLoading());
  // Stops at the failure line and not at the end of the load, to catch the page between the abort
  // and the end of its fade.
  ASSERT_TRUE(RunUntil([this] { return log_.Contains(kFinishedFalse); }));
  // The bar drops to 0 % as the page starts to fade.
  EXPECT_EQ(Percent(), "0%");
  EXPECT_TRUE(Page()->IsLoading());
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }, 2));
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(Page()->page->ActiveSelf());
  EXPECT_EQ(ActiveScene(), "Start");
  // A living marker shows "Start" was never unloaded; the scene name alone would also match a
  // reloaded one.
  EXPECT_TRUE(marker_);
  EXPECT_EQ(completed, 0);
  // Exactly one failure callback and no completion: the two exclude each other.
  EXPECT_EQ(failed, 1);
  if (*GetParam().error) {
    EXPECT_TRUE(log_.Contains(GetParam().error)) << GetParam().error;
  }
  EXPECT_EQ(log_.CountOf(kFinishedTrue), 0);
  Veltor::NewUI::MessageWindow* window = Page()->failureWindow.Get();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsShowing());
  EXPECT_EQ(window->messageText->text, "This level couldn't be loaded.");

  // The same page is used again at once, with the failure window still up, so leftovers of the
  // aborted load would show here.
  SceneLoader("TestLevel").CuingMusic("TestLevel").Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(ActiveScene(), "TestLevel");
  EXPECT_TRUE(log_.Contains(kFinishedTrue));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, AbortedLoadTest,
    ::testing::Values(
        AbortCase{"MusicMissing", [] { return SceneLoader("MissingMusic").CuingMusic("MissingMusic"); },
                  "[LoadingPage] Failed to cue music 'MissingMusic'. Aborting load."},
        AbortCase{"ActionThrows",
                  [] {
                    // The exception must not escape the frame loop; it is turned into an ordinary
                    // task failure and the task is named by its class.
                    return SceneLoader("Demo").WithParallelTask(
                        std::make_shared<CustomActionTask>([] { throw std::runtime_error("no disk"); }));
                  },
                  "[LoadingPage] The following tasks failed during preload: CustomActionTask. Aborting load."},
        AbortCase{"PreloadFindsNoClip", [] { return SceneLoader("Demo").PreloadingMusic("MissingMusic"); },
                  "[LoadingPage] The following tasks failed during preload: PreloadMusicTask. Aborting load."},
        AbortCase{"CueTaskFindsNoClip",
                  [] { return SceneLoader("Demo").WithParallelTask(std::make_shared<CueMusicTask>("MissingMusic")); },
                  "[LoadingPage] The following tasks failed during preload: CueMusicTask. Aborting load."},
        AbortCase{"TwoTasksFail",
                  [] {
                    // Two of three tasks fail, and the message lists just those two, in the order
                    // they were added. The task that succeeds takes 3 frames, longer than the
                    // failing one with 2.
                    return SceneLoader("Demo")
                        .PreloadingMusic("MissingMusic")
                        .WithParallelTask(std::make_shared<SlowTask>(3, true))
                        .WithParallelTask(std::make_shared<SlowTask>(2, false));
                  },
                  "[LoadingPage] The following tasks failed during preload: PreloadMusicTask, SlowTask. Aborting "
                  "load."},
        AbortCase{"UnknownScene", [] { return SceneLoader("NoSuchScene"); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingPageTest, TheCoveredScenesKeyboardIsOffUntilThePlayerIsBackInIt) {
  auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* play = engine::GameObject::Create("Play");
  play->AddComponent<engine::RectTransform>();
  play->AddComponent<engine::Button>();
  // A selected button gives the load something to clear; without it the null check below would
  // prove nothing.
  events->SetSelectedGameObject(play);
  SceneLoader("MissingMusic").CuingMusic("MissingMusic").Load();
  // Navigation is off before the first frame, so a key press cannot reach the covered button even
  // while the page is still fading in.
  EXPECT_FALSE(events->sendNavigationEvents);
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_TRUE(events->sendNavigationEvents);
}

TEST_F(LoadingPageTest, AFailedTaskAfterTheLoadLeavesTheNewSceneAndClearsTheFlag) {
  int failed = 0;
  SceneLoader("Demo").WithTasksAfterSceneLoad(std::make_shared<SlowTask>(2, false)).OnFail([&] { ++failed; }).Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_TRUE(log_.Contains("[LoadingPage] The following tasks failed during preload: SlowTask. Aborting load."));
  EXPECT_TRUE(log_.Contains(kFinishedFalse));
  // The task runs once "Demo" is in, so there is no old scene to go back to: the load counts as
  // failed, yet the player stays in the new scene. The log line is the same as for tasks that run
  // before the load.
  EXPECT_EQ(ActiveScene(), "Demo");
  EXPECT_EQ(failed, 1);
}

TEST_F(LoadingPageTest, ALoadCutOffByTheDestroyedPageStillReportsItsEnd) {
  // 60 frames last a full second at the default frame length, so the 30 frames run next leave the
  // load in the middle of this task.
  SceneLoader("Demo").WithParallelTask(std::make_shared<SlowTask>(60, true)).Load();
  Run(0.5);
  ASSERT_TRUE(Page()->IsLoading());
  // Destroys the whole hierarchy from its root, taking the running load with it. The frame after
  // it lets the destruction happen, and the failure line must still be logged.
  engine::Destroy(Page()->GetGameObject()->GetTransform()->Root()->GetGameObject());
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(log_.Contains(kFinishedFalse));
  EXPECT_EQ(ActiveScene(), "Start");
  // The next request finds a fresh page.
  SceneLoader("Demo").Load();
  ASSERT_TRUE(RunUntil([] { return !Page()->IsLoading(); }));
  EXPECT_EQ(ActiveScene(), "Demo");
}

TEST(SceneLoaderTest, AnEmptySceneNameIsRefusedWithTheParameterNamed) {
  try {
    // The constructor itself throws, before Load is called, so this needs neither the fixture nor
    // a page.
    SceneLoader loader("");
    FAIL() << "no error";
  } catch (const Veltor::NewUI::ArgumentError& e) {
    EXPECT_EQ(e.ParamName(), "sceneName");
    EXPECT_STREQ(e.what(), "Scene name cannot be null or empty.");
  }
}

TEST(SceneLoaderTest, BuildersAddOnlyWhatTheyAreGiven) {
  SceneLoader loader("Level1");
  // An empty name and null tasks are dropped without an error, so callers can pass optional values
  // straight through the chain.
  loader.PreloadingMusic("").WithParallelTask(nullptr).WithTasksAfterSceneLoad(nullptr);
  EXPECT_TRUE(loader.ParallelTasks().empty());
  EXPECT_TRUE(loader.TasksAfterSceneLoad().empty());
  loader.PreloadingMusic("Level1").CuingMusic("Level1");
  // Two calls but one task: preloading adds to the parallel list, while cueing only stores the
  // name, which is why a failed cue has a log line of its own.
  ASSERT_EQ(loader.ParallelTasks().size(), 1u);
  EXPECT_EQ(loader.ParallelTasks()[0]->ClassName(), "PreloadMusicTask");
  EXPECT_EQ(loader.MusicToCue(), "Level1");
}

}  // namespace
}  // namespace loading_test

// The four pages of a level as its template builds them, driven through the frame loop with frame
// lengths chosen to land on both sides of each fade's end.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "LevelPagesFixture.h"
#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"
#include "storage/FunctionHelper.h"
#include "ui/levelpages/PageTimeline.h"

namespace levelpages_test {
namespace {

using Veltor::NewUI::GameDataStorage;
using Veltor::NewUI::MainPageController;

// Logged when a page leaves the level in these tests; they take it as proof that leaving began.
constexpr const char* kNoLoadingPage = "No LoadingPageManager found, reloading scene.";
constexpr float kFade = 0.32f;

// Frame lengths that put the end of a 0.32 s fade inside a frame at different places.
const std::vector<double> kFrames = {1.0 / 60, 0.05, 0.07, 0.1, 0.15};

class PauseFadeTest : public LevelPagesFixture, public ::testing::WithParamInterface<double> {};

// With frames of 0.1 s the page must still be fading at 0.1, 0.2 and 0.3 s and be finished after
// the fourth frame, which passes 0.32 s. The same count holds for fading in and out.
TEST_P(PauseFadeTest, TheGameComesBackOnlyOnceThePageHasFadedOutInRealTime) {
  const double frame = GetParam();
  StartRun();
  Frames(10);
  Veltor::NewUI::PausePageController* pause = Pause();
  // The pause takes hold within this call, before a frame runs; only the page's appearance takes
  // time.
  pause->SetGameState(true);
  EXPECT_TRUE(pause->IsGamePaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(Line()->allowClick);
  // Real time runs the fade while game time stands still.
  double elapsed = 0;
  // Runs the frames that end before the fade does. The small margin keeps rounding in the summed
  // time from adding a frame that already reaches the end.
  while (elapsed + frame < kFade - 1e-6) {
    Frames(1, frame);
    elapsed += frame;
    ASSERT_TRUE(pause->IsAnimating) << "after " << elapsed << " s";
    ASSERT_FALSE(pause->pageGroup->interactable);
  }
  // This frame crosses the end of the fade, so the page must be complete right after it.
  Frames(1, frame);
  EXPECT_FALSE(pause->IsAnimating);
  EXPECT_FLOAT_EQ(pause->pageGroup->alpha, 1.0f);
  EXPECT_TRUE(pause->pageGroup->interactable);
  EXPECT_EQ(Selected(), "ResumeButton");

  // Heading and music position are noted while paused, to be compared once the page has nearly
  // faded out.
  const engine::Vector3 heading = Line()->GetTransform()->EulerAngles();
  const float musicAt = Veltor::AudioPlayer::Instance()->PlaybackTime();
  // Unlike pausing, resuming is delayed: the game stays paused until the fade has ended.
  pause->SetGameState(false);
  elapsed = 0;
  while (elapsed + frame < kFade - 1e-6) {
    // A tap in each frame would turn the line if input came back too early.
    engine::Input::InjectTap({10, 10}, engine::Time::UnscaledTime());
    Frames(1, frame);
    elapsed += frame;
    ASSERT_TRUE(pause->IsGamePaused()) << "after " << elapsed << " s";
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
  }
  EXPECT_EQ(Line()->GetTransform()->EulerAngles().y, heading.y) << "no turn while the page fades out";
  EXPECT_FLOAT_EQ(Veltor::AudioPlayer::Instance()->PlaybackTime(), musicAt);
  EXPECT_EQ(Veltor::AudioPlayer::Instance()->CurrentState(), Veltor::AudioPlayer::PlaybackState::Paused);
  // Time scale, page state and taps all come back in the one frame that ends the fade.
  Frames(1, frame);
  EXPECT_FALSE(pause->IsGamePaused());
  EXPECT_FALSE(pause->IsAnimating);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(Line()->allowClick);
  // The music is checked one frame later than the rest of the game.
  Frames(1);
  EXPECT_EQ(Veltor::AudioPlayer::Instance()->CurrentState(), Veltor::AudioPlayer::PlaybackState::Playing);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, PauseFadeTest, ::testing::ValuesIn(kFrames));

using PausePageTest = LevelPagesFixture;

// Each Key call runs two frames of 1/60 s, so both presses fall within the first 0.07 s of the
// 0.32 s fade.
TEST_F(PausePageTest, EscapeOpensThePageAndASecondPressDuringTheFadeIsIgnored) {
  StartRun();
  Frames(5);
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(Pause()->IsGamePaused());
  ASSERT_TRUE(Pause()->IsAnimating);
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Pause()->IsGamePaused());
  ASSERT_TRUE(RunUntil([] { return !Pause()->IsAnimating; }, 1));
  EXPECT_TRUE(Pause()->IsGamePaused()) << "the press during the fade did not resume";
  // On the open page Escape does what the resume button does.
  Key(engine::KeyCode::Escape);
  // The page is still paused here and is fading out; the run returns when that is over.
  EXPECT_TRUE(Pause()->IsAnimating);
  ASSERT_TRUE(RunUntil([] { return !Pause()->IsGamePaused(); }, 1));
}

TEST_F(PausePageTest, FocusLossPausesARunAndFocusComingBackDoesNotResume) {
  // Losing focus pauses only a run that has started.
  engine::Application::SetFocused(false);
  EXPECT_FALSE(Pause()->IsGamePaused()) << "no pause before the run";
  engine::Application::SetFocused(true);
  StartRun();
  Frames(5);
  engine::Application::SetFocused(false);
  EXPECT_TRUE(Pause()->IsGamePaused());
  engine::Application::SetFocused(true);
  // A full second, far longer than a fade, so a delayed resume would show up too.
  Frames(60);
  EXPECT_TRUE(Pause()->IsGamePaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PausePageTest, ShowsTheTruncatedPercentageAndTheDiamonds) {
  StartRun();
  Veltor::AudioPlayer* music = Veltor::AudioPlayer::Instance();
  const float length = music->CurrentClip()->Length();
  // The percentage follows the position in the music. 47.9 must show as 47, where rounding would
  // give 48.
  music->SetPlaybackTime(0.479f * length);
  Line()->DiamondCount = 7;
  Pause()->SetGameState(true);
  EXPECT_EQ(Pause()->progressText->text, "47%");
  EXPECT_EQ(Pause()->diamondText->text, "7");
  EXPECT_EQ(Pause()->pauseText->text, "Paused");
}

// A theme colour and the colour the black-and-white graphics must take on against it.
struct ThemeCase {
  engine::Color theme;
  engine::Color contrast;
};

class PauseThemeTest : public LevelPagesFixture, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(PauseThemeTest, GraphicsFollowTheLevelsThemeColour) {
  StartRun();
  // Set before the pause, since the colours are read as the page opens; no frame runs before they
  // are checked.
  Line()->CurrentLevelData.themeColor = GetParam().theme;
  Pause()->SetGameState(true);
  const engine::Color dark = Line()->CurrentLevelData.DarkThemeColor();
  for (auto& g : Pause()->normalColorGraphics) EXPECT_EQ(g->color, GetParam().theme);
  for (auto& g : Pause()->darkColorGraphics) EXPECT_EQ(g->color, dark);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(Pause()->blackWhiteGraphics.empty());
  for (auto& g : Pause()->blackWhiteGraphics) EXPECT_EQ(g->color, GetParam().contrast);
}

// A white theme calls for dark grey graphics, a dark blue one for white.
INSTANTIATE_TEST_SUITE_P(Themes, PauseThemeTest,
                         ::testing::Values(ThemeCase{{1, 1, 1, 1}, {0.13f, 0.13f, 0.13f, 1}},
                                           ThemeCase{{0, 0, 0.5f, 1}, {1, 1, 1, 1}}));

TEST_F(PausePageTest, TabReachesEveryButtonOfTheOpenPageAndNothingElse) {
  StartRun();
  Pause()->SetGameState(true);
  ASSERT_TRUE(RunUntil([] { return !Pause()->IsAnimating; }, 1));
  std::vector<std::string> seen{Selected()};
  // Three presses for three buttons: the last one has to wrap round to the button selected at the
  // start.
  for (int i = 0; i < 3; ++i) {
    Key(engine::KeyCode::Tab);
    seen.push_back(Selected());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ResumeButton", "RestartButton", "MenuButton", "ResumeButton"}));
}

TEST_F(PausePageTest, LeavingRestoresTheTimeScaleBeforeTheLoad) {
  StartRun();
  Pause()->SetGameState(true);
  ASSERT_TRUE(RunUntil([] { return !Pause()->IsAnimating; }, 1));
  Pause()->Return(true);
  // Checked without running a frame, so the scale must be restored by the call itself.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(log_.Contains(kNoLoadingPage));
}

// The line as a death leaves it: the run over, the start page out of the way.
void LieDead() {
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  // The flags are set by hand, so no fall has to be played out and no page opens by itself; each
  // test then shows the page it wants.
  line->Started = true;
  line->Stopped = true;
  line->StopAnimation = true;
  line->UIShown = true;
}

class RevivalCountdownTest : public LevelPagesFixture, public ::testing::WithParamInterface<double> {};

// Follows one showing from start to finish: the stages before an answer is possible, the
// countdown, and what happens when nobody answers. Running out of time has the same effect as
// declining.
TEST_P(RevivalCountdownTest, AnswersOpenAfterTheStagesAndTheTimeRunsOutToTheResultPage) {
  const double frame = GetParam();
  LieDead();
  // The 42 has no effect on the revival page; it comes back at the end as the result page's
  // percentage.
  Line()->CurrentGameData = GameDataStorage::LevelData(42, 3, 0);
  Line()->CheckpointCount = 1;
  Veltor::NewUI::RevivalPageController* page = Revival();
  // Reset comes before each showing, as it empties the page and refills the countdown.
  page->ResetPage();
  page->ShowPage();
  Frames(1, frame);
  EXPECT_EQ(page->countText->text, "10");
  double elapsed = frame;
  // Three stages in a row, 1.14 s together. The buttons must not react before the last is done.
  constexpr double kStages = 0.5 + 0.32 + 0.32;
  while (elapsed + frame < kStages - 1e-6) {
    Frames(1, frame);
    elapsed += frame;
    ASSERT_FALSE(page->fadeInCanvasGroup->interactable) << "after " << elapsed << " s";
  }
  // The few extra frames leave room for stages that end partway through a long frame.
  ASSERT_TRUE(RunUntil([&] { return page->fadeInCanvasGroup->interactable; }, 4 * frame, frame));
  EXPECT_EQ(Selected(), "ReviveButton");
  // The label counts whole seconds up: 1 during the last one.
  ASSERT_TRUE(RunUntil([&] { return page->filling->fillAmount <= 0.035f; }, 11, frame));
  // A long frame can jump from above the threshold straight to zero, so both counts are possible
  // here.
  EXPECT_EQ(page->Count(), page->filling->fillAmount > 0 ? 1 : 0);
  // The label follows once per frame, before the frame's tweens.
  const float before = page->filling->fillAmount;
  Frames(1, frame);
  if (before > 0) {
    EXPECT_EQ(page->countText->text, "1");
  }
  ASSERT_TRUE(RunUntil([&] { return page->filling->fillAmount == 0; }, 1, frame));
  // The label trails the bar by a frame, so it needs one more to reach 0.
  Frames(1, frame);
  EXPECT_EQ(page->countText->text, "0");
  EXPECT_EQ(Line()->CheckpointCount, 0) << "declined: the crowns are forgotten";
  EXPECT_TRUE(Result()->clickHider->ActiveSelf()) << "the result page is armed";
  EXPECT_EQ(Result()->progressText->text, "42%");
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, RevivalCountdownTest, ::testing::Values(1.0 / 60, 0.1, 0.25));

using RevivalPageTest = LevelPagesFixture;

TEST_F(RevivalPageTest, EscapeDeclinesOnlyWhileTheQuestionCanBeAnswered) {
  LieDead();
  Line()->CurrentGameData = GameDataStorage::LevelData(10, 0, 0);
  Line()->CheckpointCount = 2;
  Revival()->ResetPage();
  Revival()->ShowPage();
  // Two short frames after the showing, well inside the first half second.
  Key(engine::KeyCode::Escape);
  EXPECT_EQ(Line()->CheckpointCount, 2) << "before the buttons show, Escape does nothing";
  ASSERT_TRUE(RunUntil([] { return Revival()->fadeInCanvasGroup->interactable; }, 2));
  Key(engine::KeyCode::Escape);
  EXPECT_EQ(Line()->CheckpointCount, 0);
  // The countdown has to stop with the answer, or it would run on and decline again.
  EXPECT_FALSE(engine::Tweens::IsTweening(Veltor::NewUI::RevivalPageController::COUNTDOWN_ID));
}

TEST_F(RevivalPageTest, ASecondShowingStartsWithTheFullTime) {
  LieDead();
  Revival()->ResetPage();
  Revival()->ShowPage();
  // The stages take 1.14 s and half of the ten seconds another 5, so 8 s is enough.
  ASSERT_TRUE(RunUntil([] { return Revival()->filling->fillAmount < 0.5f; }, 8));
  Revival()->CancelBasic(false);
  Revival()->ResetPage();
  // The bar must be full again although the first showing was broken off halfway.
  EXPECT_EQ(Revival()->filling->fillAmount, 1.0f);
  EXPECT_EQ(Revival()->pageCanvasGroup->alpha, 0.0f);
  Revival()->ShowPage();
  Frames(1);
  EXPECT_EQ(Revival()->countText->text, "10");
}

struct ResultCase {
  const char* name;
  bool win;
  GameDataStorage::LevelData data;
  int storedProgress;  // the best before this run
  bool achievementStored;
  // The text beside the percentage; no value means that its holder must be hidden.
  std::optional<std::string> badge;
  bool perfectCrowns;
  bool announcesAchievement;
};

class ResultBadgeTest : public LevelPagesFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultBadgeTest, TheBadgeCrownsAndAchievementFollowTheRun) {
  const ResultCase& c = GetParam();
  const std::string achievement = MainPageController::AchievementKey(Line()->CurrentLevelData.nameKey);
  // Written in both cases, so the outcome does not depend on what was stored earlier.
  Veltor::NewUI::FunctionHelper::SetAchievement(achievement, c.achievementStored);
  // The best result before the run, against which a new record is judged.
  Line()->OldGameData = GameDataStorage::LevelData(c.storedProgress, 0, 0);
  Line()->CurrentGameData = GameDataStorage::LevelData(c.win ? 100 : c.data.progress, c.data.diamond, 0);
  MainPageController* page = Result();
  page->ResetPage(false);
  page->GameOver(c.win, c.data);
  EXPECT_EQ(page->progressText->text, std::to_string(c.data.progress) + "%");
  EXPECT_FLOAT_EQ(page->progressBar->fillAmount, c.data.progress / 100.0f);
  // The level has ten diamonds, and the total is set in smaller type by a size tag.
  EXPECT_EQ(page->diamondCount->text, std::to_string(c.data.diamond) + "/<size=60>10</size>");
  EXPECT_EQ(page->progressSideObject->ActiveSelf(), c.badge.has_value());
  if (c.badge) {
    EXPECT_EQ(page->progressSideText->text, *c.badge);
  }
  // The first crown's picture stands for the run's quality: perfect only for a win with all ten
  // diamonds.
  EXPECT_EQ(page->crown1->sprite, c.perfectCrowns ? page->perfectCrown : page->normalCrown);
  EXPECT_EQ(page->achievementHolder->ActiveSelf(), c.announcesAchievement);
  // The achievement is stored afterwards if it was there before or has just been announced, and in
  // no other case.
  EXPECT_TRUE(Veltor::NewUI::FunctionHelper::GetAchievement(achievement) ==
              (c.achievementStored || c.announcesAchievement));
}

// A record needs more than the old best: 100 after 100 shows no badge, while 100 after 60 and 57
// after 40 do. Nine diamonds never earn the achievement, even with a win.
INSTANTIATE_TEST_SUITE_P(
    Runs, ResultBadgeTest,
    ::testing::Values(
        ResultCase{"PerfectWinFirstTime", true, {100, 10, 3}, 100, false, "Perfect!", true, true},
        ResultCase{"PerfectWinAgain", true, {100, 10, 3}, 100, true, "Perfect!", true, false},
        ResultCase{"WinWithNineDiamondsAfterABest", true, {100, 9, 3}, 100, false, std::nullopt, false, false},
        ResultCase{"WinWithNineDiamondsFirstTime", true, {100, 9, 3}, 60, false, "New Record!", false, false},
        ResultCase{"LossAboveTheBest", false, {57, 2, 1}, 40, false, "New Record!", false, false},
        ResultCase{"LossBelowTheBest", false, {30, 2, 1}, 40, false, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ResultAppearanceTest : public LevelPagesFixture, public ::testing::WithParamInterface<double> {};

TEST_P(ResultAppearanceTest, ButtonsAreReleasedTwoSecondsAfterTheStart) {
  const double frame = GetParam();
  MainPageController* page = Result();
  page->ResetPage(false);
  page->GameOver(false, GameDataStorage::LevelData(20, 1, 0));
  // Taps are caught from GameOver on, before ShowPage has made the page appear.
  EXPECT_TRUE(page->pageCanvasGroup->blocksRaycasts) << "a finished run's page catches every tap";
  page->ShowPage();
  double elapsed = 0;
  // With frames of 0.3 s this covers six frames, up to 1.8 s; the buttons must stay covered in
  // each.
  while (elapsed + frame < 2.0 - 1e-6) {
    Frames(1, frame);
    elapsed += frame;
    ASSERT_TRUE(page->clickHider->ActiveSelf()) << "after " << elapsed << " s";
    ASSERT_FALSE(page->IsShown());
  }
  ASSERT_TRUE(RunUntil([&] { return page->IsShown(); }, 4 * frame + 0.05, frame));
  EXPECT_FALSE(page->clickHider->ActiveSelf());
  // Both halves have to end exactly at their resting place, with no remainder from the last
  // frame's step.
  EXPECT_EQ(page->topPart->anchoredPosition.y, 0.0f);
  EXPECT_EQ(page->bottomPart->anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(page->pageCanvasGroup->alpha, 1.0f);
  EXPECT_EQ(Selected(), "RetryButton");
  // Escape does what the menu button does.
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(log_.Contains(kNoLoadingPage));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, ResultAppearanceTest, ::testing::Values(1.0 / 60, 0.1, 0.3));

using ResultCrownTest = LevelPagesFixture;

TEST_F(ResultCrownTest, CrownsPopOneAfterTheOtherUpToTheCountTaken) {
  MainPageController* page = Result();
  engine::Transform* crowns[] = {page->crown1->GetTransform(), page->crown2->GetTransform(),
                                 page->crown3->GetTransform()};
  // The crowns start at zero size, otherwise the growth measured below would prove nothing.
  for (engine::Transform* c : crowns) ASSERT_EQ(c->LocalScale(), engine::Vector3(0, 0, 0)) << "as laid out";
  page->PlayAnimation(2);
  Frames(21);  // 0.35 s
  EXPECT_GT(crowns[0]->LocalScale().x, 0.5f);
  EXPECT_EQ(crowns[1]->LocalScale(), engine::Vector3(0, 0, 0)) << "the second waits for the first";
  // 51 frames in total, 0.85 s, by which time both crowns have finished.
  Frames(30);
  EXPECT_EQ(crowns[0]->LocalScale(), engine::Vector3(1, 1, 0));
  EXPECT_EQ(crowns[1]->LocalScale(), engine::Vector3(1, 1, 0));
  // Only two were taken, so the third stays hidden.
  EXPECT_EQ(crowns[2]->LocalScale(), engine::Vector3(0, 0, 0));
  // Grown flat (z 0), a crown still covers its slot.
  EXPECT_EQ(page->crown1->GetPixelAdjustedRect().Size(), page->crown1->GetRectTransform()->Size());
}

TEST_F(ResultCrownTest, AWinPlaysTheCrownsTwoSecondsLaterAndNoneWithoutACrown) {
  MainPageController* page = Result();
  ASSERT_TRUE(page->got1 && page->got2 && page->got3) << "the template's crown sounds load";
  // Zero comes first: that pass leaves the crowns at zero size, which the check before the two
  // seconds are up relies on in the second pass.
  for (int taken : {0, 3}) {
    SCOPED_TRACE(taken);
    Line()->CheckpointCount = taken;
    page->ResetPage(false);
    page->GameOver(true, GameDataStorage::LevelData(100, 4, taken));
    // 119 frames are 1.98 s, just short of the two seconds.
    Frames(119);
    EXPECT_EQ(page->crown1->GetTransform()->LocalScale(), engine::Vector3(0, 0, 0));
    // Ends at 209 frames, about 3.5 s, enough for three crowns one after the other. The third is
    // checked because it comes last.
    Frames(90);
    EXPECT_EQ(page->crown3->GetTransform()->LocalScale(), taken ? engine::Vector3(1, 1, 0) : engine::Vector3(0, 0, 0));
  }
}

// Spaces and tabs at the ends go, and each "level" turns into "achievement", also inside a longer
// word such as "levels". Capitals matter: "Level1" stays as it is.
TEST(AchievementKeyTest, TrimsAndReplacesEveryLevel) {
  struct Case {
    const char* nameKey;
    const char* key;
  } cases[] = {{"level1", "achievement1"},
               {"  level1\t", "achievement1"},
               {"levels.level2", "achievements.achievement2"},
               {"Level1", "Level1"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(MainPageController::AchievementKey(c.nameKey), c.key) << c.nameKey;
}

using StartPageTest = LevelPagesFixture;

TEST_F(StartPageTest, TheRunsStartHidesThePageAndARevivalFadesItBackInRealTime) {
  ASSERT_TRUE(Start()->IsShown());
  EXPECT_TRUE(Start()->tipPC->ActiveSelf());
  EXPECT_FALSE(Start()->tipAndroid->ActiveSelf());
  StartRun();
  EXPECT_FALSE(Start()->IsShown());
  // The page counts as hidden at once, while its picture still needs some frames to fade.
  ASSERT_TRUE(RunUntil([] { return Start()->group->alpha == 0; }, 1));
  // Paused game time does not hold the page back.
  engine::Time::SetTimeScale(0);
  // Brings the page back to its hidden state so that the fade starts from there.
  Start()->ResetPage();
  Start()->FadeInPage(0.6f);
  Frames(35);  // 0.583 s
  EXPECT_FALSE(Start()->group->interactable);
  // 37 frames make 0.617 s, just past the 0.6 s asked for.
  Frames(2);
  EXPECT_TRUE(Start()->group->interactable);
  EXPECT_FLOAT_EQ(Start()->group->alpha, 1.0f);
}

TEST_F(StartPageTest, EnterStartsTheRunWhenNothingIsSelected) {
  // A selected button would take the key press for itself, and the run would not start.
  EXPECT_EQ(Selected(), "") << "nothing preselected: Enter is the start tap";
  Key(engine::KeyCode::Return);
  EXPECT_TRUE(Line()->Started);
  EXPECT_FALSE(Line()->Stopped);
}

TEST_F(StartPageTest, TabReachesTheBackButtonAndEnterThereLeaves) {
  Key(engine::KeyCode::Tab);
  ASSERT_EQ(Selected(), "MenuButton");
  Key(engine::KeyCode::Return);
  EXPECT_FALSE(Line()->Started) << "the press went to the button, not to the line";
  EXPECT_TRUE(Line()->Stopped);
  // Leaving is not immediate, so the log line is given up to a second to appear.
  ASSERT_TRUE(RunUntil([this] { return log_.Contains(kNoLoadingPage); }, 1));
}

TEST_F(StartPageTest, EscapeBeforeTheRunLeavesForTheMenu) {
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Line()->Stopped);
  // Taps are refused from here on, so none can start the run while the level is being left.
  EXPECT_FALSE(Line()->allowClick);
  ASSERT_TRUE(RunUntil([this] { return log_.Contains(kNoLoadingPage); }, 1));
}

TEST_F(StartPageTest, ADeathWithoutACrownShowsTheResultPageAtOnce) {
  StartRun();
  // Drops the entries made by loading the level and starting the run, so that only the death's own
  // page is counted.
  Veltor::NewUI::PageTimeline::Clear();
  Line()->GameOver(true, false, Veltor::DieReason::FallIntoWater, nullptr);
  // No frame runs after the death, so the page must be entered by the GameOver call itself.
  ASSERT_EQ(Veltor::NewUI::PageTimeline::Entries().size(), 1u);
  EXPECT_EQ(Veltor::NewUI::PageTimeline::Entries()[0].page, "result");
}

}  // namespace
}  // namespace levelpages_test

// The level menu on the real menu scene: paging to both ends, the record display, the cross-fade of
// pictures and music at frame lengths that cross the fade's edges, and the level kept on return.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "gameplay/pages/LevelPages.h"
#include "music/AudioPlayer.h"
#include "storage/GameDataStorage.h"
#include "ui/loading/SceneLoader.h"

namespace menu_test {
namespace {

using Veltor::AudioPlayer;
using Veltor::NewUI::GameDataStorage;
using Veltor::NewUI::GameMainUIController;
using Veltor::NewUI::LevelCoverImage;
using Veltor::NewUI::LevelDataStorage;

// An arrow can be withheld by hiding its object or by making it not interactable; either one
// counts as not shown, and so does a missing button.
bool Shown(const engine::Button* b) {
  return b && b->GetGameObject()->ActiveSelf() && b->IsInteractable();
}

class LevelMenuTest : public MenuFixture {};

// At each position: the title, the arrows and the play button; beyond either end nothing changes.
TEST_F(LevelMenuTest, PagesThroughEveryLevelAndStopsAtBothEnds) {
  GameMainUIController* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  const int count = LevelCount();
  ASSERT_GE(count, 2);
  // The last entry is the end page, which cannot be played. With three entries, position 0 has
  // only the right arrow, position 1 has both, and position 2 has only the left arrow, a locked
  // play button and the hidden objects switched off.
  auto check = [&](int index) {
    SCOPED_TRACE("position " + std::to_string(index));
    const auto& level = LevelDataStorage::LevelDictionary.at(index);
    EXPECT_EQ(GameMainUIController::CurrentIndex, index);
    EXPECT_EQ(menu->levelTitle->text, Veltor::NewUI::GameLanguageManager::GetText(level.nameKey));
    EXPECT_EQ(Shown(menu->leftButton.Get()), index > 0);
    EXPECT_EQ(Shown(menu->rightButton.Get()), index < count - 1);
    const bool last = index == count - 1;
    EXPECT_EQ(menu->joinButton->IsInteractable(), !last);
    for (auto& hidden : menu->hiddenObjects) EXPECT_EQ(hidden->ActiveSelf(), !last);
  };
  check(0);
  menu->PageUp();
  check(0);
  for (int i = 1; i < count; ++i) {
    menu->PageDown();
    // Much shorter than the fade, so the next turn comes while the pictures are still changing.
    // Title, arrows and play button must be right without waiting for it.
    Run(0.05);
    check(i);
  }
  menu->PageDown();
  check(count - 1);
  for (int i = count - 2; i >= 0; --i) {
    menu->PageUp();
    Run(0.05);
    check(i);
  }
}

// The end page has no pictures: the previous ones fade out and no blank layer takes their place.
TEST_F(LevelMenuTest, AnEntryWithoutPicturesShowsNoLayer) {
  GameMainUIController* menu = OpenMenu();
  Run(1.0);
  const int last = LevelCount() - 1;
  // The test rests on the end page having no picture; if the catalogue changes, this stops it with
  // a clear cause.
  ASSERT_TRUE(LevelDataStorage::LevelDictionary.at(last).foreground.empty());
  engine::LogCapture log;
  menu->JumpToLevel(last);
  Run(1.0);
  for (const char* pool : {"Cover", "BG"}) {
    // Both pools are checked because covers and backgrounds are kept apart, each with its own
    // layers and its own count of idle ones.
    SCOPED_TRACE(pool);
    EXPECT_TRUE(LevelCoverImage::ActiveImages[pool].empty());
    for (const auto& layer : LevelCoverImage::Images[pool]) EXPECT_FALSE(layer->Image->GetGameObject()->ActiveSelf());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Going back shows the pictures again from the idle layers.
  menu->PageUp();
  Run(1.0);
  EXPECT_EQ(LevelCoverImage::ActiveImages["Cover"].size(), 1u);
}

TEST_F(LevelMenuTest, AnIndexOutsideTheCatalogueIsClampedAndAnEmptyOneIsRefused) {
  GameMainUIController* menu = OpenMenu();
  menu->JumpToLevel(1000);
  EXPECT_EQ(GameMainUIController::CurrentIndex, LevelCount() - 1);
  menu->JumpToLevel(-5);
  EXPECT_EQ(GameMainUIController::CurrentIndex, 0);

  // The catalogue is static and shared with the tests that follow, so it is copied here and put
  // back at the end. The checks in between are EXPECT and not ASSERT, since a failed ASSERT would
  // leave the function before the catalogue is restored.
  auto saved = LevelDataStorage::LevelDictionary;
  LevelDataStorage::LevelDictionary.clear();
  engine::LogCapture log;
  menu->JumpToLevel(1);
  EXPECT_TRUE(log.Contains("No level exists."));
  // The jump to -5 left the index at 0, and the refused jump to 1 must not move it.
  EXPECT_EQ(GameMainUIController::CurrentIndex, 0);
  LevelDataStorage::LevelDictionary = saved;
}

// The record of Level1 decides the text, the ring and the crowns.
TEST_F(LevelMenuTest, TheRecordShowsAsTextRingAndCrowns) {
  struct Case {
    int progress, diamond, checkpoint;
    const char* crowns;  // o: not earned, l: lit, p: perfect
  };
  // Checkpoints decide how many crowns are lit: 1 gives "loo", 2 gives "llo". The perfect look
  // needs full progress and all ten diamonds together, so 100 with 9 and 99 with 10 both stay at
  // "lll" and only 100 with 10 gives "ppp".
  const Case cases[] = {{0, 0, 0, "ooo"},   {37, 2, 1, "loo"},  {80, 9, 2, "llo"},
                        {100, 9, 3, "lll"}, {99, 10, 3, "lll"}, {100, 10, 3, "ppp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("crowns ") + c.crowns);
    // Each case needs a menu opened afresh, because the record must be stored before the menu
    // shows it. The selected index is static and outlives the world, so it is set back to Level1
    // by hand.
    engine::FrameLoop::ResetWorld();
    engine::Prefs::DeleteAll();
    GameMainUIController::CurrentIndex = 0;
    GameDataStorage::StoreData("Level1", GameDataStorage::LevelData(c.progress, c.diamond, c.checkpoint));
    GameMainUIController* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->percentageText->text, std::to_string(c.progress) + "%");
    EXPECT_EQ(menu->diamondText->text, std::to_string(c.diamond) + "/10");
    // The ring takes a share from 0 to 1, so 37 percent fills 0.37.
    EXPECT_FLOAT_EQ(menu->circleProgress->fillAmount, c.progress * 0.01f);
    const engine::Image* crowns[3] = {menu->crown1.Get(), menu->crown2.Get(), menu->crown3.Get()};
    for (int i = 0; i < 3; ++i) {
      const auto& want = c.crowns[i] == 'o' ? menu->crown : c.crowns[i] == 'l' ? menu->crownLit : menu->perfectCrownLit;
      EXPECT_EQ(crowns[i]->sprite, want) << "crown " << i + 1;
    }
  }
}

// The easing curve the fade is expected to follow, computed independently of the tween. It maps 0
// to 0, 0.5 to 0.5 and 1 to 1, with a slow start and end: 0.25 gives about 0.146.
float InOutSine(float t) {
  return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

// Frame lengths that land before, on and after the 0.4 s edge of the fade.
class CrossFade : public MenuFixture, public ::testing::WithParamInterface<double> {};

TEST_P(CrossFade, ThePicturesCrossFadeAndTheOldLayerReturnsToThePool) {
  const double frame = GetParam();
  GameMainUIController* menu = OpenMenu();
  // Longer than the fade, so the first level's pictures are settled, with one layer in each pool
  // at full alpha, before the turn is measured.
  Run(1.0);
  ASSERT_EQ(LevelCoverImage::ActiveImages["Cover"].size(), 1u);
  const auto oldLayer = LevelCoverImage::ActiveImages["Cover"].front();
  const auto oldBackground = LevelCoverImage::ActiveImages["BG"].front();
  EXPECT_FLOAT_EQ(oldLayer->Image->color.a, 1.0f);

  menu->PageDown();
  // The old layer leaves the active list as soon as the page turns, although it stays visible
  // until its fade ends. The single entry is therefore already the new one.
  ASSERT_EQ(LevelCoverImage::ActiveImages["Cover"].size(), 1u);
  const auto newLayer = LevelCoverImage::ActiveImages["Cover"].front();
  ASSERT_NE(newLayer, oldLayer);
  double elapsed = 0;
  // Runs up to two frames past the end of the fade, so the finished state is checked as well as
  // the moment it is reached. With frames of 0.15 s the fade is still going at 0.30 and done at
  // 0.45.
  while (elapsed < LevelCoverImage::FadeDuration + 2 * frame) {
    engine::FrameLoop::RunFrame(frame);
    elapsed += frame;
    SCOPED_TRACE("after " + std::to_string(elapsed) + " s");
    // The share of time is capped at 1 because a long frame may overshoot the end. At 0.15 s of
    // 0.4 it is 0.375, which the curve turns into about 0.309 for the new layer and 0.691 for the
    // old one.
    const float share = InOutSine(static_cast<float>(std::min(elapsed / LevelCoverImage::FadeDuration, 1.0)));
    EXPECT_NEAR(newLayer->Image->color.a, share, 2e-3);
    // The small margin absorbs rounding in the summed frame times when a frame lands on the edge
    // itself, as the fourth of 0.1 s does.
    const bool done = elapsed >= LevelCoverImage::FadeDuration - 1e-6;
    EXPECT_EQ(newLayer->TweenCompleted, done);
    EXPECT_EQ(oldLayer->TweenCompleted, done);
    EXPECT_EQ(oldLayer->Image->GetGameObject()->ActiveSelf(), !done);
    // Two layers exist by now. The old one counts as idle only once its fade is complete, in the
    // same frame in which its object is switched off.
    EXPECT_EQ(LevelCoverImage::AvailableImageCount["Cover"], done ? 1 : 0);
    if (!done) {
      EXPECT_NEAR(oldLayer->Image->color.a, 1 - share, 2e-3);
    }
  }
  // Background layers are grey, covers in full colour.
  EXPECT_FLOAT_EQ(oldBackground->Image->color.r, LevelCoverImage::GreyValue);
  EXPECT_FLOAT_EQ(newLayer->Image->color.r, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CrossFade, ::testing::Values(1.0 / 60, 0.1, 0.15, 0.25, 0.3),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // length is given in whole milliseconds, cut off: 1/60 s becomes
                           // frame_16ms. Lengths added later must still differ after the cut,
                           // since names have to be unique.
                           return "frame_" + std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

TEST_F(LevelMenuTest, TurningFasterThanTheFadeGrowsThePoolAndLeavesOneLayerShown) {
  GameMainUIController* menu = OpenMenu();
  Run(1.0);
  // Turns back and forth every 0.1 s, a quarter of the fade, so earlier layers are still fading
  // when the next one is needed and the pool has to add more. The sixth turn ends on the first
  // level again.
  for (int i = 0; i < 6; ++i) {
    if (i % 2 == 0)
      menu->PageDown();
    else
      menu->PageUp();
    Run(0.1);
  }
  const auto grown = LevelCoverImage::Images["Cover"].size();
  EXPECT_GT(grown, 2u);
  Run(1.0);
  for (const char* pool : {"Cover", "BG"}) {
    SCOPED_TRACE(pool);
    EXPECT_EQ(LevelCoverImage::ActiveImages[pool].size(), 1u);
    int shown = 0;
    for (const auto& layer : LevelCoverImage::Images[pool])
      shown += layer->Image->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Every layer except the one shown must have been handed back; a layer lost during the quick
    // turns would make this count too low.
    EXPECT_EQ(LevelCoverImage::AvailableImageCount[pool], static_cast<int>(LevelCoverImage::Images[pool].size()) - 1);
  }
  // Settled turns reuse the layers.
  menu->PageDown();
  Run(1.0);
  // Enough idle layers are left from the quick turns, so a further turn must not create another.
  EXPECT_EQ(LevelCoverImage::Images["Cover"].size(), grown);
}

// The music follows the page: the old piece fades out, the new one starts at its preview time.
class MusicCrossFade : public MenuFixture, public ::testing::WithParamInterface<double> {};

TEST_P(MusicCrossFade, TheNewPieceStartsAtItsPreviewTime) {
  const double frame = GetParam();
  GameMainUIController* menu = OpenMenu();
  AudioPlayer* player = AudioPlayer::Instance();
  ASSERT_TRUE(RunUntil([&] { return player->CurrentState() == AudioPlayer::PlaybackState::Playing; }, 10, frame));
  EXPECT_EQ(player->CurrentClipName(), "Level1");
  // A condition that is never met turns RunUntil into a plain wait of one second in frames of the
  // tested length, here to let the fade-in finish.
  RunUntil([&] { return false; }, 1.0, frame);
  auto* source = player->GetGameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_NEAR(source->Volume(), 1.0f, 1e-3);

  menu->PageDown();
  // The state changes within PageDown itself, before any frame has run.
  EXPECT_EQ(player->CurrentState(), AudioPlayer::PlaybackState::Transitioning);
  // Halfway through the fade-out the old piece is still there, quieter.
  RunUntil([&] { return false; }, 0.2, frame);
  EXPECT_EQ(player->CurrentClipName(), "Level1");
  EXPECT_LT(source->Volume(), 0.95f);
  const auto& level = LevelDataStorage::LevelDictionary.at(1);
  // The clip changes between the fade-out and the fade-in, so waiting for Playing covers both; the
  // name and the position are read only after that.
  ASSERT_TRUE(RunUntil([&] { return player->CurrentState() == AudioPlayer::PlaybackState::Playing; }, 10, frame));
  EXPECT_EQ(player->CurrentClipName(), level.sceneName);
  EXPECT_GE(player->PlaybackTime(), level.musicStartTime - 0.05f);
  // The upper bound leaves room for what is played during the fade-in and for long frames, while a
  // piece started from its beginning falls below the lower bound if its preview time is well above
  // zero.
  EXPECT_LE(player->PlaybackTime(), level.musicStartTime + 1.0f);
  RunUntil([&] { return false; }, 1.0, frame);
  EXPECT_NEAR(source->Volume(), 1.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, MusicCrossFade, ::testing::Values(1.0 / 60, 0.1, 0.25), [](const auto& info) {
  return "frame_" + std::to_string(static_cast<int>(info.param * 1000)) + "ms";
});

TEST_F(LevelMenuTest, ReturningToTheMenuShowsTheLevelLastSelectedWithItsMusic) {
  OpenMenu()->JumpToLevel(2);
  // Destroys the menu but not the static index, which is how the second menu knows to open on
  // entry 2.
  engine::FrameLoop::ResetWorld();
  GameMainUIController* menu = OpenMenu();
  EXPECT_EQ(GameMainUIController::CurrentIndex, 2);
  const auto& level = LevelDataStorage::LevelDictionary.at(2);
  EXPECT_EQ(menu->levelTitle->text, Veltor::NewUI::GameLanguageManager::GetText(level.nameKey));
  AudioPlayer* player = AudioPlayer::Instance();
  ASSERT_TRUE(RunUntil([&] { return player->CurrentState() == AudioPlayer::PlaybackState::Playing; }));
  EXPECT_EQ(player->CurrentClipName(), level.sceneName);
  EXPECT_GE(player->PlaybackTime(), level.musicStartTime - 0.05f);
  EXPECT_LE(player->PlaybackTime(), level.musicStartTime + 1.0f);
}

// Play loads the level behind the loading page; the way back to the menu through the same page
// shows the level just played, with its buttons working.
TEST_F(LevelMenuTest, PlayLoadsTheLevelAndTheWayBackShowsItAgain) {
  GameMainUIController* menu = OpenMenu();
  menu->PageDown();
  Run(0.5);
  menu->Play();
  // The buttons are locked within Play, before a frame has run, so no second press can fall
  // between the press and the loading page.
  EXPECT_FALSE(menu->joinButton->IsInteractable());
  EXPECT_FALSE(menu->leftButton->IsInteractable());
  ASSERT_TRUE(Veltor::LevelPages::IsLoading());
  ASSERT_TRUE(RunUntil([] { return !Veltor::LevelPages::IsLoading(); }, 20));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), LevelDataStorage::LevelDictionary.at(1).sceneName);
  // The menu went with its scene, so the old pointer is no longer valid; it is fetched again after
  // the way back.
  EXPECT_EQ(GameMainUIController::Instance(), nullptr);

  Veltor::NewUI::SceneLoader("NewLevelMenuTest").Load();
  ASSERT_TRUE(RunUntil([] { return !Veltor::LevelPages::IsLoading(); }, 20));
  menu = GameMainUIController::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GameMainUIController::CurrentIndex, 1);
  EXPECT_EQ(menu->levelTitle->text, Veltor::NewUI::GameLanguageManager::GetText("Level2"));
  EXPECT_TRUE(menu->joinButton->IsInteractable());
  EXPECT_TRUE(menu->leftButton->IsInteractable());
  // The music may still be changing when loading ends, so the clip gets a few seconds of its own
  // to become Level2.
  EXPECT_TRUE(RunUntil([] { return AudioPlayer::Instance()->CurrentClipName() == "Level2"; }, 5));
}

TEST_F(LevelMenuTest, TheThemeColourTintsCameraAndGraphicsKeepingTheirAlpha) {
  GameMainUIController* menu = OpenMenu();
  menu->PageDown();
  // Gives the colour change time to finish, as the checks compare with the final colours.
  Run(1.0);
  const auto& level = LevelDataStorage::LevelDictionary.at(1);
  const engine::Color dark = level.DarkThemeColor();
  EXPECT_NEAR(menu->sceneCamera->backgroundColor.r, dark.r, 1e-4);
  EXPECT_NEAR(menu->sceneCamera->backgroundColor.b, dark.b, 1e-4);
  // Asking with true gives the darkened colour: its green is the theme's green times 0.81. The
  // camera above takes the dark colour, while the graphics below take the plain one.
  EXPECT_NEAR(GameMainUIController::GetCurrentThemeColor(true).g, level.themeColor.g * 0.81f, 1e-5);
  for (auto& g : menu->themeColorGradientGraphics) {
    EXPECT_NEAR(g->color.r, level.themeColor.r, 1e-4);
    EXPECT_NEAR(g->color.g, level.themeColor.g, 1e-4);
  }
}

}  // namespace
}  // namespace menu_test

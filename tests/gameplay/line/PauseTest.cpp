/*
 * Sends Escape presses and focus losses before, during and after a run and counts the pause
 * requests that reach the recording pages. The pages' loading and paused flags are set by hand
 * between steps to open or block the next request.
 */
#include "FakePages.h"
#include "LevelFixture.h"
#include "engine/ui/Cursor.h"

namespace gameplay_test {
namespace {

using Veltor::DieReason;

class PauseTest : public LevelFixture {
 protected:
  void BeforeLoad() override { pages_ = RecordingPages::Create(); }
  // Press and release each get a frame, so the next call is a fresh key press and not a held key.
  void Escape() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true, engine::Time::UnscaledTime());
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false, engine::Time::UnscaledTime());
    Frames(1);
  }
  // No frame runs in between, so a request has to come from the focus change itself.
  void LoseFocus() {
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(true);
  }
  RecordingPages* pages_ = nullptr;
};

TEST_F(PauseTest, EscapeAndFocusLossPauseOnlyDuringARun) {
  Escape();
  LoseFocus();
  EXPECT_EQ(pages_->pauseRequests, 0) << "before the run";

  Tap();
  pages_->loading = true;
  Escape();
  LoseFocus();
  EXPECT_EQ(pages_->pauseRequests, 0) << "while a loading page loads";
  pages_->loading = false;

  EXPECT_FALSE(engine::Cursor::Visible()) << "hidden while the line runs";
  Escape();
  EXPECT_EQ(pages_->pauseRequests, 1);
  EXPECT_TRUE(pages_->paused);
  EXPECT_TRUE(engine::Cursor::Visible()) << "the pause page is worked with the pointer";
  // A paused game neither pauses again nor takes taps.
  const float yaw = Yaw();
  Tap();
  Escape();
  EXPECT_NEAR(Yaw(), yaw, 1e-3f);
  EXPECT_EQ(pages_->pauseRequests, 1);
  // Cleared by hand in place of closing the page; while it is set, further requests are refused.
  pages_->paused = false;
  LoseFocus();
  EXPECT_EQ(pages_->pauseRequests, 2);
  pages_->paused = false;

  line_->GameOver(true, false, DieReason::OutOfBorder, nullptr);
  Escape();
  LoseFocus();
  EXPECT_EQ(pages_->pauseRequests, 2) << "after a death";
}

}  // namespace
}  // namespace gameplay_test

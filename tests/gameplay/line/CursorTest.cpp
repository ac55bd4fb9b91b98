// The pointer is shown while the player has pages to use and hidden while the line runs.
#include "LevelFixture.h"
#include "engine/ui/Cursor.h"
#include "gameplay/line/DieReason.h"

namespace gameplay_test {
namespace {

class CursorTest : public LevelFixture {
 protected:
  // Hidden before the level loads, so showing it is the line's doing.
  void BeforeLoad() override { engine::Cursor::SetVisible(false); }
  void TearDown() override {
    LevelFixture::TearDown();
    engine::Cursor::SetVisible(true);
  }
};

TEST_F(CursorTest, ShownAtFirstActivationHiddenWhileRunningShownAtGameOver) {
  EXPECT_TRUE(engine::Cursor::Visible());
  Tap();
  ASSERT_TRUE(line_->Started);
  EXPECT_FALSE(engine::Cursor::Visible());
  Frames(10);
  EXPECT_FALSE(engine::Cursor::Visible());
  line_->GameOver(true, false, Veltor::DieReason::HitWall, nullptr);
  EXPECT_TRUE(engine::Cursor::Visible());
}

}  // namespace
}  // namespace gameplay_test

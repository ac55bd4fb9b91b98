/*
 * Checks how injected touch, key, mouse and text events turn into the state a game reads once per
 * frame. Events wait in a queue until FrameLoop::RunFrame, so the tests alternate between
 * injecting and running frames. A finger or key shows at most one phase change per frame, and
 * later changes wait for following frames so that quick taps are not lost. Mouse button 0 and
 * certain keys also act as finger 0, which is why several tests read keyboard or mouse input back
 * as touches. Times passed to the injections are independent of the frame step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    Input::Install();
    Input::Reset();
    // Fixes the screen so that the keyboard tap at the centre has a known position, 400 by 300.
    Input::SetScreenSize(800, 600);
  }
  void TearDown() override {
    Input::Reset();
    FrameLoop::ResetWorld();
  }

  // Runs a frame and returns the phase of the finger, or -1 when it has no touch.
  static int Frame(int finger = 0) {
    FrameLoop::RunFrame(kFrame);
    for (const Touch& t : Input::Touches())
      if (t.fingerId == finger) return static_cast<int>(t.phase);
    return -1;
  }
};

// Phases are compared as ints so that this no-touch value can stand beside them in one sequence.
constexpr int kNone = -1;
constexpr int kBegan = static_cast<int>(TouchPhase::Began);
constexpr int kMoved = static_cast<int>(TouchPhase::Moved);
constexpr int kStationary = static_cast<int>(TouchPhase::Stationary);
constexpr int kEnded = static_cast<int>(TouchPhase::Ended);
constexpr int kCanceled = static_cast<int>(TouchPhase::Canceled);

TEST_F(InputTest, TouchGoesThroughEveryPhaseOncePerFrame) {
  EXPECT_EQ(Frame(), kNone);
  Input::InjectTouch(0, TouchPhase::Began, {10, 20}, 1.0);
  EXPECT_EQ(Frame(), kBegan);
  EXPECT_EQ(Frame(), kStationary);
  Input::InjectTouch(0, TouchPhase::Moved, {15, 26}, 1.1);
  EXPECT_EQ(Frame(), kMoved);
  // The delta is measured from the previous position: 15 - 10 = 5 and 26 - 20 = 6. The stationary
  // frame that follows brings it back to 0.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 6);
  EXPECT_EQ(Frame(), kStationary);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0);
  Input::InjectTouch(0, TouchPhase::Ended, {15, 26}, 1.2);
  EXPECT_EQ(Frame(), kEnded);
  // The ended touch stays listed for one frame so it can be observed, then leaves the list.
  EXPECT_EQ(Frame(), kNone);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, CanceledShowsOnceThenTheTouchLeaves) {
  Input::InjectTouch(3, TouchPhase::Began, {1, 1}, 0.5);
  EXPECT_EQ(Frame(3), kBegan);
  Input::InjectTouch(3, TouchPhase::Canceled, {1, 1}, 0.6);
  EXPECT_EQ(Frame(3), kCanceled);
  EXPECT_EQ(Frame(3), kNone);
}

// The move is merged into the first frame, giving x = 110, but the end has to wait for the second
// frame, where x becomes 120. Showing just the final state would hide the beginning.
TEST_F(InputTest, TouchBeganAndEndedBetweenFramesShowsBothPhases) {
  Input::InjectTouch(0, TouchPhase::Began, {100, 100}, 2.0);
  Input::InjectTouch(0, TouchPhase::Moved, {110, 100}, 2.001);
  Input::InjectTouch(0, TouchPhase::Ended, {120, 100}, 2.002);
  EXPECT_EQ(Frame(), kBegan);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 110);  // moves join the beginning frame
  EXPECT_EQ(Frame(), kEnded);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 120);
  EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 2.002);
  EXPECT_EQ(Frame(), kNone);
}

TEST_F(InputTest, TwoQuickTapsBetweenFramesAreBothSeen) {
  // Each tap queues a beginning and an end for the same finger. Four phase changes take four
  // frames, so the fifth frame is the first without a touch.
  Input::InjectTap({5, 5}, 1.0);
  Input::InjectTap({6, 6}, 1.01);
  std::vector<int> phases;
  for (int i = 0; i < 5; ++i) phases.push_back(Frame());
  EXPECT_EQ(phases, (std::vector<int>{kBegan, kEnded, kBegan, kEnded, kNone}));
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhasesAndOrder) {
  Input::InjectTouch(0, TouchPhase::Began, {1, 1}, 1.0);
  FrameLoop::RunFrame(kFrame);
  Input::InjectTouch(1, TouchPhase::Began, {2, 2}, 1.05);
  FrameLoop::RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  // GetTouch takes an index into the current list, not a finger id. The two happen to agree here.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // Finger 0 is still listed in the frame that reports its end. One frame later it is gone and
  // finger 1 moves to index 0, so an index must not be kept across frames.
  Input::InjectTouch(0, TouchPhase::Ended, {1, 1}, 1.1);
  Input::InjectTouch(1, TouchPhase::Moved, {3, 2}, 1.1);
  FrameLoop::RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  FrameLoop::RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(5).phase, Touch{}.phase);  // out of range: a default touch
}

TEST_F(InputTest, TimestampsAreTheEventsOwn) {
  Input::InjectTouch(2, TouchPhase::Began, {1, 1}, 12.345);
  FrameLoop::RunFrame(kFrame);
  // Finger 2 is the sole touch and therefore sits at index 0.
  EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 12.345);
  FrameLoop::RunFrame(kFrame);  // stationary frames keep the latest event's time
  EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 12.345);
  Input::InjectTouch(2, TouchPhase::Moved, {2, 1}, 12.4);
  FrameLoop::RunFrame(kFrame);
  EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 12.4);
  Input::InjectKey(KeyCode::Escape, true, 13.25);
  FrameLoop::RunFrame(kFrame);
  EXPECT_DOUBLE_EQ(Input::KeyDownTime(KeyCode::Escape), 13.25);
}

TEST_F(InputTest, KeyDownAndUpShowInExactlyOneFrame) {
  Input::InjectKey(KeyCode::Escape, true, 1.0);
  FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::AnyKeyDown());
  Input::InjectKey(KeyCode::Escape, true, 1.03);  // a repeat is not a new press
  FrameLoop::RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::AnyKeyDown());
  Input::InjectKey(KeyCode::Escape, false, 1.1);
  FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  FrameLoop::RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// The press and the release are spread over two frames, so code that polls GetKeyDown still sees
// the press and GetKeyUp follows a frame later.
TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesIsNotLost) {
  Input::InjectKey(KeyCode::A, true, 1.0);
  Input::InjectKey(KeyCode::A, false, 1.01);
  FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  FrameLoop::RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

// Reuses InputTest's setup and Frame helper while adding the tapping key as a parameter, so the
// same sequence runs for each listed key.
class KeyboardTapTest : public InputTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(KeyboardTapTest, TapKeyTapsFingerZeroAtTheCentre) {
  Input::InjectKey(GetParam(), true, 4.0);
  EXPECT_EQ(Frame(), kBegan);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 400);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 300);
  EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 4.0);
  EXPECT_EQ(Frame(), kEnded);               // even though the key is still held
  Input::InjectKey(GetParam(), true, 4.1);  // repeat: no new tap
  // The end was already shown, so neither the repeat nor the later release produces another touch.
  EXPECT_EQ(Frame(), kNone);
  Input::InjectKey(GetParam(), false, 4.2);
  EXPECT_EQ(Frame(), kNone);
}

INSTANTIATE_TEST_SUITE_P(TapKeys, KeyboardTapTest,
                         ::testing::Values(KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::UpArrow));

TEST_F(InputTest, OtherKeysDoNotTap) {
  Input::InjectKey(KeyCode::Escape, true, 1.0);
  // DownArrow is a useful contrast, since UpArrow is among the keys that do tap.
  Input::InjectKey(KeyCode::DownArrow, true, 1.0);
  EXPECT_EQ(Frame(), kNone);
}

// Each press makes a whole tap of its own, so two presses before one frame still give two
// beginnings and two ends, spread over four frames.
TEST_F(InputTest, KeysPressedTwiceBetweenFramesTapTwice) {
  Input::InjectKey(KeyCode::Space, true, 1.0);
  Input::InjectKey(KeyCode::Space, false, 1.01);
  Input::InjectKey(KeyCode::Space, true, 1.02);
  Input::InjectKey(KeyCode::Space, false, 1.03);
  std::vector<int> phases;
  for (int i = 0; i < 5; ++i) phases.push_back(Frame());
  EXPECT_EQ(phases, (std::vector<int>{kBegan, kEnded, kBegan, kEnded, kNone}));
}

TEST_F(InputTest, MouseButtonZeroIsFingerZero) {
  Input::InjectMouseButton(0, true, {50, 60}, 1.0);
  EXPECT_EQ(Frame(), kBegan);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::InjectMouseMove({70, 60}, 1.1);
  EXPECT_EQ(Frame(), kMoved);
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 70);
  // The move goes from x = 50 to x = 70, hence a delta of 20.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
  EXPECT_EQ(Frame(), kStationary);
  Input::InjectMouseButton(0, false, {70, 60}, 1.2);
  EXPECT_EQ(Frame(), kEnded);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::InjectMouseMove({80, 60}, 1.3);  // moving without the button touches nothing
  EXPECT_EQ(Frame(), kNone);

  // Other buttons keep their own state but create no touch.
  Input::InjectMouseButton(1, true, {1, 1}, 1.4);
  EXPECT_EQ(Frame(), kNone);
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, KeyboardTapIsIgnoredWhileTheMouseHoldsFingerZero) {
  Input::InjectMouseButton(0, true, {50, 60}, 1.0);
  EXPECT_EQ(Frame(), kBegan);
  // Finger 0 already belongs to the mouse, so the key must neither restart the touch nor move it
  // from x = 50 to the screen centre.
  Input::InjectKey(KeyCode::Space, true, 1.05);
  EXPECT_EQ(Frame(), kStationary);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50);
  EXPECT_EQ(Frame(), kStationary);  // the tap's end does not end the mouse's touch
  Input::InjectMouseButton(0, false, {50, 60}, 1.2);
  EXPECT_EQ(Frame(), kEnded);
}

TEST_F(InputTest, TextArrivesForOneFrame) {
  Input::InjectText("h");
  // A two-byte UTF-8 character; the bytes must reach InputString whole and in the order injected.
  Input::InjectText("\xC3\xA9");
  FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(Input::InputString(), "h\xC3\xA9");
  FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, EventsWaitForTheInputPhaseAndResetClearsThem) {
  Input::InjectTouch(0, TouchPhase::Began, {1, 1}, 1.0);
  EXPECT_EQ(Input::TouchCount(), 0);  // not before the next frame
  // Reset drops events that are still queued, so the next frame finds nothing.
  Input::Reset();
  EXPECT_EQ(Frame(), kNone);
  Input::InjectKey(KeyCode::Space, true, 1.0);
  FrameLoop::RunFrame(kFrame);
  // This time the press was already processed. Reset must clear the held key and also the tap it
  // began, otherwise the next frame would report the tap's end.
  Input::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Frame(), kNone);
}

}  // namespace
}  // namespace engine
